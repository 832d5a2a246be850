#include "makers/tvt/tvt_cgi.h"

#include <cstdio>
#include <limits>
#include <string>

#include "makers/tvt/tvt_answer.h"

namespace quorix::makers {
namespace {

// The fixed lines come first, so the caller's own Accept is not sent.
constexpr HeaderEntry kHeaders[] = {kKeepAliveLine, kNoCacheLine, kAcceptPageLine,   kEncodingLine,
                                    kBasicLine,     kExtraLines,  kContentLengthLine};

constexpr SenderStyle kTvtStyle{.agent = "TVTCGI", .auth = SenderAuth::kBasic, .headers = kHeaders};

constexpr char kSetImagePath[] = "/SetImageConfig/1";
constexpr char kGetImagePath[] = "/GetImageConfig/1";
constexpr char kRunCruisePath[] = "/PtzRunCruise";
constexpr char kStopCruisePath[] = "/PtzStopCruise";

// The toggles look for the camera's element in exactly this form; any other spelling writes "false".
constexpr char kMirrorOff[] = "<mirrorSwitch type=\"boolean\" default=\"false\">false</mirrorSwitch>";
constexpr char kFlipOff[] = "<flipSwitch type=\"boolean\" default=\"false\">false</flipSwitch>";

constexpr char kImageBodyStart[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><config><image>";
constexpr char kImageBodyEnd[] = "</image><cfgFile>normal</cfgFile></config>";

std::string MirrorBody(bool on) {
  return std::string(kImageBodyStart) + "<mirrorSwitch>" + (on ? "true" : "false") + "</mirrorSwitch>" +
         kImageBodyEnd;
}

std::string FlipBody(bool on) {
  return std::string(kImageBodyStart) + "<flipSwitch>" + (on ? "true" : "false") + "</flipSwitch>" +
         kImageBodyEnd;
}

std::string RotationBody(int degrees) {
  return std::string(kImageBodyStart) + "<imageRotao type=\"imageRotaoMode\" default=\"0\">" +
         std::to_string(degrees) + "</imageRotao>" + kImageBodyEnd;
}

std::string CruiseBody(int64_t number) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><cruiseInfo><id>" + std::to_string(number) +
         "</id></cruiseInfo>";
}

}  // namespace

MakerAnswer CTvtCgi::SendRequest(const MakerRequest& request) { return SendMakerRequest(kTvtStyle, request); }

const SenderStyle& CTvtCgi::Style() { return kTvtStyle; }

MakerAnswer CTvtCgi::Post(const char* path, std::string_view body, std::string extra_headers) const {
  return SendRequest({.url = MakerUrl(*this, "http", path),
                      .verb = "POST",
                      .user = m_user,
                      .password = m_password,
                      .body = body,
                      .extra_headers = std::move(extra_headers)});
}

bool CTvtCgi::SetMirrorFlipRotation(int32_t action) {
  return tvt::Guarded([&] {
    const auto write = [&](const std::string& body) { return tvt::Accepted(Post(kSetImagePath, body)); };
    // Toggles the switch from what the camera holds now; a configuration that cannot be read, or whose
    // reading the camera refused, changes nothing. The answer is searched as text, not parsed.
    const auto toggle = [&](const char* off, std::string (*body)(bool)) {
      const MakerAnswer present = Post(kGetImagePath);
      if (!tvt::Accepted(present)) return false;
      return write(body(present.body.find(off) != std::string::npos));
    };
    if (action < 0) return write(RotationBody(0));
    switch (action) {
      case kActionUpright: {
        // All three go out whatever the earlier answers; the picture is upright only when all three took.
        const bool mirror = write(MirrorBody(false));
        const bool flip = write(FlipBody(false));
        const bool rotation = write(RotationBody(0));
        return mirror && flip && rotation;
      }
      case kActionRotate90: return write(RotationBody(90));
      case kActionRotate180: return write(RotationBody(180));
      case kActionRotate270: return write(RotationBody(270));
      case kActionToggleMirror: return toggle(kMirrorOff, MirrorBody);
      case kActionToggleFlip: return toggle(kFlipOff, FlipBody);
      default: return false;
    }
  });
}

bool CTvtCgi::RunCruise(int32_t index, bool start) {
  return tvt::Guarded([&] {
    if (index < 0) return false;
    const MakerAnswer answer = Post(start ? kRunCruisePath : kStopCruisePath, CruiseBody(int64_t{index} + 1));
    if (!answer.ok) return false;
    const tvt::TvtDocument document = tvt::ParseTvtAnswer(answer.body);
    if (!document.parsed || !document.config) return false;
    // The first "status" attribute decides, compared with case.
    for (const XmlAttribute& attribute : document.config.Attributes()) {
      if (tvt::Lowered(attribute.name) == "status") return attribute.value && *attribute.value == "success";
    }
    return false;
  });
}

}  // namespace quorix::makers
