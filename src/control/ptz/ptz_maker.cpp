// What goes beside ONVIF: the dome information, the maker's area zoom and its speed-dome CGI commands.
#include <json/json.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "base/log.h"
#include "base/raw_http.h"
#include "control/ptz/ptz_calls.h"
#include "control/ptz/ptz_tables.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

constexpr uint8_t kAreaZoomIn = 120;
// The rectangle's six numbers fill bytes 4 to 27 of the command.
constexpr uint32_t kAreaZoomCommandSize = 28;
constexpr size_t kAreaZoomFirstValue = 4;
constexpr size_t kAreaZoomValueBytes = 4;  // each number little-endian
constexpr int32_t kDomeField04 = 4800;
constexpr int32_t kDomeField0c = 3;
constexpr size_t kCgiReplyBytes = 4096;
// Firmware from this number on answers the CGI with a Digest challenge.
constexpr uint32_t kDigestCgiFirmware = 105220101;
constexpr int kCgiTimeoutMinMs = 15000;
constexpr int kCgiTimeoutMaxMs = 50000;

// Starts at the highest byte and shifts down to the lowest: 10 27 00 00 (hex) gives 10000, and FF
// FF FF FF gives -1. The shifts work on an unsigned value, so a set top bit cannot overflow a
// signed one.
int32_t ReadI32(const uint8_t* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<int32_t>(value);
}

}  // namespace

// Turns the host's binary rectangle into a JSON body for the maker's interface. m_lock is held
// until that request returns, so other work under the lock waits for it.
bool PtzControl::AreaZoomInOut(PtzCommandRecord* record) {
  // A command that ends before the rectangle does is refused; reading on would run past the host's bytes.
  if (record == nullptr || record->command == nullptr || record->command_size < kAreaZoomCommandSize)
    return false;
  const LockGuard guard(m_lock);
  const uint8_t* bytes = record->command;
  constexpr const char* kNames[] = {"CenterPointX", "CenterPointY", "LengthX", "LengthY", "Width", "Height"};
  std::array<int32_t, std::size(kNames)> values{};
  Json::Value rectangle(Json::objectValue);
  for (size_t i = 0; i < values.size(); ++i) {
    // Number i starts at byte 4 + 4 * i, so the last one, i = 5, takes bytes 24 to 27.
    values[i] = ReadI32(bytes + kAreaZoomFirstValue + kAreaZoomValueBytes * i);
    rectangle[kNames[i]] = values[i];
  }
  Json::StreamWriterBuilder writer;
  // An empty indentation keeps the JSON on one line. The members come out sorted by name, as
  // jsoncpp stores them, not in the order of kNames.
  writer["indentation"] = "";
  const std::string body = Json::writeString(writer, rectangle) + "\n";
  const auto& link = m_link.Settings();
  // Byte 1 picks the direction: 120 zooms in, and every other value zooms out.
  const char* direction = bytes[1] == kAreaZoomIn ? "AreaZoomIn" : "AreaZoomOut";
  const std::string url =
      "http://" + link.host + ":" + std::to_string(link.port) + "/LAPI/V1.0/Channels/0/PTZ/" + direction;
  // Without a maker interface nothing is sent and the command counts as failed, but it is still
  // logged.
  const bool ok = m_maker != nullptr && m_maker->LapiRequest(url, "PUT", body);
  Log("<OnVif AreaZoomInOut> cmd(%d) bRet(%d) cx(%d) cy(%d) Lx(%d) Ly(%d) Width(%d) Height(%d) \n",
      static_cast<int8_t>(bytes[1]), ok, values[0], values[1], values[2], values[3], values[4], values[5]);
  return ok;
}

