// The JSON text of ONVIF answers that both JSON channels send. It is written by hand, member by member,
// with the separators and absent forms that the channels' clients parse; no JSON library is involved.
// Every writer appends to the stream it is given and returns it. Included only by sources that use the
// generated types.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

class _timg__GetOptionsResponse;
class _timg__GetImagingSettingsResponse;
class _tds__GetRelayOutputsResponse;
class _trt__GetProfilesResponse;
class _tr2__GetProfilesResponse;
class _trt__GetVideoSourceConfigurationsResponse;
class _tr2__GetVideoSourceConfigurationsResponse;
class _trt__GetVideoEncoderConfigurationsResponse;
class _trt__GetVideoEncoderConfigurationOptionsResponse;
class _trt__GetAudioSourceConfigurationsResponse;
class _trt__GetAudioEncoderConfigurationsResponse;
class _trt__GetAudioEncoderConfigurationOptionsResponse;
class _tds__GetDeviceInformationResponse;
class _tds__GetNetworkInterfacesResponse;
class _tds__GetNTPResponse;
class _tds__GetScopesResponse;
class _tds__GetSystemDateAndTimeResponse;
class _tds__GetUsersResponse;
class _trt__GetStreamUriResponse;
class _tds__GetNetworkDefaultGatewayResponse;
class _tds__GetDNSResponse;
class _tds__GetNetworkProtocolsResponse;
class _trt__GetMetadataConfigurationsResponse;
class _trt__GetVideoAnalyticsConfigurationsResponse;
class _tptz__GetConfigurationsResponse;

namespace quorix::ui::json {

// An empty text stream whose numbers are written the same whatever locale the host has set.
std::ostringstream MakeAnswerStream();

class C2Json {
 public:
  // Documents, one per ONVIF answer. An answer without its entries writes the text that its clients know
  // for that case, which for some documents is nothing at all.
  static std::ostream& WriteImagingOptions(std::ostream& out, const _timg__GetOptionsResponse& answer);
  static std::ostream& WriteImagingSettings(std::ostream& out,
                                            const _timg__GetImagingSettingsResponse& answer);
  static std::ostream& WriteRelayOutputs(std::ostream& out, const _tds__GetRelayOutputsResponse& answer);
  static std::ostream& WriteProfiles(std::ostream& out, const _trt__GetProfilesResponse& answer, bool h265);
  static std::ostream& WriteProfiles2(std::ostream& out, const _tr2__GetProfilesResponse& answer);
  static std::ostream& WriteVideoSourceConfigurations(
      std::ostream& out, const _trt__GetVideoSourceConfigurationsResponse& answer);
  static std::ostream& WriteVideoSourceConfigurations(
      std::ostream& out, const _tr2__GetVideoSourceConfigurationsResponse& answer);
  static std::ostream& WriteVideoEncoderConfigurations(
      std::ostream& out, const _trt__GetVideoEncoderConfigurationsResponse& answer);
  static std::ostream& WriteVideoEncoderOptions(
      std::ostream& out, const _trt__GetVideoEncoderConfigurationOptionsResponse& answer);
  static std::ostream& WriteAudioSourceConfigurations(
      std::ostream& out, const _trt__GetAudioSourceConfigurationsResponse& answer);
  static std::ostream& WriteAudioEncoderConfigurations(
      std::ostream& out, const _trt__GetAudioEncoderConfigurationsResponse& answer);
  static std::ostream& WriteAudioEncoderOptions(
      std::ostream& out, const _trt__GetAudioEncoderConfigurationOptionsResponse& answer);
  static std::ostream& WriteDeviceInformation(std::ostream& out,
                                              const _tds__GetDeviceInformationResponse& answer);
  static std::ostream& WriteNetworkInterfaces(std::ostream& out,
                                              const _tds__GetNetworkInterfacesResponse& answer);
  static std::ostream& WriteNTP(std::ostream& out, const _tds__GetNTPResponse& answer);
  static std::ostream& WriteScopes(std::ostream& out, const _tds__GetScopesResponse& answer);
  static std::ostream& WriteSystemDateAndTime(std::ostream& out,
                                              const _tds__GetSystemDateAndTimeResponse& answer);
  static std::ostream& WriteUsers(std::ostream& out, const _tds__GetUsersResponse& answer);
  static std::ostream& WriteStreamUri(std::ostream& out, const _trt__GetStreamUriResponse& answer);
  static std::ostream& WriteNetworkDefaultGateway(std::ostream& out,
                                                  const _tds__GetNetworkDefaultGatewayResponse& answer);
  static std::ostream& WriteDNS(std::ostream& out, const _tds__GetDNSResponse& answer);
  static std::ostream& WriteNetworkProtocols(std::ostream& out,
                                             const _tds__GetNetworkProtocolsResponse& answer);
  static std::ostream& WriteMetadataConfigurations(std::ostream& out,
                                                   const _trt__GetMetadataConfigurationsResponse& answer);
  static std::ostream& WriteVideoAnalyticsConfigurations(
      std::ostream& out, const _trt__GetVideoAnalyticsConfigurationsResponse& answer);
  static std::ostream& WritePTZConfigurations(std::ostream& out,
                                              const _tptz__GetConfigurationsResponse& answer);
};

}  // namespace quorix::ui::json
