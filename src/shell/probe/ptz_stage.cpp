// The last stage: whether the camera pans, tilts and zooms, its presets, the ranges of its picture settings
// and iris, the installation's two options, and the inputs and outputs.
#include "base/log.h"
#include "shell/probe/probe_stages.h"
#include "shell/probe/probe_text.h"
#include "soapImagingBindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::probe {
namespace {

constexpr uint32_t kPtzAccess = 0xFFFF;
constexpr uint32_t kIoDetailUnread = 0xFFFF0000;

void ReadNodes(ProbeContext& probe, PTZBindingProxy& ptz) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().ptz;
  const onvif::AnswerScope answer(ptz.soap);
  _tptz__GetNodes request;
  _tptz__GetNodesResponse response;
  const bool signed_ = probe.link.wsse_security(ptz.soap, probe.Time()) == 0;
  Log("onvif start get ptz node\n");
  if (!signed_) return;
  const auto outcome = probe.link.SendWithoutToken(
      ptz.soap, endpoint, [&] { return ptz.GetNodes(endpoint.c_str(), nullptr, &request, response); });
  if (!outcome.Ok() || response.PTZNode.empty()) return;
  Log("onvif start get ptz node success\n");
  facts.ptz = true;
  facts.ptz_mask = kPtzAccess;
  facts.ptz_mask2 = kPtzAccess;
  if (const tt__PTZNode* node = response.PTZNode.front()) facts.max_presets = node->MaximumNumberOfPresets;
  Log("<ONVIF>Osk PTZ Open\n");
}

void ReadPresets(ProbeContext& probe, PTZBindingProxy& ptz) {
  CameraFacts& facts = probe.facts;
  if (probe.Rules().Is(camera::ModelRule::kKestravon2AsSent)) {
    // This spelling of the line lists its presets over the maker's own interface.
    if (probe.env.maker_presets) {
      if (auto presets = probe.env.maker_presets(probe.link.Settings())) facts.presets = std::move(*presets);
    }
    return;
  }
  const std::string& endpoint = probe.Addresses().ptz;
  const onvif::AnswerScope answer(ptz.soap);
  _tptz__GetPresets request;
  request.ProfileToken = facts.profile_token;
  _tptz__GetPresetsResponse response;
  const bool signed_ = probe.link.wsse_security(ptz.soap, probe.Time()) == 0;
  Log("<PTZ> Get PTZ presets info size\n");
  if (!signed_) return;
  const auto outcome = probe.link.SendWithoutToken(
      ptz.soap, endpoint, [&] { return ptz.GetPresets(endpoint.c_str(), nullptr, &request, response); });
  if (!outcome.Ok()) return;
  Log("<PTZ> get ptz preset NameLength=%d, ProFileToken=%s\n", static_cast<int>(response.Preset.size()),
      facts.profile_token.c_str());
  Log("<PTZ> m_PresetToken.clear 1\n");
  facts.presets.clear();
  Log("<PTZ> *****get Info get preset ip=%s*****\n", probe.Host().c_str());
  int index = 0;
  for (const tt__PTZPreset* preset : response.Preset) {
    const int i = index++;
    if (preset == nullptr || preset->token == nullptr || preset->Name == nullptr) continue;
    const StoredPreset& stored = facts.presets.emplace_back(MakeStoredPreset(*preset->Name, *preset->token));
    Log("<PTZ> get Info get preset index(%d) token=%s, name=%s\n", i, stored.token, stored.name);
  }
  Log("<PTZ> get Info preset size=%d\n", static_cast<int>(facts.presets.size()));
}

// The first profile's PTZ configuration, of the answer that the media stage used.
void TakePtzConfigurationToken(CameraFacts& facts) {
  if (facts.profiles.empty()) return;
  facts.ptz_configuration_token = facts.profiles.front().ptz_token.value_or(std::string());
}

void RunPtzStep(ProbeContext& probe) {
  if (probe.Addresses().ptz.empty()) return;
  probe.ReadCameraTime();
  PTZBindingProxy ptz;
  onvif::PrepareSoapContext(ptz.soap);
  ReadNodes(probe, ptz);
  TakePtzConfigurationToken(probe.facts);
  ReadPresets(probe, ptz);
}

void TakeRange(SettingRange& range, const tt__FloatRange* given) {
  if (given == nullptr) return;
  range.max = CutToWhole(given->Max);
  range.min = CutToWhole(given->Min);
}

