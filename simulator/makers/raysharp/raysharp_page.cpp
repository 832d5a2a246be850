#include "simulator/makers/raysharp/raysharp_page.h"

#include <memory>

namespace quorix::sim {
namespace {

constexpr std::string_view kApi = "/API/";
const std::string kLoginPath = "/API/Web/Login";
const std::string kLoginBody = R"({"data":{"oem_type":313}})";

std::optional<Json::Value> Parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  return value;
}

MakerReply JsonReply(const Json::Value& value, int status = 200) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return MakerReply{.status = status,
                    .body = Json::writeString(writer, value),
                    .content_type = "application/json",
                    .headers = {}};
}

Json::Value Result(const char* result) {
  Json::Value value(Json::objectValue);
  value["result"] = result;
  return value;
}

MakerReply Refusal(const char* error_code) {
  Json::Value value = Result("failed");
  value["error_code"] = error_code;
  return JsonReply(value);
}

Json::Value Items(const std::vector<std::string>& texts) {
  Json::Value items(Json::arrayValue);
  for (const std::string& text : texts) items.append(text);
  return items;
}

Json::Value RangeObject(const RaySharpStreamOffer& offer) {
  Json::Value info(Json::objectValue);
  info["resolution"]["items"] = Items(offer.resolutions);
  info["fps"]["ranges"] = Json::Value(Json::arrayValue);
  for (const std::vector<int>& rates : offer.frame_rates) {
    Json::Value list(Json::arrayValue);
    for (const int rate : rates) list.append(rate);
    info["fps"]["ranges"].append(list);
  }
  info["custom_bitrate"]["ranges"] = Json::Value(Json::arrayValue);
  for (const RaySharpRange& range : offer.bitrates) {
    Json::Value entry(Json::objectValue);
    entry["min"] = range.min;
    entry["max"] = range.max;
    entry["default_value"] = range.max;
    info["custom_bitrate"]["ranges"].append(entry);
  }
  Json::Value stream(Json::objectValue);
  stream["items"]["video_encode_type"]["items"] = Items(offer.codecs);
  stream["items"]["streaminfo"]["items"].append(info);
  stream["items"]["i_frame_interval"]["items"] = Json::Value(Json::objectValue);
  for (const auto& [codec, range] : offer.gops) {
    stream["items"]["i_frame_interval"]["items"][codec]["min"] = range.min;
    stream["items"]["i_frame_interval"]["items"][codec]["max"] = range.max;
  }
  return stream;
}

bool IsRange(const std::string& path) { return path.ends_with("/Range"); }
bool IsStreamConfig(const std::string& path) { return path.rfind("/API/StreamConfig/", 0) == 0; }
int StreamOfPath(const std::string& path) { return path.find("/SubStream/") != std::string::npos ? 1 : 0; }

}  // namespace