// Returns true in every case, even for a null `dome`, where nothing is filled in. The name comes
// from the first matching rule, which either fixes it or names the fallback to use when no extra
// name exists.
bool PtzControl::GetDomeInfo(QuorixDomeInfo* dome) {
  if (dome == nullptr) return true;
  // The preset test stays empty, because this method does not hold m_lock, which Texts() needs to
  // look into m_presets. Dome rules must therefore not depend on that test.
  const CameraTexts texts{.manufacturer = m_facts.manufacturer, .model = m_facts.model, .preset1_base = {}};
  const DomeRule& rule = FirstDomeRule(texts);
  std::string name(rule.name);
  if (rule.how != DomeName::kFixed) {
    // An extra name for the model wins over every fallback, so the tracking file is looked for, or
    // the camera queried, only when there is none.
    if (auto extra = m_rules.GetExtraPtzName(m_facts.model)) {
      name = std::move(*extra);
    } else if (rule.how == DomeName::kExtraOrTracking) {
      name = m_rules.AutoTrackingFileExists() ? "ONVIF_ATRACKING" : "ONVIF";
    } else if (rule.how == DomeName::kExtraOrLapi) {
      constexpr int32_t kPtzCapabilityQuery = 46;
      const bool ptz = m_maker != nullptr && m_maker->SendLapiCommand(kPtzCapabilityQuery, 0);
      name = ptz ? "ONVIF_AUTO" : "ONVIF";
    } else {
      name = "ONVIF";
    }
  }
  if (rule.logged) Log("<PTZ> Get DomeInfo Name(%s) \n", name.c_str());
  CopyText(dome->profile_name, name);
  dome->ptz_enabled = m_facts.ptz_enabled ? 1 : 0;
  Log("[ONVIF QRX] m_CamInfo.PTZEnable = %d\n", dome->ptz_enabled);
  dome->field_0c = kDomeField0c;
  dome->reserved_08 = 0;
  dome->reserved_10 = 0;
  dome->field_04 = kDomeField04;
  Log("<PTZ> Get DomeInfo  DomeName(%s) \n", dome->profile_name);
  return true;
}

// Sends one speed-dome command by either Digest or Basic authentication. `reply` is filled only on
// the Basic way and only after success; otherwise it keeps what the caller put there.
bool PtzControl::SendPTZCgi(uint16_t command, std::string* reply) {
  const std::optional<std::string> path = CgiPath(command);
  if (!path) return false;
  const auto& link = m_link.Settings();
  const std::string request = "GET " + *path + " HTTP/1.1\r\nHost: " + link.host + ":" +
                              std::to_string(link.port) +
                              "\r\nConnection: Close\r\nCache-Control: no-cache\r\nAuthorization: Basic " +
                              m_basicCredentials + "\r\n\r\n";
  const uint32_t version = m_facts.firmware_number;
  // The CGI has a lock of its own: a stop never waits behind a slow dome.
  const LockGuard guard(m_cgiLock);
  // 105220100 still goes the Basic way and 105220101 the Digest way. An unknown version, 0, goes
  // the Basic way too.
  if (version != 0 && version >= kDigestCgiFirmware) {
    // The path keeps its leading slash, as these cameras have always been asked.
    const std::string url = "http://" + link.host + ":" + std::to_string(link.port) + "/" + *path;
    const bool ok = m_maker != nullptr && m_maker->LapiRequest(url, "GET", {});
    Log("<PTZ> Send digest PTZ(%d)  cmd  ret(%d) version(%d)\n", command, ok, static_cast<int>(version));
    return ok;
  }
  // A setting of 5000 ms becomes 15000, 60000 becomes 50000, and 20000 stays.
  const int timeout = std::clamp(m_facts.cgi_timeout_ms, kCgiTimeoutMinMs, kCgiTimeoutMaxMs);
  bool ok = false;
  if (ConnectWinSock(m_cgiSocket, link.host, link.port, timeout)) {
    std::string buffer(kCgiReplyBytes, '\0');
    int length = 0;
    ok = SendHttpWinSock(m_cgiSocket, request, buffer.data(), static_cast<int>(buffer.size()), &length, 0);
    if (ok && reply != nullptr) {
      // The reply ends at the received length or at the first zero byte, whichever comes first.
      const std::string_view received(buffer.data(), static_cast<size_t>(length));
      *reply = std::string(received.substr(0, received.find('\0')));
    }
  }
  // Runs after a failed connect or send as well, so the shared socket does not carry a connection
  // over to the next command. m_cgiLock is still held here.
  platform::ShutdownAndClose(m_cgiSocket);
  Log("<PTZ> Send  PTZ(%d)  cmd  ret(%d) version(%d)\n", command, ok, static_cast<int>(version));
  return ok;
}

}  // namespace quorix::control