// The options of the profile's video source. The source is named also when the host named no profile, so
// that the camera answers the ranges of a real source.
void ReadImagingOptions(ProbeContext& probe, ImagingBindingProxy& imaging) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().imaging;
  const onvif::AnswerScope answer(imaging.soap);
  _timg__GetOptions request;
  request.VideoSourceToken = facts.imaging_options_source_token.empty() ? facts.video_source_token
                                                                        : facts.imaging_options_source_token;
  _timg__GetOptionsResponse response;
  const auto outcome = SendSigned(probe, imaging.soap, endpoint, [&] {
    return imaging.GetOptions(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome || !outcome->Ok() || response.ImagingOptions == nullptr) return;
  const tt__ImagingOptions20& options = *response.ImagingOptions;
  TakeRange(facts.brightness, options.Brightness);
  TakeRange(facts.color_saturation, options.ColorSaturation);
  TakeRange(facts.contrast, options.Contrast);
  TakeRange(facts.sharpness, options.Sharpness);
  const tt__FloatRange* iris = options.Exposure != nullptr ? options.Exposure->Iris : nullptr;
  if (iris == nullptr || (iris->Max == 0 && iris->Min == 0)) return;
  facts.iris_max = iris->Max;
  facts.iris_min = iris->Min;
  facts.iris_steps = IrisSteps(iris->Min, iris->Max, probe.Rules().Is(camera::ModelRule::kDs2df7286));
}

void ReadCurrentIris(ProbeContext& probe, ImagingBindingProxy& imaging) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().imaging;
  const onvif::AnswerScope answer(imaging.soap);
  _timg__GetImagingSettings request;
  request.VideoSourceToken = facts.video_source_token;
  _timg__GetImagingSettingsResponse response;
  const auto outcome = SendSigned(probe, imaging.soap, endpoint, [&] {
    return imaging.GetImagingSettings(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome || !outcome->Ok()) return;
  const tt__ImagingSettings20* settings = response.ImagingSettings;
  const bool has_iris =
      settings != nullptr && settings->Exposure != nullptr && settings->Exposure->Iris != nullptr;
  facts.iris = has_iris ? *settings->Exposure->Iris : 0.0f;
}

void RunImagingStep(ProbeContext& probe) {
  // Without an imaging address there is nobody to ask.
  if (probe.Addresses().imaging.empty()) return;
  ImagingBindingProxy imaging;
  onvif::PrepareSoapContext(imaging.soap);
  ReadImagingOptions(probe, imaging);
  ReadCurrentIris(probe, imaging);
}

void ApplyOptions(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const std::string& library = probe.env.folders.library;
  const bool auto_add = camera::ReadOnvifOption(library, camera::OnvifOption::kAutoAddPtzNode) != 0;
  if (auto_add && !probe.Addresses().ptz.empty() && !facts.profiles_from_media2) {
    for (const camera::MediaProfile& profile : facts.profiles) {
      if (!profile.present || profile.has_ptz) continue;
      if (AddPTZConfigurationToProfiles(probe.link, profile.token)) continue;
      Log("<ONVIF>ONVIF AddPTZNode Fail!\n");
      facts.ptz = false;
      facts.ptz_mask = 0;
      facts.ptz_mask2 = 0;
    }
  }
  facts.forced_transport = camera::ReadOnvifOption(library, camera::OnvifOption::kStreamTransport);
}

void ReadIoDetails(ProbeContext& probe) {
  IoDetailInfo& record = probe.facts.io_detail;
  record = IoDetailInfo{};
  // This maker's I/O is answered empty, without asking the camera.
  if (!probe.facts.query_io) return;
  record.mask_04 = kIoDetailUnread;
  probe.io.getiodetail(&record, probe.Time());
}

}  // namespace

bool AddPTZConfigurationToProfiles(camera::CameraLink& link, const std::string& profile_token) {
  const std::string& ptz_endpoint = link.Addresses().ptz;
  const std::string& media_endpoint = link.Addresses().media;
  // The SOAP runtime takes an empty address for its standard streams.
  if (ptz_endpoint.empty() || media_endpoint.empty()) return false;
  PTZBindingProxy ptz;
  onvif::PrepareSoapContext(ptz.soap);
  const onvif::AnswerScope ptz_answer(ptz.soap);
  _tptz__GetConfigurations request;
  _tptz__GetConfigurationsResponse response;
  const auto listed = link.Call(ptz.soap, ptz_endpoint, [&] {
    return ptz.GetConfigurations(ptz_endpoint.c_str(), nullptr, &request, response);
  });
  if (!listed.Ok()) return false;
  if (response.PTZConfiguration.empty()) return true;
  const tt__PTZConfiguration* first = response.PTZConfiguration.front();

  MediaBindingProxy media;
  onvif::PrepareSoapContext(media.soap);
  const onvif::AnswerScope media_answer(media.soap);
  _trt__AddPTZConfiguration add;
  add.ProfileToken = profile_token;
  add.ConfigurationToken = first != nullptr ? first->token : std::string();
  _trt__AddPTZConfigurationResponse added;
  return link
      .Call(media.soap, media_endpoint,
            [&] { return media.AddPTZConfiguration(media_endpoint.c_str(), nullptr, &add, added); })
      .Ok();
}

void RunPtzStage(ProbeContext& probe) {
  RunPtzStep(probe);
  RunImagingStep(probe);
  ApplyOptions(probe);
  ReadIoDetails(probe);
}

}  // namespace quorix::probe