RaySharpPageSettings TypicalRaySharpCamera() {
  RaySharpPageSettings settings;
  settings.main_offer = {
      .codecs = {"H.264", "H.265"},
      .resolutions = {"2560x1440", "1920x1080", "1280x720"},
      .frame_rates = {{1, 5, 10, 15, 20, 25}, {1, 5, 10, 15, 20, 25, 30}, {1, 15, 30}},
      .bitrates = {{1024, 8192}, {512, 6144}, {256, 4096}},
      .gops = {{"H.264", {1, 100}}, {"H.265", {1, 120}}},
  };
  settings.sub_offer = RaySharpStreamOffer{
      .codecs = {"H.264"},
      .resolutions = {"704x576", "640x480", "352x288"},
      .frame_rates = {{1, 10, 25}, {1, 10, 25}, {1, 10, 25}},
      .bitrates = {{128, 2048}, {128, 1536}, {64, 1024}},
      .gops = {{"H.264", {1, 50}}},
  };
  Json::Value main(Json::objectValue);
  main["video_encode_type"] = "H.265";
  main["resolution"] = "2560 x 1440";
  main["i_frame_interval"] = 50;
  main["bitrate_control"] = "VBR";
  main["bitrate_mode"] = "UserDefined";
  main["custom_bitrate"] = 4096;
  main["bitrate"] = 3072;
  main["fps"] = 25;
  main["video_quality"] = "Higher";
  main["audio"] = "Enable";
  settings.main_config = main;
  Json::Value sub(Json::objectValue);
  sub["video_encode_type"] = "H.264";
  sub["resolution"] = "704 x 576";
  sub["i_frame_interval"] = 25;
  sub["bitrate_control"] = "CBR";
  sub["bitrate_mode"] = "Predefined";
  sub["custom_bitrate"] = 1024;
  sub["bitrate"] = 768;
  sub["fps"] = 15;
  sub["video_quality"] = "Medium";
  settings.sub_config = sub;
  Json::Value image(Json::objectValue);
  image["angle_rotation"] = "0";
  image["mirror_mode"] = "Close";
  image["brightness"] = 50;
  image["corridor_mode"] = false;
  settings.image = image;
  return settings;
}

RaySharpPage::RaySharpPage(RaySharpPageSettings settings) : m_settings(std::move(settings)) {}

void RaySharpPage::SetFault(const std::string& path, RaySharpFault fault) {
  std::lock_guard guard(m_lock);
  m_faults[path] = fault;
}

Json::Value RaySharpPage::Config(int stream) const {
  std::lock_guard guard(m_lock);
  return stream == 0 ? m_settings.main_config : m_settings.sub_config;
}

Json::Value RaySharpPage::Image() const {
  std::lock_guard guard(m_lock);
  return m_settings.image;
}

std::pair<std::string, std::string> RaySharpPage::Session() const {
  std::lock_guard guard(m_lock);
  return {m_token, m_cookie};
}

std::optional<MakerReply> RaySharpPage::Answer(const MakerCall& call) {
  if (call.path.rfind(kApi, 0) != 0) return std::nullopt;
  m_calls.Add(call);
  std::lock_guard guard(m_lock);
  return Serve(call);
}

bool RaySharpPage::InSession(const MakerCall& call) const {
  return !m_token.empty() && call.Header("X-csrftoken") == m_token && call.Header("Cookie") == m_cookie;
}

MakerReply RaySharpPage::Login(const MakerCall& call) {
  const RaySharpPageSettings& s = m_settings;
  if (!DigestLoginIs(call, s.user, s.password, s.realm, s.nonce)) {
    MakerReply challenge = DigestChallenge(s.realm, s.nonce);
    if (s.basic_offer_first) {
      challenge.headers.insert(challenge.headers.begin(),
                               {"WWW-Authenticate", R"(Basic realm="basic-only", nonce="not-this-one")"});
    }
    return challenge;
  }
  if (call.body != kLoginBody) return Refusal("invalid_param");
  ++m_sessions;
  m_token = "csrf" + std::to_string(m_sessions) + "f00d";
  m_cookie = "session=" + std::to_string(1000 + m_sessions);
  MakerReply reply = JsonReply(Result("success"));
  reply.headers.emplace_back("X-csrftoken", m_token);
  reply.headers.emplace_back("Set-Cookie", m_cookie + s.cookie_attributes);
  for (const auto& header : s.login_headers) reply.headers.push_back(header);
  return reply;
}

