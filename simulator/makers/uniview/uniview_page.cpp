#include "simulator/makers/uniview/uniview_page.h"

#include <memory>

namespace quorix::sim {
namespace {

constexpr std::string_view kLapi = "/LAPI/V1.0/";
constexpr std::string_view kChannels = "/LAPI/V1.0/Channels/";
const std::string kSyncModePath = "/LAPI/V1.0/System/Time/SyncMode";
constexpr int kStatusNotSupported = 4;

enum class ChannelDocument { kNone, kCapabilities, kStreams, kMode };

// The document of "/LAPI/V1.0/Channels/<n>/<document>".
ChannelDocument DocumentOf(const std::string& path) {
  if (path.rfind(kChannels, 0) != 0) return ChannelDocument::kNone;
  std::size_t at = kChannels.size();
  const std::size_t digits = at;
  while (at < path.size() && path[at] >= '0' && path[at] <= '9') ++at;
  if (at == digits) return ChannelDocument::kNone;
  const std::string rest = path.substr(at);
  if (rest == "/Media/Video/Capabilities") return ChannelDocument::kCapabilities;
  if (rest == "/Media/Video/Streams/DetailInfos") return ChannelDocument::kStreams;
  if (rest == "/Media/Video/Mode") return ChannelDocument::kMode;
  return ChannelDocument::kNone;
}

std::optional<Json::Value> Parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  return value;
}

MakerReply JsonReply(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return MakerReply{.status = 200,
                    .body = Json::writeString(writer, value),
                    .content_type = "application/json",
                    .headers = {}};
}

Json::Value Envelope(const std::string& path, int status_code, const Json::Value& data) {
  Json::Value response(Json::objectValue);
  response["ResponseURL"] = path;
  response["CreatedID"] = -1;
  response["ResponseCode"] = status_code;
  response["SubResponseCode"] = 0;
  response["ResponseString"] = status_code == 0 ? "Succeed" : "Not Supported";
  response["StatusCode"] = status_code;
  response["StatusString"] = response["ResponseString"];
  // The cameras write an empty Data as the text "null".
  response["Data"] = data.isNull() ? Json::Value("null") : data;
  Json::Value document(Json::objectValue);
  document["Response"] = response;
  return document;
}

// Every number turned into its text.
Json::Value Texted(const Json::Value& value) {
  if (value.isNumeric() && !value.isBool()) return Json::Value(value.asString());
  Json::Value out = value;
  if (value.isObject()) {
    for (const std::string& name : value.getMemberNames()) out[name] = Texted(value[name]);
  } else if (value.isArray()) {
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) out[i] = Texted(value[i]);
  }
  return out;
}

// A member of an object; null for anything else.
const Json::Value& At(const Json::Value& value, const char* name) {
  static const Json::Value null;
  return value.isObject() ? value[name] : null;
}

