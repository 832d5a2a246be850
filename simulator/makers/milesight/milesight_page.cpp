#include "simulator/makers/milesight/milesight_page.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace quorix::sim {
namespace {

constexpr std::string_view kActivationPath = "/camera-cgi/getactivestatus.cgi";
constexpr std::string_view kOperatorPath = "/cgi-bin/operator/operator.cgi";
constexpr std::string_view kConfigPath = "/ipc_config";

MakerReply Text(int status, std::string body) { return {.status = status, .body = std::move(body)}; }

MakerReply Json(std::string body) {
  return {.status = 200, .body = std::move(body), .content_type = "application/json"};
}

// The configuration query's answer: one object of text members in the list "config_par".
class ConfigWriter {
 public:
  void Member(const char* name, const std::string& value) {
    m_members += (m_members.empty() ? "\"" : ",\"") + std::string(name) + "\":\"" + value + "\"";
  }
  std::string Text() const { return "{\"config_par\":[{" + m_members + "}]}"; }

 private:
  std::string m_members;
};

// The configuration query names its codecs otherwise than the operator CGI: 0 H.264, 1 MJPEG, 3 H.265.
std::string QueryCodec(int codec) {
  switch (codec) {
    case 2: return "1";
    case 3: return "3";
    default: return "0";
  }
}

struct StreamNames {
  const char* codec;
  const char* width;
  const char* height;
  const char* gop;
  const char* frame_rate;
  const char* bitrate;
  const char* smart;
  const char* rate_control;
  const char* quality;
};
constexpr StreamNames kNames[] = {
    {"maincodec", "pristreamw", "pristreamh", "ipratio1", "framerate1", "bitrate1", "smartstreamswitch",
     "ratecontrol1", "vbrpriquality"},
    {"subcodec", "substreamw", "substreamh", "ipratio2", "framerate2", "bitrate2", "subsmartstream",
     "ratecontrol2", "vbrsecquality"},
};

void Describe(const MilesightStream& stream, const StreamNames& names, ConfigWriter& out) {
  out.Member(names.codec, QueryCodec(stream.codec));
  out.Member(names.width, std::to_string(stream.width));
  out.Member(names.height, std::to_string(stream.height));
  out.Member(names.gop, std::to_string(stream.gop));
  // The query counts frame rates from 0.
  out.Member(names.frame_rate, std::to_string(stream.frame_rate - 1));
  out.Member(names.bitrate, std::to_string(stream.bitrate));
  out.Member(names.smart, std::to_string(stream.smart));
  out.Member(names.rate_control, std::to_string(stream.rate_mode));
  out.Member(names.quality, std::to_string(stream.vbr_quality));
}

void TakeValue(const MakerCall& call, const std::string& name, int& field) {
  if (const auto value = call.QueryValue(name)) field = std::atoi(value->c_str());
}

}  // namespace

MilesightPage::MilesightPage(MilesightPageSettings settings)
    : m_user(std::move(settings.user)),
      m_password(std::move(settings.password)),
      m_active_status_reply(std::move(settings.active_status_reply)),
      m_frame_rate_table(std::move(settings.frame_rate_table)),
      m_sub_stream_enabled(settings.sub_stream_enabled),
      m_streams(settings.streams) {}

std::optional<MakerReply> MilesightPage::Answer(const MakerCall& call) {
  if (call.path != kActivationPath && call.path != kOperatorPath && call.path != kConfigPath)
    return std::nullopt;
  m_calls.Add(call);
  std::lock_guard guard(m_lock);
  switch (m_fault) {
    case MilesightFault::kRefuse: return Text(500, "Internal Server Error");
    case MilesightFault::kNotJson: return Text(200, "<html><body>Error</body></html>");
    default: break;
  }
  // A camera not yet activated has no login to check.
  if (call.path == kActivationPath) return Text(200, m_active_status_reply);
  if (!BasicLoginIs(call, m_user, m_password)) {
    MakerReply refused = Text(401, "Unauthorized");
    refused.headers.emplace_back("WWW-Authenticate", "Basic realm=\"camera\"");
    return refused;
  }
  return Framed(call);
}