MakerReply RaySharpPage::Faulty(const std::string& path, RaySharpFault fault) const {
  switch (fault) {
    case RaySharpFault::kRefused: return Refusal("no_permission");
    case RaySharpFault::kNotJson:
      return MakerReply{.status = 200,
                        .body = "<html><body>busy</body></html>",
                        .content_type = "text/html",
                        .headers = {}};
    case RaySharpFault::kError: return JsonReply(Result("failed"), 500);
    case RaySharpFault::kWrongKind:
    case RaySharpFault::kNone: break;
  }
  // The page's own answer, with one member of each kind turned into another kind.
  Json::Value value = Result("success");
  const std::string& channel = m_settings.channel;
  if (IsRange(path)) {
    Json::Value stream = RangeObject(StreamOfPath(path) == 0 ? m_settings.main_offer : *m_settings.sub_offer);
    stream["items"]["streaminfo"]["items"][0]["resolution"]["items"] = Json::Value(Json::arrayValue);
    stream["items"]["streaminfo"]["items"][0]["resolution"]["items"].append(1920);
    value["data"]["channel_info"]["items"][channel] = stream;
  } else if (path.ends_with("/Get")) {
    const bool config = IsStreamConfig(path);
    Json::Value stream = !config                   ? m_settings.image
                         : StreamOfPath(path) == 0 ? m_settings.main_config
                                                   : m_settings.sub_config;
    if (config) {
      stream["fps"] = "25";
    } else {
      stream["mirror_mode"] = 4;
    }
    value["data"]["channel_info"][channel] = stream;
  } else {
    value["result"] = true;
  }
  return JsonReply(value);
}

MakerReply RaySharpPage::Serve(const MakerCall& call) {
  const std::string& path = call.path;
  const RaySharpPageSettings& s = m_settings;
  if (call.method != "POST") return Refusal("method_not_allowed");
  if (path == kLoginPath) return Login(call);
  if (!InSession(call)) return DigestChallenge(s.realm, s.nonce);
  if (const auto fault = m_faults.find(path);
      fault != m_faults.end() && fault->second != RaySharpFault::kNone) {
    return Faulty(path, fault->second);
  }
  if (path == "/API/Web/Logout") {
    m_token.clear();
    m_cookie.clear();
    return JsonReply(Result("success"));
  }
  if (path == "/API/Login/DeviceInfo/Get") {
    if (call.Header("Content-Type") != "application/json") return Refusal("invalid_content_type");
    Json::Value value = Result("success");
    value["data"]["device_type"] = "IPC";
    return JsonReply(value);
  }
  const std::optional<Json::Value> body = call.body.empty() ? Json::Value() : Parse(call.body);
  if (!body) return Refusal("invalid_json");
  Json::Value value = Result("success");
  if (path == "/API/ChannelConfig/ImageControl/Get") {
    value["data"]["channel_info"][s.channel] = s.image;
    return JsonReply(value);
  }
  if (path == "/API/ChannelConfig/ImageControl/Set") {
    const Json::Value& taken = (*body)["data"]["channel_info"][s.channel];
    if ((*body)["data"]["version"] != "1.0" || !taken.isObject()) return Refusal("invalid_param");
    m_settings.image = taken;
    return JsonReply(value);
  }
  if (IsRange(path)) {
    const bool sub = StreamOfPath(path) == 1;
    if (!sub || s.sub_offer) {
      value["data"]["channel_info"]["items"][s.channel] = RangeObject(sub ? *s.sub_offer : s.main_offer);
    } else {
      value["data"]["channel_info"]["items"] = Json::Value(Json::objectValue);
    }
    return JsonReply(value);
  }
  if (IsStreamConfig(path)) {
    Json::Value& config = StreamOfPath(path) == 0 ? m_settings.main_config : m_settings.sub_config;
    if (path.ends_with("/Get")) {
      value["data"]["channel_info"] = Json::Value(Json::objectValue);
      if (!config.isNull()) value["data"]["channel_info"][s.channel] = config;
      return JsonReply(value);
    }
    const Json::Value& taken = (*body)["data"]["channel_info"][s.channel];
    if ((*body)["version"] != "1.0" || !taken.isObject() || taken["chn_index"] != s.channel) {
      return Refusal("invalid_param");
    }
    config = taken;
    config.removeMember("chn_index");
    return JsonReply(value);
  }
  return Refusal("unknown_api");
}

}  // namespace quorix::sim
