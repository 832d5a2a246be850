#include "camera/questions/ptz_questions.h"

#include "camera/camera_link.h"
#include "camera/questions/answer_values.h"
#include "camera/questions/question.h"
#include "soapPTZBindingProxy.h"

namespace quorix::camera {
namespace {

// The generated parts of one PtzVector, which the request points into while it is sent.
class VectorParts {
 public:
  explicit VectorParts(const PtzVector& vector)
      : m_panTiltSpace(vector.pan_tilt_space.value_or("")), m_zoomSpace(vector.zoom_space.value_or("")) {
    if (vector.pan_tilt) {
      m_panTilt.x = vector.pan_tilt->first;
      m_panTilt.y = vector.pan_tilt->second;
      if (vector.pan_tilt_space) m_panTilt.space = &m_panTiltSpace;
    }
    if (vector.zoom) {
      m_zoom.x = *vector.zoom;
      if (vector.zoom_space) m_zoom.space = &m_zoomSpace;
    }
    m_hasPanTilt = vector.pan_tilt.has_value();
    m_hasZoom = vector.zoom.has_value();
  }
  VectorParts(const VectorParts&) = delete;
  VectorParts& operator=(const VectorParts&) = delete;

  template <class Vector>
  Vector* Fill(Vector& vector) {
    if (m_hasPanTilt) vector.PanTilt = &m_panTilt;
    if (m_hasZoom) vector.Zoom = &m_zoom;
    return &vector;
  }

 private:
  std::string m_panTiltSpace, m_zoomSpace;
  tt__Vector2D m_panTilt;
  tt__Vector1D m_zoom;
  bool m_hasPanTilt = false, m_hasZoom = false;
};

std::optional<PtzSpaceModel> SpaceOf(const tt__Space2DDescription* space) {
  if (space == nullptr) return std::nullopt;
  return PtzSpaceModel{
      .x_range = RangeOf(space->XRange), .y_range = RangeOf(space->YRange), .uri = space->URI};
}

std::optional<PtzSpaceModel> SpaceOf(const tt__Space1DDescription* space) {
  if (space == nullptr) return std::nullopt;
  return PtzSpaceModel{.x_range = RangeOf(space->XRange), .y_range = std::nullopt, .uri = space->URI};
}

template <class Space>
const Space* FirstOf(const std::vector<Space*>& spaces) {
  return spaces.empty() ? nullptr : spaces.front();
}

}  // namespace

PtzNodesAnswer AskPtzNodes(CameraLink& link, const AskOptions& options) {
  PtzNodesAnswer answer;
  answer.outcome = AskOne(link, link.Addresses().ptz, options, &PTZBindingProxy::GetNodes, _tptz__GetNodes{},
                          [&](soap*, const _tptz__GetNodesResponse& response) {
                            answer.count = response.PTZNode.size();
                            const tt__PTZNode* first = FirstOf(response.PTZNode);
                            if (first != nullptr)
                              answer.first_maximum_presets = first->MaximumNumberOfPresets;
                          });
  return answer;
}

PtzConfigurationsAnswer AskPtzConfigurations(CameraLink& link, const AskOptions& options) {
  PtzConfigurationsAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().ptz, options, &PTZBindingProxy::GetConfigurations,
             _tptz__GetConfigurations{}, [&](soap*, const _tptz__GetConfigurationsResponse& response) {
               answer.tokens.reserve(response.PTZConfiguration.size());
               for (const tt__PTZConfiguration* configuration : response.PTZConfiguration)
                 answer.tokens.push_back(configuration != nullptr ? configuration->token : "");
             });
  return answer;
}

PtzConfigurationOptionsAnswer AskPtzConfigurationOptions(CameraLink& link,
                                                         const std::string& configuration_token,
                                                         const AskOptions& options) {
  PtzConfigurationOptionsAnswer answer;
  _tptz__GetConfigurationOptions request;
  request.ConfigurationToken = configuration_token;
  answer.outcome = AskOne(link, link.Addresses().ptz, options, &PTZBindingProxy::GetConfigurationOptions,
                          request, [&](soap*, const _tptz__GetConfigurationOptionsResponse& response) {
                            const tt__PTZConfigurationOptions* found = response.PTZConfigurationOptions;
                            const tt__PTZSpaces* spaces = found != nullptr ? found->Spaces : nullptr;
                            if (spaces == nullptr) return;
                            answer.absolute_pan_tilt = SpaceOf(FirstOf(spaces->AbsolutePanTiltPositionSpace));
                            answer.absolute_zoom = SpaceOf(FirstOf(spaces->AbsoluteZoomPositionSpace));
                          });
  return answer;
}

