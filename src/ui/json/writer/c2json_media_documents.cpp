// Documents of the media, media2, imaging and PTZ answers.
#include "soapH.h"
#include "ui/json/writer/c2json.h"
#include "ui/json/writer/json_members.h"

namespace quorix::ui::json {
namespace {

using members::Nested;

const std::string kSupported = "1";
const std::string kUnsupported = "0";

// Every entry in braces around its element writer's text, an absent one too.
template <typename Configuration, typename Element>
void ListOfElements(std::ostream& out, const std::vector<Configuration*>& configurations, Element element) {
  out << '[';
  const char* separator = "";
  for (const Configuration* configuration : configurations) {
    out << separator << '{';
    separator = ",";
    element(out, configuration);
    out << '}';
  }
  out << ']';
}

// `{"N":[{ELEMENT},…]}`, and `{"N":[]}` when the answer holds none.
template <typename Configuration, typename Element>
std::ostream& ElementDocument(std::ostream& out, std::string_view name,
                              const std::vector<Configuration*>& configurations, Element element) {
  out << '{';
  members::Name(out, name);
  ListOfElements(out, configurations, element);
  return out << '}';
}

// The same, but the bare `"N":"null"` when the answer holds none.
template <typename Configuration, typename Element>
std::ostream& ConfigurationList(std::ostream& out, std::string_view name,
                                const std::vector<Configuration*>& configurations, Element element) {
  if (configurations.empty()) return members::Name(out, name) << members::kAbsent;
  return ElementDocument(out, name, configurations, element);
}

std::ostream& VideoSources(std::ostream& out, const std::vector<tt__VideoSourceConfiguration*>& sources) {
  if (sources.empty()) return members::Name(out, "Configurations") << members::kAbsent;
  out << "{\"Configurations\":";
  members::List(out, sources, [&](const tt__VideoSourceConfiguration& source) {
    out << '{';
    Nested(out, "Bounds", source.Bounds, false, [&](const tt__IntRectangle& bounds) {
      C2Json::WriteIntField(out, {"height", bounds.height});
      C2Json::WriteIntField(out, {"width", bounds.width});
      C2Json::WriteIntField(out, {"x", bounds.x});
      C2Json::WriteIntField(out, {"y", bounds.y, kLastMember});
    });
    C2Json::WriteStringField(out, {"Name", source.Name});
    C2Json::WriteStringField(out, {"token", source.token});
    C2Json::WriteStringField(out, {"SourceToken", source.SourceToken});
    C2Json::WriteIntField(out, {"UseCount", source.UseCount, kLastMember});
    out << '}';
  });
  return out << '}';
}

}  // namespace

std::ostream& C2Json::WriteImagingOptions(std::ostream& out, const _timg__GetOptionsResponse& answer) {
  const tt__ImagingOptions20* options = answer.ImagingOptions;
  if (options == nullptr) return out;
  out << "{\"ImagingOptions\":{";
  WriteFloatRangeField(out, {"Brightness", options->Brightness});
  WriteFloatRangeField(out, {"ColorSaturation", options->ColorSaturation});
  WriteFloatRangeField(out, {"Contrast", options->Contrast});
  WriteFloatRangeField(out, {"Sharpness", options->Sharpness});
  Nested(out, "BacklightCompensation", options->BacklightCompensation, false,
         [&](const tt__BacklightCompensationOptions20& backlight) {
           WriteIntArrayField(out, JsonIntArrayField("Mode", backlight.Mode));
           WriteFloatRangeField(out, {"Level", backlight.Level, kLastMember});
         });
  Nested(out, "Exposure", options->Exposure, false, [&](const tt__ExposureOptions20& exposure) {
    WriteFloatRangeField(out, {"MinExposureTime", exposure.MinExposureTime});
    WriteFloatRangeField(out, {"MaxExposureTime", exposure.MaxExposureTime});
    WriteFloatRangeField(out, {"MinGain", exposure.MinGain});
    WriteFloatRangeField(out, {"MaxGain", exposure.MaxGain});
    WriteFloatRangeField(out, {"MinIris", exposure.MinIris});
    WriteFloatRangeField(out, {"MaxIris", exposure.MaxIris});
    WriteFloatRangeField(out, {"ExposureTime", exposure.ExposureTime});
    WriteFloatRangeField(out, {"Gain", exposure.Gain});
    WriteFloatRangeField(out, {"Iris", exposure.Iris});
    WriteIntArrayField(out, JsonIntArrayField("Mode", exposure.Mode));
    JsonIntArrayField priority("Priority", exposure.Priority);
    priority.last = kLastMember;
    WriteIntArrayField(out, priority);
  });
  Nested(out, "Focus", options->Focus, false, [&](const tt__FocusOptions20& focus) {
    WriteIntArrayField(out, JsonIntArrayField("AutoFocusModes", focus.AutoFocusModes));
    WriteFloatRangeField(out, {"DefaultSpeed", focus.DefaultSpeed});
    WriteFloatRangeField(out, {"FarLimit", focus.FarLimit});
    WriteFloatRangeField(out, {"NearLimit", focus.NearLimit, kLastMember});
  });
  WriteIntArrayField(out, JsonIntArrayField("IrCutFilterModes", options->IrCutFilterModes));
  Nested(out, "WhiteBalance", options->WhiteBalance, false, [&](const tt__WhiteBalanceOptions20& balance) {
    WriteIntArrayField(out, JsonIntArrayField("Mode", balance.Mode));
    WriteFloatRangeField(out, {"YbGain", balance.YbGain});
    WriteFloatRangeField(out, {"YrGain", balance.YrGain, kLastMember});
  });
  Nested(out, "WideDynamicRange", options->WideDynamicRange, kLastMember,
         [&](const tt__WideDynamicRangeOptions20& range) {
           WriteIntArrayField(out, JsonIntArrayField("Mode", range.Mode));
           WriteFloatRangeField(out, {"Level", range.Level, kLastMember});
         });
  return out << "}}";
}

std::ostream& C2Json::WriteImagingSettings(std::ostream& out,
                                           const _timg__GetImagingSettingsResponse& answer) {
  const tt__ImagingSettings20* settings = answer.ImagingSettings;
  if (settings == nullptr) return out;
  out << "{\"ImagingSettings\":{";
  WriteFloatField(out, {"Brightness", settings->Brightness});
  WriteFloatField(out, {"ColorSaturation", settings->ColorSaturation});
  WriteFloatField(out, {"Contrast", settings->Contrast});
  WriteFloatField(out, {"Sharpness", settings->Sharpness});
  WriteIntField(out, {"IrCutFilterMode", Code(settings->IrCutFilter)});
  Nested(out, "BacklightCompensation", settings->BacklightCompensation, false,
         [&](const tt__BacklightCompensation20& backlight) {
           WriteFloatField(out, {"Level", backlight.Level});
           WriteIntField(out, {"Mode", Code(backlight.Mode), kLastMember});
         });
  Nested(out, "Exposure", settings->Exposure, false, [&](const tt__Exposure20& exposure) {
    Nested(out, "Window", exposure.Window, false, [&](const tt__Rectangle& window) {
      WriteFloatField(out, {"bottom", window.bottom});
      WriteFloatField(out, {"left", window.left});
      WriteFloatField(out, {"right", window.right});
      WriteFloatField(out, {"top", window.top, kLastMember});
    });
    WriteFloatField(out, {"MinExposureTime", exposure.MinExposureTime});
    WriteFloatField(out, {"MaxExposureTime", exposure.MaxExposureTime});
    WriteFloatField(out, {"MinGain", exposure.MinGain});
    WriteFloatField(out, {"MaxGain", exposure.MaxGain});
    WriteFloatField(out, {"MinIris", exposure.MinIris});
    WriteFloatField(out, {"MaxIris", exposure.MaxIris});
    WriteFloatField(out, {"ExposureTime", exposure.ExposureTime});
    WriteFloatField(out, {"Gain", exposure.Gain});
    WriteFloatField(out, {"Iris", exposure.Iris});
    WriteIntField(out, {"Priority", Code(exposure.Priority)});
    WriteIntField(out, {"Mode", Code(exposure.Mode), kLastMember});
  });
  Nested(out, "Focus", settings->Focus, false, [&](const tt__FocusConfiguration20& focus) {
    WriteIntField(out, {"AutoFocusMode", Code(focus.AutoFocusMode)});
    WriteFloatField(out, {"DefaultSpeed", focus.DefaultSpeed});
    WriteFloatField(out, {"FarLimit", focus.FarLimit});
    WriteFloatField(out, {"NearLimit", focus.NearLimit, kLastMember});
  });
  Nested(out, "WhiteBalance", settings->WhiteBalance, false, [&](const tt__WhiteBalance20& balance) {
    WriteIntField(out, {"Mode", Code(balance.Mode)});
    WriteFloatField(out, {"CbGain", balance.CbGain});
    WriteFloatField(out, {"CrGain", balance.CrGain, kLastMember});
  });
  Nested(out, "WideDynamicRange", settings->WideDynamicRange, kLastMember,
         [&](const tt__WideDynamicRange20& range) {
           WriteIntField(out, {"Mode", Code(range.Mode)});
           WriteFloatField(out, {"Level", range.Level, kLastMember});
         });
  return out << "}}";
}

std::ostream& C2Json::WriteProfiles(std::ostream& out, const _trt__GetProfilesResponse& answer, bool h265) {
  if (answer.Profiles.empty()) return out;
  out << "{\"Profiles\":";
  members::List(out, answer.Profiles, [&](const tt__Profile& profile) {
    out << '{';
    WriteStringField(out, {"Name", profile.Name});
    WriteStringField(out, {"token", profile.token});
    WriteStringField(out, {"IsSupportH265", h265 ? kSupported : kUnsupported});
    WriteStringField(out, {"IsMedia2", kUnsupported});
    WriteVideoSourceConfiguration(out, profile.VideoSourceConfiguration) << ',';
    WriteAudioSourceConfiguration(out, profile.AudioSourceConfiguration) << ',';
    WriteVideoEncoderConfiguration(out, profile.VideoEncoderConfiguration) << ',';
    WriteAudioEncoderConfiguration(out, profile.AudioEncoderConfiguration) << ',';
    WriteVideoAnalyticsConfiguration(out, profile.VideoAnalyticsConfiguration) << ',';
    WritePTZConfiguration(out, profile.PTZConfiguration) << ',';
    WriteMetadataConfiguration(out, profile.MetadataConfiguration);
    out << '}';
  });
  return out << '}';
}

// A profile without its configuration set is written as one whose set is empty.
std::ostream& C2Json::WriteProfiles2(std::ostream& out, const _tr2__GetProfilesResponse& answer) {
  if (answer.Profiles.empty()) return out;
  const tr2__ConfigurationSet empty_set;
  constexpr bool kMedia2 = true;
  out << "{\"Profiles\":";
  members::List(out, answer.Profiles, [&](const tr2__MediaProfile& profile) {
    const tr2__ConfigurationSet& set =
        profile.Configurations != nullptr ? *profile.Configurations : empty_set;
    out << '{';
    WriteStringField(out, {"Name", profile.Name});
    WriteStringField(out, {"token", profile.token});
    WriteBoolField(out, {"IsMedia2", kMedia2});
    WriteVideoSourceConfiguration(out, set.VideoSource) << ',';
    WriteAudioSourceConfiguration(out, set.AudioSource) << ',';
    WriteVideoEncoder2Configuration(out, set.VideoEncoder) << ',';
    WriteAudioEncoder2Configuration(out, set.AudioEncoder) << ',';
    WritePTZConfiguration(out, set.PTZ) << ',';
    WriteMetadataConfiguration(out, set.Metadata);
    out << '}';
  });
  return out << '}';
}

std::ostream& C2Json::WriteVideoSourceConfigurations(
    std::ostream& out, const _trt__GetVideoSourceConfigurationsResponse& answer) {
  return VideoSources(out, answer.Configurations);
}

std::ostream& C2Json::WriteVideoSourceConfigurations(
    std::ostream& out, const _tr2__GetVideoSourceConfigurationsResponse& answer) {
  return VideoSources(out, answer.Configurations);
}

std::ostream& C2Json::WriteVideoEncoderConfigurations(
    std::ostream& out, const _trt__GetVideoEncoderConfigurationsResponse& answer) {
  return ConfigurationList(out, "Configurations", answer.Configurations, &WriteVideoEncoderConfiguration);
}

std::ostream& C2Json::WriteVideoEncoderOptions(
    std::ostream& out, const _trt__GetVideoEncoderConfigurationOptionsResponse& answer) {
  const tt__VideoEncoderConfigurationOptions* options = answer.Options;
  if (options == nullptr) return members::Name(out, "Options") << members::kAbsent;
  out << "{\"Options\":{";
  WriteIntRangeField(out, {"QualityRange", options->QualityRange});
  WriteJpegOptions(out, options->JPEG) << ',';
  WriteMpeg4Options(out, options->MPEG4) << ',';
  WriteH264Options(out, options->H264);
  out << ',';
  Nested(out, "Extension", options->Extension, kLastMember,
         [&](const tt__VideoEncoderOptionsExtension& extension) {
           WriteJpegOptions2(out, extension.JPEG) << ',';
           WriteMpeg4Options2(out, extension.MPEG4) << ',';
           WriteH264Options2(out, extension.H264);
         });
  return out << "}}";
}

std::ostream& C2Json::WriteAudioSourceConfigurations(
    std::ostream& out, const _trt__GetAudioSourceConfigurationsResponse& answer) {
  if (answer.Configurations.empty()) return members::Name(out, "Configurations") << members::kAbsent;
  out << "{\"Configurations\":";
  members::List(out, answer.Configurations, [&](const tt__AudioSourceConfiguration& source) {
    out << '{';
    WriteStringField(out, {"Name", source.Name});
    WriteStringField(out, {"token", source.token});
    WriteStringField(out, {"SourceToken", source.SourceToken});
    WriteIntField(out, {"UseCount", source.UseCount, kLastMember});
    out << '}';
  });
  return out << '}';
}

std::ostream& C2Json::WriteAudioEncoderConfigurations(
    std::ostream& out, const _trt__GetAudioEncoderConfigurationsResponse& answer) {
  return ConfigurationList(out, "Configurations", answer.Configurations, &WriteAudioEncoderConfiguration);
}

std::ostream& C2Json::WriteAudioEncoderOptions(
    std::ostream& out, const _trt__GetAudioEncoderConfigurationOptionsResponse& answer) {
  if (answer.Options == nullptr) return members::Name(out, "Options") << members::kAbsent;
  out << "{\"Options\":";
  members::List(out, answer.Options->Options, [&](const tt__AudioEncoderConfigurationOption& option) {
    out << '{';
    WriteIntField(out, {"Encoding", Code(option.Encoding)});
    WriteIntListField(out, {"BitrateList", option.BitrateList});
    WriteIntListField(out, {"SampleRateList", option.SampleRateList, kLastMember});
    out << '}';
  });
  return out << '}';
}

std::ostream& C2Json::WriteStreamUri(std::ostream& out, const _trt__GetStreamUriResponse& answer) {
  out << "{\"GetStreamUri\":{";
  Nested(out, "MediaUri", answer.MediaUri, kLastMember, [&](const tt__MediaUri& uri) {
    WriteStringField(out, {"Uri", uri.Uri});
    WriteBoolField(out, {"InvalidAfterConnect", uri.InvalidAfterConnect});
    WriteBoolField(out, {"InvalidAfterReboot", uri.InvalidAfterReboot});
    WriteInt64Field(out, {"Timeout", uri.Timeout, kLastMember});
  });
  return out << "}}";
}

std::ostream& C2Json::WriteMetadataConfigurations(std::ostream& out,
                                                  const _trt__GetMetadataConfigurationsResponse& answer) {
  return ElementDocument(out, "MetadataConfigurations", answer.Configurations, &WriteMetadataConfiguration);
}

std::ostream& C2Json::WriteVideoAnalyticsConfigurations(
    std::ostream& out, const _trt__GetVideoAnalyticsConfigurationsResponse& answer) {
  return ElementDocument(out, "VideoAnalyticsConfigurations", answer.Configurations,
                         &WriteVideoAnalyticsConfiguration);
}

std::ostream& C2Json::WritePTZConfigurations(std::ostream& out,
                                             const _tptz__GetConfigurationsResponse& answer) {
  return ElementDocument(out, "PTZGetConfigurations", answer.PTZConfiguration, &WritePTZConfiguration);
}

}  // namespace quorix::ui::json
