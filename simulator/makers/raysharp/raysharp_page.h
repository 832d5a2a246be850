// The RaySharp line's HTTP/JSON interface of a simulated camera: a Digest login that hands out a csrf token
// and a session cookie, which every later request must carry; the image control, the main and sub stream's
// configuration and their value ranges, all from the page's state. Faults can be switched on per path.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

enum class RaySharpFault {
  kNone,
  kRefused,    // 200 with "result" "failed"
  kNotJson,    // 200 with a page that is not JSON
  kWrongKind,  // 200 with members of another kind than the interface gives them
  kError,      // status 500
};

struct RaySharpRange {
  int min = 0;
  int max = 0;
};

// What one stream offers.
struct RaySharpStreamOffer {
  std::vector<std::string> codecs;       // "H.264"
  std::vector<std::string> resolutions;  // "1920x1080"
  std::vector<std::vector<int>> frame_rates;
  std::vector<RaySharpRange> bitrates;
  std::vector<std::pair<std::string, RaySharpRange>> gops;  // by codec name
};

struct RaySharpPageSettings {
  std::string user = "admin";
  std::string password = "Ray#Sharp1";
  std::string realm = "IPC Web";
  std::string nonce = "7c3f0a51d2e84b96";
  std::string channel = "CH1";
  RaySharpStreamOffer main_offer;
  std::optional<RaySharpStreamOffer> sub_offer;  // none: the camera has no sub stream
  Json::Value main_config;                       // the stream objects of the configuration
  Json::Value sub_config;                        // null: no sub stream
  Json::Value image;                             // the channel's image control
  // After the session cookie's value; empty sends it without attributes.
  std::string cookie_attributes = "; path=/; HttpOnly";
  // The login's challenge offers Basic, with a realm and nonce of its own, before Digest.
  bool basic_offer_first = false;
  // Further header lines of the login answer.
  std::vector<std::pair<std::string, std::string>> login_headers;
};

// A camera with a 2560 x 1440 main stream and a sub stream, as such cameras ship.
RaySharpPageSettings TypicalRaySharpCamera();

class RaySharpPage : public MakerPage {
 public:
  explicit RaySharpPage(RaySharpPageSettings settings);
  std::optional<MakerReply> Answer(const MakerCall& call) override;

  // The answer of every request to `path` from now on.
  void SetFault(const std::string& path, RaySharpFault fault);
  // What the camera holds now.
  Json::Value Config(int stream) const;
  Json::Value Image() const;
  // The csrf token and cookie of the session open now; empty when none is.
  std::pair<std::string, std::string> Session() const;

  const CallLog& Calls() const { return m_calls; }

 private:
  MakerReply Serve(const MakerCall& call);
  MakerReply Login(const MakerCall& call);
  bool InSession(const MakerCall& call) const;
  MakerReply Faulty(const std::string& path, RaySharpFault fault) const;

  mutable std::mutex m_lock;
  RaySharpPageSettings m_settings;
  std::map<std::string, RaySharpFault> m_faults;
  int m_sessions = 0;
  std::string m_token;
  std::string m_cookie;
  CallLog m_calls;
};

}  // namespace quorix::sim
