#include "media/settings/questions/media_questions.h"

#include "camera/camera_link.h"

namespace quorix::media::settings {
namespace {
onvif::SoapOutcome NotYet() { return {.code = SOAP_ERR, .fault = "not asked", .detail = {}}; }
}  // namespace

const EncoderOptionBlock* EncoderOptions::LastBlockOf(const std::string&) const { return nullptr; }
const EncoderOptionBlock* EncoderOptions::ExtensionBlockOf(const std::string&) const { return nullptr; }
ProfilesAnswer AskProfiles(camera::CameraLink&, MediaService, const AskOptions&) { return {NotYet(), {}}; }
EncoderOptionsAnswer AskEncoderOptions(camera::CameraLink&, MediaService, const std::optional<std::string>&,
                                       const std::optional<std::string>&, const AskOptions&) {
  return {NotYet(), {}};
}
VideoSourceConfigurationsAnswer AskVideoSourceConfigurations(camera::CameraLink&, MediaService,
                                                             const AskOptions&) {
  return {NotYet(), {}};
}
VideoSourcesAnswer AskVideoSources(camera::CameraLink&, const AskOptions&) { return {NotYet(), {}}; }
ImagingSettingsAnswer AskImagingSettings(camera::CameraLink&, const std::string&, const AskOptions&) {
  return {NotYet(), {}};
}
ImagingOptionsAnswer AskImagingOptions(camera::CameraLink&, const std::string&, const AskOptions&) {
  return {NotYet(), {}};
}
PlusEncoderAnswer AskPlusEncoder(camera::CameraLink&, const std::string&, const AskOptions&) {
  return {NotYet(), false, {}};
}
ServicesAnswer AskServices(camera::CameraLink&, const AskOptions&) { return {NotYet(), {}}; }
CapabilitiesAnswer AskCapabilities(camera::CameraLink&, const AskOptions&) { return {NotYet(), {}}; }
bool IsMedia2Service(const ServiceModel& service) { return service.name_space == kMedia2Namespace; }

}  // namespace quorix::media::settings
