// The JSON text of ONVIF answers that both JSON channels send. It is written by hand, member by member,
// with the separators and absent forms that the channels' clients parse; no JSON library is involved.
// Every writer appends to the stream it is given and returns it. Numbers are formatted by the writer
// itself, so the text is the same whatever locale the host or the stream carries. Included only by sources
// that use the generated types.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

class tt__FloatRange;
class tt__IntRange;
class tt__IntItems;
class tt__PrefixedIPv4Address;
class tt__PrefixedIPv6Address;
class tt__NetworkHost;
class tt__IPAddress;
class tt__User;
class tt__NetworkProtocol;
class tt__DateTime;
class tt__VideoSourceConfiguration;
class tt__AudioSourceConfiguration;
class tt__VideoEncoderConfiguration;
class tt__VideoEncoder2Configuration;
class tt__AudioEncoderConfiguration;
class tt__AudioEncoder2Configuration;
class tt__VideoAnalyticsConfiguration;
class tt__PTZConfiguration;
class tt__MetadataConfiguration;
class tt__JpegOptions;
class tt__Mpeg4Options;
class tt__H264Options;
class tt__JpegOptions2;
class tt__Mpeg4Options2;
class tt__H264Options2;

namespace quorix::ui::json {

// An empty text stream whose numbers are written the same whatever locale the host has set.
std::ostringstream MakeAnswerStream();

// Marks the last member of an object: no separator is written after it.
inline constexpr bool kLastMember = true;

// One member: its name, its value or none when the answer lacks the element, and whether it is the last
// member of its object. Made on the stack right before the member is written; it only points at the value.
template <typename T>
struct JsonField {
  JsonField(std::string_view field_name, const T& field_value, bool is_last = false)
      : name(field_name), value(&field_value), last(is_last) {}
  JsonField(std::string_view field_name, const T* field_value, bool is_last = false)
      : name(field_name), value(field_value), last(is_last) {}
  JsonField(std::string_view field_name, const std::optional<T>& field_value, bool is_last = false)
      : name(field_name), value(field_value ? &*field_value : nullptr), last(is_last) {}

  std::string_view name;
  const T* value;
  bool last;
};

// An array of integers (enumerations as their positions in the schema's list), copied in when made.
struct JsonIntArrayField {
  template <typename Code>
  JsonIntArrayField(std::string_view field_name, const std::vector<Code>& codes) : name(field_name) {
    values.reserve(codes.size());
    for (const Code code : codes) values.push_back(static_cast<int>(code));
  }

  std::string_view name;
  std::vector<int> values;
  bool last = false;
};

// The position of an enumeration's value in its schema list; an absent one stays absent.
template <typename Enum>
requires std::is_enum_v<Enum>
int Code(Enum value) { return static_cast<int>(value); }
template <typename Enum>
requires std::is_enum_v<Enum> std::optional<int> Code(const Enum* value) {
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

class C2Json {
 public:
  virtual ~C2Json() = default;

  // Members: `"N":value` and then ", " unless the member is the last. An absent value is `"N":"null"`.
  // Texts lose their double quotes and have backslashes and control characters escaped; a float that is
  // not a finite number is written as absent.
  static std::ostream& WriteStringField(std::ostream& out, const JsonField<std::string>& field);
  static std::ostream& WriteIntField(std::ostream& out, const JsonField<int>& field);
  static std::ostream& WriteInt64Field(std::ostream& out, const JsonField<std::int64_t>& field);
  static std::ostream& WriteFloatField(std::ostream& out, const JsonField<float>& field);
  static std::ostream& WriteBoolField(std::ostream& out, const JsonField<bool>& field);
  static std::ostream& WriteFloatRangeField(std::ostream& out, const JsonField<tt__FloatRange>& field);
  static std::ostream& WriteIntRangeField(std::ostream& out, const JsonField<tt__IntRange>& field);
  static std::ostream& WriteIntArrayField(std::ostream& out, const JsonIntArrayField& field);
  static std::ostream& WriteIntListField(std::ostream& out, const JsonField<tt__IntItems>& field);
  static std::ostream& WritePrefixedIPv4AddressField(std::ostream& out,
                                                     const JsonField<tt__PrefixedIPv4Address>& field);
  static std::ostream& WriteDateTimeField(std::ostream& out, const JsonField<tt__DateTime>& field);

  // Small records without a name of their own, for list entries and nested members.
  static std::ostream& WritePrefixedIPv4Address(std::ostream& out, const tt__PrefixedIPv4Address& address);
  static std::ostream& WritePrefixedIPv6Address(std::ostream& out, const tt__PrefixedIPv6Address& address);
  static std::ostream& WriteNetworkHost(std::ostream& out, const tt__NetworkHost& host);
  static std::ostream& WriteIPAddress(std::ostream& out, const tt__IPAddress& address);
  static std::ostream& WriteUser(std::ostream& out, const tt__User& user);
  static std::ostream& WriteNetworkProtocol(std::ostream& out, const tt__NetworkProtocol& protocol);
  static std::ostream& WriteDateTime(std::ostream& out, const tt__DateTime& date_time);

  // Configuration elements, each with its own member name; null writes the element's absent form.
  static std::ostream& WriteVideoSourceConfiguration(std::ostream& out,
                                                     const tt__VideoSourceConfiguration* configuration);
  static std::ostream& WriteAudioSourceConfiguration(std::ostream& out,
                                                     const tt__AudioSourceConfiguration* configuration);
  static std::ostream& WriteVideoEncoderConfiguration(std::ostream& out,
                                                      const tt__VideoEncoderConfiguration* configuration);
  static std::ostream& WriteVideoEncoder2Configuration(std::ostream& out,
                                                       const tt__VideoEncoder2Configuration* configuration);
  static std::ostream& WriteAudioEncoderConfiguration(std::ostream& out,
                                                      const tt__AudioEncoderConfiguration* configuration);
  static std::ostream& WriteAudioEncoder2Configuration(std::ostream& out,
                                                       const tt__AudioEncoder2Configuration* configuration);
  static std::ostream& WriteVideoAnalyticsConfiguration(std::ostream& out,
                                                        const tt__VideoAnalyticsConfiguration* configuration);
  static std::ostream& WritePTZConfiguration(std::ostream& out, const tt__PTZConfiguration* configuration);
  static std::ostream& WriteMetadataConfiguration(std::ostream& out,
                                                  const tt__MetadataConfiguration* configuration);

  // Encoder option elements: the first three inside the options, the last three inside its extension.
  static std::ostream& WriteJpegOptions(std::ostream& out, const tt__JpegOptions* options);
  static std::ostream& WriteMpeg4Options(std::ostream& out, const tt__Mpeg4Options* options);
  static std::ostream& WriteH264Options(std::ostream& out, const tt__H264Options* options);
  static std::ostream& WriteJpegOptions2(std::ostream& out, const tt__JpegOptions2* options);
  static std::ostream& WriteMpeg4Options2(std::ostream& out, const tt__Mpeg4Options2* options);
  static std::ostream& WriteH264Options2(std::ostream& out, const tt__H264Options2* options);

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