MakerReply MilesightPage::Framed(const MakerCall& call) {
  const bool wrong_kind = m_fault == MilesightFault::kWrongKind;
  if (call.path == kConfigPath) {
    if (m_config_reply && !wrong_kind) return Json(*m_config_reply);
    if (!wrong_kind) return Configuration();
    return Json(R"({"config_par":[{"enablesubstream":"0","pristreamw":{"value":1920}}]})");
  }
  const std::string action = call.QueryValue("action").value_or("");
  if (action == "get.video.framerate") {
    if (!wrong_kind) return {.status = 200, .body = m_frame_rate_table, .content_type = "application/json"};
    return Json(R"({"stream_0":{"h264":{"resolution":{"width":1920}}}})");
  }
  if (action == "set.camera.setting") {
    const auto value = call.QueryValue("imaging_settings_image_rotation");
    if (!value) return Text(400, "Bad Request");
    m_rotation = std::atoi(value->c_str());
    return Text(200, "OK");
  }
  if (action == "set.video.general") return SetGeneral(call);
  return Text(404, "Not Found");
}

MakerReply MilesightPage::SetGeneral(const MakerCall& call) {
  for (int i = 0; i < 2; ++i) {
    MilesightStream& stream = m_streams[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(i);
    TakeValue(call, "media_profile_codec_" + n, stream.codec);
    TakeValue(call, "media_profile_resolution_width_" + n, stream.width);
    TakeValue(call, "media_profile_resolution_height_" + n, stream.height);
    TakeValue(call, "media_profile_framerate_" + n, stream.frame_rate);
    TakeValue(call, "media_profile_gop_" + n, stream.gop);
    TakeValue(call, "media_profile_ratecontrol_mode_" + n, stream.rate_mode);
    TakeValue(call, "media_profile_smart_stream_enable_" + n, stream.smart);
    TakeValue(call, "media_profile_vbr_quality_" + n, stream.vbr_quality);
    TakeValue(call, "media_profile_ratecontrol_targetbitrate_" + n, stream.bitrate);
  }
  return Text(200, "OK");
}

MakerReply MilesightPage::Configuration() const {
  ConfigWriter settings;
  settings.Member("enablesubstream", m_sub_stream_enabled ? "1" : "0");
  // Members that the camera reports beside the ones a client reads.
  settings.Member("maincodecres", "0");
  settings.Member("h264priprofile", "2");
  settings.Member("smartstreamlevel", "3");
  for (std::size_t i = 0; i < 2; ++i) Describe(m_streams[i], kNames[i], settings);
  return Json(settings.Text());
}

void MilesightPage::SetFault(MilesightFault fault) {
  std::lock_guard guard(m_lock);
  m_fault = fault;
}

void MilesightPage::SetActiveStatusReply(std::string body) {
  std::lock_guard guard(m_lock);
  m_active_status_reply = std::move(body);
}

void MilesightPage::SetFrameRateTable(std::string json) {
  std::lock_guard guard(m_lock);
  m_frame_rate_table = std::move(json);
}

void MilesightPage::SetConfigReply(std::optional<std::string> json) {
  std::lock_guard guard(m_lock);
  m_config_reply = std::move(json);
}

MilesightStream MilesightPage::Stream(int index) const {
  std::lock_guard guard(m_lock);
  return m_streams.at(static_cast<std::size_t>(index));
}

bool MilesightPage::SubStreamEnabled() const {
  std::lock_guard guard(m_lock);
  return m_sub_stream_enabled;
}

std::optional<int> MilesightPage::Rotation() const {
  std::lock_guard guard(m_lock);
  return m_rotation;
}

}  // namespace quorix::sim
