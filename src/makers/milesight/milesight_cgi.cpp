#include "makers/milesight/milesight_cgi.h"

#include <iterator>
#include <string>
#include <string_view>

#include "makers/client/stream_maker.h"

namespace quorix::makers {
namespace {

// The caller's lines come first, so a Content-Type of its own replaces the form type.
constexpr HeaderEntry kHeaders[] = {
    kExtraLines,     kKeepAliveLine,    kNoCacheLine,
    kAcceptPageLine, kEncodingLine,     FixedLine("Content-Type: application/x-www-form-urlencoded"),
    kBasicLine,      kContentLengthLine};

constexpr SenderStyle kMilesightStyle{
    .agent = "MilesightCGI", .auth = SenderAuth::kBasic, .headers = kHeaders};

constexpr char kActivationPath[] = "/camera-cgi/getactivestatus.cgi";
constexpr char kRotationPath[] =
    "/cgi-bin/operator/operator.cgi?action=set.camera.setting&imaging_settings_image_rotation=";

// The camera's rotation value of an image code; none for the quarter turns and for codes that name no image.
constexpr int kNoRotation = -1;
constexpr int kRotationOf[] = {
    /* kImageUpright */ 0,
    /* kImageQuarterTurn */ kNoRotation,
    /* kImageHalfTurn */ 1,
    /* kImageThreeQuarterTurn */ kNoRotation,
    /* kImageMirror */ 2,
    /* kImageFlip */ 3,
};

int CameraRotation(int32_t code) {
  constexpr int32_t kCodes = static_cast<int32_t>(std::size(kRotationOf));
  return code >= 0 && code < kCodes ? kRotationOf[code] : kNoRotation;
}

}  // namespace

MakerAnswer CMilesightCgi::SendRequest(const MakerRequest& request) {
  return SendMakerRequest(kMilesightStyle, request);
}

MakerAnswer CMilesightCgi::Send(const char* verb, const std::string& path) const {
  return SendRequest(
      {.url = MakerUrl(*this, "http", path), .verb = verb, .user = m_user, .password = m_password});
}

int32_t CMilesightCgi::GetActiveStatus() {
  try {
    // Asked without a login, whatever this client holds: a camera not yet activated has none.
    const MakerAnswer answer = SendRequest({.url = MakerUrl(*this, "http", kActivationPath), .verb = "GET"});
    if (!answer.ok) return kActivationUnknown;
    // The comparison is exact: a line end after the value leaves the state unknown.
    if (answer.body == "active_status=0") return kNotActivated;
    if (answer.body == "active_status=1") return kActivated;
    return kActivationUnknown;
  } catch (...) {
    // The set-up's thread asks this; nothing may leave it.
    return kActivationUnknown;
  }
}

bool CMilesightCgi::SetImageRotation(int32_t code) {
  const int rotation = CameraRotation(code);
  if (rotation == kNoRotation) return false;
  return Send("GET", kRotationPath + std::to_string(rotation)).ok;
}

}  // namespace quorix::makers
