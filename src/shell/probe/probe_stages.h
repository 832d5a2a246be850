// What the stages of one probe share, and the stages themselves: the device stage (identity to service
// addresses), the media stage (profiles, tokens, audio, the stream's profile) and the PTZ stage (PTZ node,
// presets, picture ranges, options, I/O). Included only by the probe's own sources.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "onvif/soap_call.h"
#include "shell/probe/probe.h"

namespace quorix::probe {

struct ProbeContext {
  camera::CameraLink& link;
  const QuorixConnectInfo& record;
  const ProbeEnvironment& env;
  IoDetailSource& io;
  CameraFacts& facts;
  // The camera's clock as the probe last read it; every header until the next reading takes it.
  std::optional<std::string> camera_time{};
  // Where the video sources of a camera without Media2 are counted: the media address that GetServices
  // named, since the capabilities are only asked after the count.
  std::string counting_media_address{};
  // The addresses that GetServices listed, pointed at the connection's host; where the capabilities give
  // none for a service, the probe takes these.
  camera::ServiceAddresses listed{};
  // The firmware text of the device information, kept once the camera has named its network interfaces.
  std::string firmware_read{};

  const std::string& Host() const { return link.Settings().host; }
  int Port() const { return link.Settings().port; }
  camera::ServiceAddresses& Addresses() { return link.Addresses(); }
  // No reading (the camera did not answer its clock): the link then chooses the token's time itself.
  const char* Time() const { return camera_time ? camera_time->c_str() : nullptr; }
  void ReadCameraTime() { camera_time = link.GetCameraUtcTime(); }
  camera::BrandRules Rules() const { return {facts.manufacturer, facts.model, env.folders}; }
};

// The SOAP runtime takes an empty address for its standard streams: such a request is never sent.
inline onvif::SoapOutcome NoAddress() {
  return {.code = SOAP_TCP_ERROR, .fault = "no address", .detail = {}};
}

// The header with the probe's time, then one exchange; nothing when no header could be added.
template <class Send>
std::optional<onvif::SoapOutcome> SendSigned(ProbeContext& probe, soap* context, const std::string& endpoint,
                                             Send&& send) {
  if (endpoint.empty()) return NoAddress();
  if (probe.link.wsse_security(context, probe.Time()) != 0) return std::nullopt;
  return probe.link.SendWithoutToken(context, endpoint, std::forward<Send>(send));
}

// Each stage answers the probe's result when it ends the probe, nothing when the probe goes on.
std::optional<int> RunDeviceStage(ProbeContext& probe);
std::optional<int> RunMediaStage(ProbeContext& probe);
void RunPtzStage(ProbeContext& probe);

// The service addresses from the capabilities, pointed at the connection's host; false when they could
// not be read.
bool GetCapabilitiesInfo(ProbeContext& probe);

// The number of video sources. `answered` false: the camera could not be asked or gave no count. `count` 0:
// it said nothing that the host's record would take.
struct VideoSourceCount {
  bool answered = false;
  int count = 0;
};
VideoSourceCount GetVideoSourceCount(ProbeContext& probe);

// Whether the camera decodes G.711 audio sent to it; keeps the decoder's bit rates and sample rates.
bool GetAudioDecoderOptions(ProbeContext& probe, const std::string& profile_token,
                            const std::string& decoder_token);

// 1 when the camera is of the line that must be activated first and says that it is not.
int IsNotActivated(ProbeContext& probe);

}  // namespace quorix::probe
