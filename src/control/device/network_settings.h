// The camera's network settings as the host reads and writes them: address, netmask, gateway, DNS, HTTP
// port, host name, DHCP and IPv6. Made per connection; every request goes through the connection's
// authenticated call. A static IPv4 change with a gateway ends with a reboot of the camera.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "camera/camera_link.h"
#include "control/device/maintenance.h"
#include "quorix/device_records.h"

namespace quorix::control {

// The dotted netmask of 1 to 32 leading one bits; empty for any other length.
std::string PrefixLengthToNetmask(int prefix_length);
// 1 to 32 for a text that is one of the 32 netmasks exactly; 0 for any other text.
int NetmaskToPrefixLength(std::string_view netmask);
// The six bytes of a hardware address written "00:11:22:aa:bb:cc", "00-11-22-AA-BB-CC" or "001122AABBCC";
// nothing when six numbers cannot be read.
inline constexpr std::size_t kHardwareAddressBytes = 6;
std::optional<std::array<uint8_t, kHardwareAddressBytes>> ParseHardwareAddress(std::string_view text);

class NetworkSettings {
 public:
  // `maintenance` reboots the camera after a change that needs it.
  NetworkSettings(camera::CameraLink& link, Maintenance& maintenance)
      : m_link(link), m_maintenance(maintenance) {}
  NetworkSettings(const NetworkSettings&) = delete;
  NetworkSettings& operator=(const NetworkSettings&) = delete;

  // Fills the record from the camera's first network interface, protocols, gateway, host name and DNS; a
  // field whose query fails keeps what it held. The connection's address and port, the IPv6 flag (0 unless
  // the interface says otherwise) and the HTTP port (0 unless a protocol names one) are always written, and
  // every query is sent. False when the camera answered none of them.
  bool GetNetworkSettings(QuorixNetworkInfo* network);
  // Sets the record's address on the camera's first enabled interface, and its DNS server and HTTP port
  // when the port is not 0. True when the camera accepted the interface's setting. A static IPv4 setting
  // whose netmask is not one of the 32 is refused before anything is sent.
  bool setIPAddress(const QuorixNetworkInfo* network);

 private:
  camera::CameraLink& m_link;
  Maintenance& m_maintenance;
};

}  // namespace quorix::control
