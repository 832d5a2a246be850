// The capture mode (resolution, and the frame rate that the camera lists for it) and the names of a LAPI
// recorder's channel profiles.
#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "makers/lapi/lapi_answer.h"
#include "makers/lapi/lapi_channel.h"
#include "makers/lapi/lapi_transport.h"

namespace quorix::makers {
namespace {

constexpr int32_t kVideoModesCommand = 63;
// The camera lists its video modes on port 80, whatever port its other LAPI requests use.
constexpr int32_t kVideoModesPort = 80;
constexpr int32_t kChannelLeftOut = 2;  // a channel of this status has no profiles
constexpr int32_t kProfilesPerChannel = 2;

}  // namespace

bool LapiChannel::SetUniviewCaptureMode(std::string_view host, std::string_view user,
                                        std::string_view password, int32_t width, int32_t height,
                                        int32_t* frame_rate, int32_t port) {
  if (!lapi::AddressText(host)) return false;
  try {
    const std::string url =
        "http://" + std::string(host) + ":" + std::to_string(port) + "/LAPI/V1.0/Channels/0/Media/Video/Mode";
    std::string answer;
    // A camera without a mode document it can use keeps its mode; the stream setting goes on without it.
    if (!LapiJsonRequest(url, "GET", user, password, {}, &answer)) return true;
    // The modes are asked for before the lock is taken: no other command waits for the camera's answer.
    const std::vector<LapiVideoMode> modes = VideoModes();
    std::string body;
    {
      const LockGuard guard(m_stateLock);
      if (!EditResolution(answer, width, height, frame_rate, modes)) return true;
      body = m_requestBody;
    }
    return LapiJsonRequest(url, "PUT", user, password, body, nullptr);
  } catch (...) {
    return false;
  }
}

bool LapiChannel::SetUniviewResolutionJson(std::string_view answer, int32_t width, int32_t height,
                                           int32_t* frame_rate) {
  const std::vector<LapiVideoMode> modes = VideoModes();
  const LockGuard guard(m_stateLock);
  return EditResolution(answer, width, height, frame_rate, modes);
}

bool LapiChannel::EditResolution(std::string_view answer, int32_t width, int32_t height, int32_t* frame_rate,
                                 const std::vector<LapiVideoMode>& modes) {
  std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  Json::Value& data = lapi::EditableData(*root);
  Json::Value& resolution = data["Resolution"];
  if (!lapi::AbsentOrObject(resolution) || !lapi::AbsentOrInteger(lapi::Member(resolution, "Width")) ||
      !lapi::AbsentOrInteger(lapi::Member(resolution, "Height")) ||
      !lapi::AbsentOrInteger(lapi::Member(data, "FrameRate"))) {
    return false;
  }
  resolution["Width"] = width;
  resolution["Height"] = height;
  for (const LapiVideoMode& mode : modes) {
    if (mode.width != width || mode.height != height) continue;
    data["FrameRate"] = mode.frame_rate;
    if (frame_rate != nullptr) *frame_rate = mode.frame_rate;
    break;
  }
  WriteBody(data);
  return true;
}

std::vector<LapiVideoMode> LapiChannel::VideoModes() {
  {
    const LockGuard guard(m_stateLock);
    if (!m_videoModes.empty()) return m_videoModes;
  }
  // Asked without the lock, which the PTZ switch's commands need meanwhile; the answer is stored under it.
  int32_t unused = 0;
  SendLapiCommand(m_facts.host, m_facts.user, m_facts.password, kVideoModesCommand, 0, &unused,
                  kVideoModesPort);
  const LockGuard guard(m_stateLock);
  return m_videoModes;
}

bool LapiChannel::GetUniViewProfileName(char* names, int32_t max_names, int32_t stride, int32_t* count) {
  if (names == nullptr || count == nullptr || stride <= 0) return false;
  try {
    const std::string url = "http://" + m_facts.host + ":" + std::to_string(m_facts.port) +
                            "//LAPI//V1.0//Channels//System//ChannelDetailInfos";
    const MakerAnswer reply = Send(
        lapi::kDataStyle, {.url = url, .verb = "GET", .user = m_facts.user, .password = m_facts.password});
    if (!reply.ok) {
      *count = 0;
      return false;
    }
    // An answer that cannot be read names no channel: the count stays as the caller set it.
    const std::optional<Json::Value> root = lapi::ParseAnswer(reply.body);
    if (!root) return true;
    const Json::Value& data = lapi::DataOf(*root);
    const std::optional<int32_t> stated = lapi::IntegerOf(lapi::Member(data, "Nums"));
    if (!stated) return true;
    Log("<GetUniViewProfileName> IP(%s) GetCamera Count(%d) \n", m_facts.host.c_str(), *stated);
    const Json::Value& list = lapi::Member(data, "DetailInfos");
    std::vector<int32_t> present;
    // The channels are counted to "Nums", an entry missing from the list reading as present; the count ends
    // once every slot has its name, so a stated count beyond what arrived costs no more than the slots.
    const int32_t wanted_channels =
        max_names > 0 ? (max_names + kProfilesPerChannel - 1) / kProfilesPerChannel : 0;
    if (lapi::AbsentOrArray(list)) {
      for (int32_t i = 0; i < *stated && static_cast<int32_t>(present.size()) < wanted_channels; ++i) {
        const Json::ArrayIndex at = static_cast<Json::ArrayIndex>(i);
        const Json::Value& status =
            at < list.size() ? lapi::Member(list[at], "Status") : Json::Value::nullSingleton();
        const std::optional<int32_t> value =
            status.isNull() ? std::optional<int32_t>(0) : lapi::IntegerOf(status);
        if (!value) return true;
        if (*value != kChannelLeftOut) present.push_back(i + 1);
      }
    }
    int32_t written = 0;
    for (const int32_t channel : present) {
      for (int32_t profile = 0; profile < kProfilesPerChannel && written < max_names; ++profile) {
        char* slot = names + static_cast<std::size_t>(written) * static_cast<std::size_t>(stride);
        std::snprintf(slot, static_cast<std::size_t>(stride), "CH%d_%d", channel, profile);
        ++written;
      }
    }
    *count = written;
    Log("<GetUniViewProfileName> IP(%s) CamCount(%d) ProfileCount(%d) \n", m_facts.host.c_str(), *stated,
        written);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::makers