// A number the camera was sent as a number or as its text.
std::optional<int> NumberOf(const Json::Value& value) {
  if (value.isInt()) return value.asInt();
  if (!value.isString()) return std::nullopt;
  try {
    std::size_t used = 0;
    const int number = std::stoi(value.asString(), &used);
    if (used == value.asString().size()) return number;
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

UniviewPageSettings TypicalUniviewCamera() {
  UniviewPageSettings settings;
  Json::Value& caps = settings.capabilities;
  const int modes[][3] = {{1280, 720, 30}, {1920, 1080, 30}, {1920, 1080, 25}, {2592, 1944, 20}};
  caps["VideoModeNum"] = 4;
  for (const auto& mode : modes) {
    Json::Value entry(Json::objectValue);
    entry["Resolution"]["Width"] = mode[0];
    entry["Resolution"]["Height"] = mode[1];
    entry["FrameRate"] = mode[2];
    caps["VideoModeInfoList"].append(entry);
  }
  const int main_sizes[][2] = {{2592, 1944}, {1920, 1080}, {1280, 720}};
  const int sub_sizes[][2] = {{640, 480}, {704, 576}};
  Json::Value main(Json::objectValue);
  main["MaxFrameRate"] = 30;
  main["ResolutionNum"] = 3;
  for (const auto& size : main_sizes) {
    Json::Value entry(Json::objectValue);
    entry["Width"] = size[0];
    entry["Height"] = size[1];
    main["ResolutionCapabilityList"].append(entry);
  }
  Json::Value sub(Json::objectValue);
  sub["MaxFrameRate"] = 25;
  sub["ResolutionNum"] = 2;
  for (const auto& size : sub_sizes) {
    Json::Value entry(Json::objectValue);
    entry["Width"] = size[0];
    entry["Height"] = size[1];
    sub["ResolutionCapabilityList"].append(entry);
  }
  caps["StreamCapabilityList"].append(main);
  caps["StreamCapabilityList"].append(sub);

  struct Stream {
    int enabled, format, width, height, bitrate, bitrate_type, frame_rate, gop, quality, smart;
  };
  const Stream streams[] = {{1, 2, 1920, 1080, 4096, 1, 25, 50, 3, 0},
                            {1, 1, 704, 576, 1024, 0, 25, 50, 5, 0},
                            {0, 0, 640, 480, 2048, 0, 5, 10, 5, 0}};
  settings.streams["Num"] = 3;
  int id = 0;
  for (const Stream& stream : streams) {
    Json::Value entry(Json::objectValue);
    entry["ID"] = id++;
    entry["Enabled"] = stream.enabled;
    Json::Value& info = entry["VideoEncodeInfo"];
    info["EncodeFormat"] = stream.format;
    info["Resolution"]["Width"] = stream.width;
    info["Resolution"]["Height"] = stream.height;
    info["BitRate"] = stream.bitrate;
    info["BitRateType"] = stream.bitrate_type;
    info["FrameRate"] = stream.frame_rate;
    info["IFrameInterval"] = stream.gop;
    info["ImageQuality"] = stream.quality;
    info["SmartEncodeMode"] = stream.smart;
    info["GOPType"] = 0;
    settings.streams["VideoStreamInfos"].append(entry);
  }
  settings.mode["Resolution"]["Width"] = 1920;
  settings.mode["Resolution"]["Height"] = 1080;
  settings.mode["FrameRate"] = 30;
  return settings;
}

UniviewPage::UniviewPage(UniviewPageSettings settings) : m_settings(std::move(settings)) {}

void UniviewPage::SetFault(const std::string& path, UniviewFault fault, const std::string& method) {
  std::lock_guard guard(m_lock);
  m_faults[{path, method}] = fault;
}

Json::Value UniviewPage::Streams() const {
  std::lock_guard guard(m_lock);
  return m_settings.streams;
}

Json::Value UniviewPage::Mode() const {
  std::lock_guard guard(m_lock);
  return m_settings.mode;
}

int UniviewPage::SyncMode() const {
  std::lock_guard guard(m_lock);
  return m_settings.sync_mode;
}

std::optional<MakerReply> UniviewPage::Answer(const MakerCall& call) {
  if (call.path.rfind(kLapi, 0) != 0) return std::nullopt;
  m_calls.Add(call);
  std::lock_guard guard(m_lock);
  if (!DigestLoginIs(call, m_settings.user, m_settings.password, m_settings.realm, m_settings.nonce)) {
    return DigestChallenge(m_settings.realm, m_settings.nonce);
  }
  return Serve(call);
}

MakerReply UniviewPage::Refusal(const std::string& path) const {
  return JsonReply(Envelope(path, kStatusNotSupported, Json::Value()));
}

MakerReply UniviewPage::Document(const std::string& path, const Json::Value& data, UniviewFault fault) const {
  switch (fault) {
    case UniviewFault::kRefused: return Refusal(path);
    case UniviewFault::kNotJson:
      return MakerReply{
          .status = 200, .body = "<html>busy</html>", .content_type = "text/html", .headers = {}};
    case UniviewFault::kWrongKind: {
      if (!data.isNull()) return JsonReply(Envelope(path, 0, Texted(data)));
      Json::Value document = Envelope(path, 0, data);
      document["Response"]["StatusCode"] = "0";
      return JsonReply(document);
    }
    case UniviewFault::kError:
      return MakerReply{.status = 500, .body = "error", .content_type = "text/plain", .headers = {}};
    case UniviewFault::kNone: break;
  }
  return JsonReply(Envelope(path, 0, data));
}

MakerReply UniviewPage::Serve(const MakerCall& call) {
  auto fault_entry = m_faults.find({call.path, call.method});
  if (fault_entry == m_faults.end()) fault_entry = m_faults.find({call.path, std::string()});
  const UniviewFault fault = fault_entry == m_faults.end() ? UniviewFault::kNone : fault_entry->second;
  const bool put = call.method == "PUT";
  if (call.path == kSyncModePath && put) {
    const auto body = Parse(call.body);
    if (!body || !At(*body, "Mode").isInt()) return Refusal(call.path);
    if (fault == UniviewFault::kNone) m_settings.sync_mode = At(*body, "Mode").asInt();
    return Document(call.path, Json::Value(), fault);
  }
  switch (DocumentOf(call.path)) {
    case ChannelDocument::kCapabilities:
      if (put) return Refusal(call.path);
      return Document(call.path, m_settings.capabilities, fault);
    case ChannelDocument::kStreams: {
      if (!put) return Document(call.path, m_settings.streams, fault);
      const auto body = Parse(call.body);
      if (!body || !At(*body, "VideoStreamInfos").isArray()) return Refusal(call.path);
      if (fault == UniviewFault::kNone) m_settings.streams = *body;
      return Document(call.path, Json::Value(), fault);
    }
    case ChannelDocument::kMode: {
      if (!put) return Document(call.path, m_settings.mode, fault);
      const auto body = Parse(call.body);
      const auto width = NumberOf(At(At(*body, "Resolution"), "Width"));
      const auto height = NumberOf(At(At(*body, "Resolution"), "Height"));
      const auto rate = NumberOf(At(*body, "FrameRate"));
      if (!width || !height || !rate) return Refusal(call.path);
      if (fault == UniviewFault::kNone) {
        m_settings.mode["Resolution"]["Width"] = *width;
        m_settings.mode["Resolution"]["Height"] = *height;
        m_settings.mode["FrameRate"] = *rate;
      }
      return Document(call.path, Json::Value(), fault);
    }
    case ChannelDocument::kNone: break;
  }
  return MakerReply{.status = 404, .body = "not found", .content_type = "text/plain", .headers = {}};
}

}  // namespace quorix::sim
