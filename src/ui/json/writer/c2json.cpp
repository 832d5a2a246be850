// Placeholder bodies, to be replaced by the writer itself.
#include "ui/json/writer/c2json.h"

#include <locale>

namespace quorix::ui::json {

std::ostringstream MakeAnswerStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

std::ostream& C2Json::WriteImagingOptions(std::ostream& out, const _timg__GetOptionsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteImagingSettings(std::ostream& out,
                                           const _timg__GetImagingSettingsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteRelayOutputs(std::ostream& out, const _tds__GetRelayOutputsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteProfiles(std::ostream& out, const _trt__GetProfilesResponse& /*answer*/,
                                    bool /*h265*/) {
  return out;
}
std::ostream& C2Json::WriteProfiles2(std::ostream& out, const _tr2__GetProfilesResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteVideoSourceConfigurations(
    std::ostream& out, const _trt__GetVideoSourceConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteVideoSourceConfigurations(
    std::ostream& out, const _tr2__GetVideoSourceConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteVideoEncoderConfigurations(
    std::ostream& out, const _trt__GetVideoEncoderConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteVideoEncoderOptions(
    std::ostream& out, const _trt__GetVideoEncoderConfigurationOptionsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteAudioSourceConfigurations(
    std::ostream& out, const _trt__GetAudioSourceConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteAudioEncoderConfigurations(
    std::ostream& out, const _trt__GetAudioEncoderConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteAudioEncoderOptions(
    std::ostream& out, const _trt__GetAudioEncoderConfigurationOptionsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteDeviceInformation(std::ostream& out,
                                             const _tds__GetDeviceInformationResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteNetworkInterfaces(std::ostream& out,
                                             const _tds__GetNetworkInterfacesResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteNTP(std::ostream& out, const _tds__GetNTPResponse& /*answer*/) { return out; }
std::ostream& C2Json::WriteScopes(std::ostream& out, const _tds__GetScopesResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteSystemDateAndTime(std::ostream& out,
                                             const _tds__GetSystemDateAndTimeResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteUsers(std::ostream& out, const _tds__GetUsersResponse& /*answer*/) { return out; }
std::ostream& C2Json::WriteStreamUri(std::ostream& out, const _trt__GetStreamUriResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteNetworkDefaultGateway(std::ostream& out,
                                                 const _tds__GetNetworkDefaultGatewayResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteDNS(std::ostream& out, const _tds__GetDNSResponse& /*answer*/) { return out; }
std::ostream& C2Json::WriteNetworkProtocols(std::ostream& out,
                                            const _tds__GetNetworkProtocolsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteMetadataConfigurations(std::ostream& out,
                                                  const _trt__GetMetadataConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WriteVideoAnalyticsConfigurations(
    std::ostream& out, const _trt__GetVideoAnalyticsConfigurationsResponse& /*answer*/) {
  return out;
}
std::ostream& C2Json::WritePTZConfigurations(std::ostream& out,
                                             const _tptz__GetConfigurationsResponse& /*answer*/) {
  return out;
}

}  // namespace quorix::ui::json
