// Host records of the connection's device commands: users, network settings, the camera clock and the
// firmware upload. The host owns them; the library writes only the fields named here, within their sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/system_time.h"

// connection_extend UPDATE_USER_PASSWORD.
struct QuorixUserUpdate {
  uint8_t reserved_000[20];
  int32_t mode;  // 1 update, 2 create, 3 delete
  uint8_t reserved_018[8];
  char current_user_name[256];  // read by mode 1
  char user_name[128];
  char password[128];  // read by modes 1 and 2
};

// One user of QuorixUserList.
struct QuorixUserEntry {
  char user_name[128];
  uint8_t reserved_080[128];
  int32_t level;  // 0 Administrator, 1 Operator, 2 User, 3 Anonymous, 4 Extended
  uint8_t reserved_104[28];
};

// connection_extend GET_USERS. The host's record has room for kMaxUsers entries; a camera that lists more
// fills only those.
struct QuorixUserList {
  static constexpr int32_t kMaxUsers = 32;
  int32_t count;
  uint8_t reserved_04[12];
  QuorixUserEntry users[kMaxUsers];
};

// connection_extend GET_NETWORK_SETTINGS and SET_NETWORK_SETTINGS.
struct QuorixNetworkInfo {
  uint8_t mac[6];
  char ip_address[64];
  char netmask[64];
  char gateway[64];
  char dns[66];
  uint32_t http_port;        // 0 on a set: DNS and protocols are left alone
  uint32_t connection_port;  // written from the connection
  uint8_t reserved_110[152];
  char host_name[64];
  uint8_t reserved_1e8[8];
  uint32_t dhcp;  // 1 on, 0 off
  uint32_t ipv6;  // 1 IPv6, 0 IPv4
};

// connection_extend and video_extend TIME_SYNC and GET_CAMERA_TIME.
struct QuorixTimeInfo {
  uint8_t reserved_00[4];
  int32_t zone_minutes;   // the host's zone, minutes east of UTC
  QuorixSystemTime time;  // the camera's UTC time; day of the week and milliseconds are not written
  uint8_t reserved_18[64];
  uint8_t daylight;  // non-zero: daylight time applies
  uint8_t reserved_59[3];
};

// connection_extend FIRMWARE_UPDATE.
struct QuorixFirmwareInfo {
  char path[260];     // the firmware file on the computer
  uint32_t brand_id;  // the brand id that the camera's frames carry
};

static_assert(sizeof(QuorixUserUpdate) == 544);
static_assert(offsetof(QuorixUserUpdate, mode) == 20);
static_assert(offsetof(QuorixUserUpdate, current_user_name) == 32);
static_assert(offsetof(QuorixUserUpdate, user_name) == 288);
static_assert(offsetof(QuorixUserUpdate, password) == 416);
static_assert(sizeof(QuorixUserEntry) == 288);
static_assert(offsetof(QuorixUserEntry, level) == 256);
static_assert(sizeof(QuorixUserList) == 16 + 32 * 288);
static_assert(offsetof(QuorixUserList, users) == 16);
static_assert(offsetof(QuorixUserList, users[1].level) == 272 + 288);
static_assert(sizeof(QuorixNetworkInfo) == 504);
static_assert(offsetof(QuorixNetworkInfo, ip_address) == 6);
static_assert(offsetof(QuorixNetworkInfo, netmask) == 70);
static_assert(offsetof(QuorixNetworkInfo, gateway) == 134);
static_assert(offsetof(QuorixNetworkInfo, dns) == 198);
static_assert(offsetof(QuorixNetworkInfo, http_port) == 264);
static_assert(offsetof(QuorixNetworkInfo, connection_port) == 268);
static_assert(offsetof(QuorixNetworkInfo, host_name) == 424);
static_assert(offsetof(QuorixNetworkInfo, dhcp) == 496);
static_assert(offsetof(QuorixNetworkInfo, ipv6) == 500);
static_assert(offsetof(QuorixTimeInfo, zone_minutes) == 4);
static_assert(offsetof(QuorixTimeInfo, time) == 8);
static_assert(offsetof(QuorixTimeInfo, time.day) == 14);
static_assert(offsetof(QuorixTimeInfo, time.milliseconds) == 22);
static_assert(offsetof(QuorixTimeInfo, daylight) == 88);
static_assert(sizeof(QuorixFirmwareInfo) == 264);
static_assert(offsetof(QuorixFirmwareInfo, brand_id) == 260);
