// Short records of the Extend commands that the switches read themselves; the records of the commands
// that they hand on belong to the operations behind them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// connection_extend STREAM_DISABLE_MASK, STRICT_MODE and RTSP_BUFFER_TIME.
struct ExtendValueParam {
  uint32_t reserved_0;
  int32_t value;
};

// connection_extend GET_MODEL_TEXT.
struct ModelTextParam {
  uint8_t reserved_00[16];
  uint32_t value;
  uint8_t reserved_14[32];
  uint32_t marker;      // written 0xF0000000
  uint32_t value_copy;  // written from `value`
  char model[32];
};

// video_extend ENABLE_ALL_STREAMS.
struct LapiStreamsParam {
  uint8_t reserved_00[8];
  int32_t enable;
  int32_t out_value;
};

// video_extend LAPI_COMMAND.
struct LapiCommandParam {
  const char* host;
  const char* user_name;
  const char* password;
  int32_t command;
  int32_t value;
};

// connection_extend SET_CAMERA_NAME: the host-name field of the host's network record.
struct CameraNameParam {
  uint8_t reserved_000[424];
  char host_name[64];
};

// connection_extend CREATE_USER, DELETE_USER and SET_USER.
struct QuorixUserInfo {
  uint8_t reserved_00[12];
  char user_name[128];
  char password[128];
  int32_t level;  // 0 Administrator, 1 Operator, 2 User, 3 Anonymous, 4 Extended
};

// connection_extend EXPORT_CONFIGURATION, IMPORT_CONFIGURATION and GET_DIAGNOSIS_FILE. The host's path
// field may run further; the library reads a path only when it ends within these bytes.
struct LapiFileParam {
  uint32_t reserved_0;
  char path[260];
};

static_assert(sizeof(ExtendValueParam) == 8);
static_assert(offsetof(ExtendValueParam, value) == 4);
static_assert(sizeof(ModelTextParam) == 92);
static_assert(offsetof(ModelTextParam, value) == 16);
static_assert(offsetof(ModelTextParam, marker) == 52);
static_assert(offsetof(ModelTextParam, value_copy) == 56);
static_assert(offsetof(ModelTextParam, model) == 60);
static_assert(offsetof(CameraNameParam, host_name) == 424);
static_assert(sizeof(QuorixUserInfo) == 272);
static_assert(offsetof(QuorixUserInfo, user_name) == 12);
static_assert(offsetof(QuorixUserInfo, password) == 140);
static_assert(offsetof(QuorixUserInfo, level) == 268);
static_assert(offsetof(LapiFileParam, path) == 4);
static_assert(sizeof(LapiStreamsParam) == 16);
static_assert(offsetof(LapiStreamsParam, enable) == 8);
static_assert(offsetof(LapiStreamsParam, out_value) == 12);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(LapiCommandParam) == 20);
static_assert(offsetof(LapiCommandParam, user_name) == 4);
static_assert(offsetof(LapiCommandParam, password) == 8);
static_assert(offsetof(LapiCommandParam, command) == 12);
static_assert(offsetof(LapiCommandParam, value) == 16);
#endif
