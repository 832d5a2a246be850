// The last stage: whether the camera pans, tilts and zooms, its presets, the ranges of its picture settings
// and iris, the installation's two options, and the inputs and outputs.
#include "base/log.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/profile_commands.h"
#include "camera/questions/ptz_questions.h"
#include "shell/probe/probe_stages.h"
#include "shell/probe/probe_text.h"

namespace quorix::probe {
namespace {

constexpr uint32_t kPtzAccess = 0xFFFF;
constexpr uint32_t kIoDetailUnread = 0xFFFF0000;

void ReadNodes(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  Log("onvif start get ptz node\n");
  const camera::PtzNodesAnswer answer = camera::AskPtzNodes(probe.link, {.camera_time = probe.Time()});
  if (!answer.outcome.Ok() || answer.count == 0) return;
  Log("onvif start get ptz node success\n");
  facts.ptz = true;
  facts.ptz_mask = kPtzAccess;
  facts.ptz_mask2 = kPtzAccess;
  if (answer.first_maximum_presets) facts.max_presets = *answer.first_maximum_presets;
  Log("<ONVIF>Osk PTZ Open\n");
}

void ReadPresets(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  if (probe.Rules().Is(camera::ModelRule::kKestravon2AsSent)) {
    // This spelling of the line lists its presets over the maker's own interface.
    if (probe.env.maker_presets) {
      if (auto presets = probe.env.maker_presets(probe.link.Settings())) facts.presets = std::move(*presets);
    }
    return;
  }
  Log("<PTZ> Get PTZ presets info size\n");
  const camera::PresetsAnswer answer =
      camera::AskPresets(probe.link, facts.profile_token, {.camera_time = probe.Time()});
  if (!answer.outcome.Ok()) return;
  Log("<PTZ> get ptz preset NameLength=%d, ProFileToken=%s\n", static_cast<int>(answer.presets.size()),
      facts.profile_token.c_str());
  Log("<PTZ> m_PresetToken.clear 1\n");
  facts.presets.clear();
  Log("<PTZ> *****get Info get preset ip=%s*****\n", probe.Host().c_str());
  int index = 0;
  for (const std::optional<camera::PresetModel>& preset : answer.presets) {
    const int i = index++;
    if (!preset || !preset->token || !preset->name) continue;
    const StoredPreset& stored = facts.presets.emplace_back(MakeStoredPreset(*preset->name, *preset->token));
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
  ReadNodes(probe);
  TakePtzConfigurationToken(probe.facts);
  ReadPresets(probe);
}

void TakeRange(SettingRange& range, const std::optional<camera::FloatRange>& given) {
  if (!given) return;
  range.max = CutToWhole(given->max);
  range.min = CutToWhole(given->min);
}

// The options of the profile's video source. The source is named also when the host named no profile, so
// that the camera answers the ranges of a real source.
void ReadImagingOptions(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const std::string& source = facts.imaging_options_source_token.empty() ? facts.video_source_token
                                                                         : facts.imaging_options_source_token;
  const camera::ImagingOptionsAnswer answer =
      camera::AskImagingOptions(probe.link, source, {.camera_time = probe.Time()});
  if (!answer.outcome.Ok() || !answer.options) return;
  const camera::ImagingOptionsModel& options = *answer.options;
  TakeRange(facts.brightness, options.brightness);
  TakeRange(facts.color_saturation, options.color_saturation);
  TakeRange(facts.contrast, options.contrast);
  TakeRange(facts.sharpness, options.sharpness);
  const std::optional<camera::FloatRange>& iris = answer.exposure_iris;
  if (!iris || (iris->max == 0 && iris->min == 0)) return;
  facts.iris_max = iris->max;
  facts.iris_min = iris->min;
  facts.iris_steps = IrisSteps(iris->min, iris->max, probe.Rules().Is(camera::ModelRule::kDs2df7286));
}

void ReadCurrentIris(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const camera::ImagingSettingsAnswer answer =
      camera::AskImagingSettings(probe.link, facts.video_source_token, {.camera_time = probe.Time()});
  if (!answer.outcome.Ok()) return;
  const bool has_iris = answer.settings && answer.settings->exposure && answer.settings->exposure->iris;
  facts.iris = has_iris ? *answer.settings->exposure->iris : 0.0f;
}

void RunImagingStep(ProbeContext& probe) {
  // Without an imaging address there is nobody to ask.
  if (probe.Addresses().imaging.empty()) return;
  ReadImagingOptions(probe);
  ReadCurrentIris(probe);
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
  // The SOAP runtime takes an empty address for its standard streams.
  if (link.Addresses().ptz.empty() || link.Addresses().media.empty()) return false;
  const camera::PtzConfigurationsAnswer listed = camera::AskPtzConfigurations(link);
  if (!listed.outcome.Ok()) return false;
  if (listed.tokens.empty()) return true;
  return camera::AddMediaConfiguration(link, camera::ConfigurationKind::kPtz, profile_token,
                                       listed.tokens.front())
      .Ok();
}

void RunPtzStage(ProbeContext& probe) {
  RunPtzStep(probe);
  RunImagingStep(probe);
  ApplyOptions(probe);
  ReadIoDetails(probe);
}

}  // namespace quorix::probe