PtzStatusAnswer AskPtzStatus(CameraLink& link, const std::string& profile_token, const AskOptions& options) {
  PtzStatusAnswer answer;
  _tptz__GetStatus request;
  request.ProfileToken = profile_token;
  answer.outcome = AskOne(link, link.Addresses().ptz, options, &PTZBindingProxy::GetStatus, request,
                          [&](soap*, const _tptz__GetStatusResponse& response) {
                            const tt__PTZVector* position =
                                response.PTZStatus != nullptr ? response.PTZStatus->Position : nullptr;
                            if (position == nullptr) return;
                            if (position->PanTilt != nullptr)
                              answer.pan_tilt = std::pair{position->PanTilt->x, position->PanTilt->y};
                            if (position->Zoom != nullptr) answer.zoom = position->Zoom->x;
                          });
  return answer;
}

PresetsAnswer AskPresets(CameraLink& link, const std::string& profile_token, const AskOptions& options) {
  PresetsAnswer answer;
  _tptz__GetPresets request;
  request.ProfileToken = profile_token;
  answer.outcome = AskOne(link, link.Addresses().ptz, options, &PTZBindingProxy::GetPresets, request,
                          [&](soap*, const _tptz__GetPresetsResponse& response) {
                            answer.presets.reserve(response.Preset.size());
                            for (const tt__PTZPreset* preset : response.Preset) {
                              if (preset == nullptr) {
                                answer.presets.emplace_back();
                                continue;
                              }
                              answer.presets.emplace_back(PresetModel{.name = ValueOf(preset->Name),
                                                                      .token = ValueOf(preset->token)});
                            }
                          });
  return answer;
}

onvif::SoapOutcome ContinuousMove(CameraLink& link, const std::string& profile_token,
                                  const PtzVector& velocity, const AskOptions& options) {
  VectorParts parts(velocity);
  tt__PTZSpeed speed;
  _tptz__ContinuousMove request;
  request.ProfileToken = profile_token;
  request.Velocity = parts.Fill(speed);
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::ContinuousMove, request);
}

onvif::SoapOutcome AbsoluteMove(CameraLink& link, const std::string& profile_token, const PtzVector& position,
                                const AskOptions& options) {
  VectorParts parts(position);
  tt__PTZVector vector;
  _tptz__AbsoluteMove request;
  request.ProfileToken = profile_token;
  request.Position = parts.Fill(vector);
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::AbsoluteMove, request);
}

onvif::SoapOutcome StopPtz(CameraLink& link, const std::string& profile_token, bool pan_tilt, bool zoom,
                           const AskOptions& options) {
  _tptz__Stop request;
  request.ProfileToken = profile_token;
  request.PanTilt = &pan_tilt;
  request.Zoom = &zoom;
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::Stop, request);
}

onvif::SoapOutcome GotoPreset(CameraLink& link, const std::string& profile_token,
                              const std::string& preset_token, const PtzVector& speed,
                              const AskOptions& options) {
  VectorParts parts(speed);
  tt__PTZSpeed sent;
  _tptz__GotoPreset request;
  request.ProfileToken = profile_token;
  request.PresetToken = preset_token;
  request.Speed = parts.Fill(sent);
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::GotoPreset, request);
}

onvif::SoapOutcome SetPreset(CameraLink& link, const std::string& profile_token,
                             const std::optional<std::string>& preset_token,
                             const std::optional<std::string>& preset_name, const AskOptions& options) {
  std::string token = preset_token.value_or("");
  std::string name = preset_name.value_or("");
  _tptz__SetPreset request;
  request.ProfileToken = profile_token;
  if (preset_name) request.PresetName = &name;
  if (preset_token) request.PresetToken = &token;
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::SetPreset, request);
}

onvif::SoapOutcome RemovePreset(CameraLink& link, const std::string& profile_token,
                                const std::string& preset_token, const AskOptions& options) {
  _tptz__RemovePreset request;
  request.ProfileToken = profile_token;
  request.PresetToken = preset_token;
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::RemovePreset, request);
}

onvif::SoapOutcome GotoHomePosition(CameraLink& link, const std::string& profile_token,
                                    const AskOptions& options) {
  _tptz__GotoHomePosition request;
  request.ProfileToken = profile_token;
  return SendCommand(link, link.Addresses().ptz, options, &PTZBindingProxy::GotoHomePosition, request);
}

}  // namespace quorix::camera
