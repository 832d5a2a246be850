// The parameter CGI of a simulated ABILITY camera. Its login decrypts the password (AES-256-CBC with the
// line's key and IV, PKCS#7, "<two-digit length><password>") and checks it, then issues a session id; its
// parameter requests need that id in "Sessionid" and list or update the camera's parameters. Serve it over
// TLS with a MakerServer, or plain for a camera without TLS.
//
//   auto page = std::make_shared<AbilityPage>(AbilityPageSettings{.key_hex = key, .iv_hex = iv});
//   MakerServer server(page, {.tls = identity});
//   page->Param("Image.I0.Appearance.GOV");   // what was written
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

struct AbilityPageSettings {
  std::string user = "admin";
  std::string password = "Secret#123";
  std::string key_hex;  // 64 hexadecimal digits
  std::string iv_hex;   // 32 hexadecimal digits
  std::string session_id = "7F3A9C21";
  std::string session_line_end = "\n";  // after the id in the login's answer
  // The camera's parameters, named without "root.".
  std::vector<std::pair<std::string, std::string>> params;
};

// A camera of two streams: H.264 main at 1920 x 1080 and 1280 x 720 with its frame-rate, GOP and bitrate
// ranges, a sub stream that lists no frame-rate range, as such cameras answer.
AbilityPageSettings TypicalAbilityCamera();

class AbilityPage : public MakerPage {
 public:
  explicit AbilityPage(AbilityPageSettings settings);

  std::optional<MakerReply> Answer(const MakerCall& call) override;

  // Switched faults: a reply that replaces the camera's own to every login, or to every parameter request
  // that passed the session check; nothing to answer as the camera does.
  void SetLoginReply(std::optional<MakerReply> reply);
  void SetParamReply(std::optional<MakerReply> reply);

  std::optional<std::string> Param(const std::string& name) const;
  const CallLog& Calls() const { return m_calls; }
  // The parameter requests' calls (list and update), in order.
  std::vector<MakerCall> ParamCalls() const;
  std::size_t Logins() const;

 private:
  MakerReply Login(const MakerCall& call);
  MakerReply Params(const MakerCall& call);
  bool PasswordIs(const std::string& pwd_base64) const;

  const AbilityPageSettings m_settings;
  CallLog m_calls;
  mutable std::mutex m_lock;
  std::map<std::string, std::string> m_params;
  std::optional<MakerReply> m_login_reply;
  std::optional<MakerReply> m_param_reply;
  bool m_session_issued = false;
  std::size_t m_logins = 0;
};

}  // namespace quorix::sim
