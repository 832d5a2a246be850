// The configuration and encoder-option elements that several documents share, each under its own member
// name, with the sub-objects (multicast, resolution, analytics parameters) that they hold.
#include <optional>

#include "soapH.h"
#include "ui/json/writer/c2json.h"
#include "ui/json/writer/json_members.h"

namespace quorix::ui::json {
namespace {

using members::kAbsent;
using members::Name;
using members::Nested;

std::optional<std::int64_t> Millis(const LONG64* duration) {
  return duration != nullptr ? std::optional<std::int64_t>(*duration) : std::nullopt;
}

void Address(std::ostream& out, const tt__IPAddress* address) {
  Nested(out, "Address", address, kLastMember, [&](const tt__IPAddress& present) {
    C2Json::WriteIntField(out, {"Type", Code(present.Type)});
    C2Json::WriteStringField(out, {"IPv4Address", present.IPv4Address});
    C2Json::WriteStringField(out, {"IPv6Address", present.IPv6Address, kLastMember});
  });
}

// Always the last member of its configuration.
void Multicast(std::ostream& out, const tt__MulticastConfiguration* multicast) {
  Nested(out, "Multicast", multicast, kLastMember, [&](const tt__MulticastConfiguration& present) {
    C2Json::WriteIntField(out, {"Port", present.Port});
    C2Json::WriteIntField(out, {"TTL", present.TTL});
    C2Json::WriteBoolField(out, {"AutoStart", present.AutoStart});
    Address(out, present.Address);
  });
}

// Media and media2 resolutions differ only in their type.
template <typename Resolution>
void ResolutionOf(std::ostream& out, const Resolution* resolution) {
  Nested(out, "Resolution", resolution, false, [&](const Resolution& present) {
    C2Json::WriteIntField(out, {"Width", present.Width});
    C2Json::WriteIntField(out, {"Height", present.Height, kLastMember});
  });
}

// Always the last member of its option element; an empty list is written as absent.
void Resolutions(std::ostream& out, const std::vector<tt__VideoResolution*>& resolutions) {
  Name(out, "ResolutionsAvailable");
  if (resolutions.empty()) {
    out << kAbsent;
    return;
  }
  members::List(out, resolutions, [&](const tt__VideoResolution& resolution) {
    out << '{';
    C2Json::WriteIntField(out, {"Height", resolution.Height});
    C2Json::WriteIntField(out, {"Width", resolution.Width, kLastMember});
    out << '}';
  });
}

// The counts of both item lists, then the first item of each only, as the clients expect.
void Parameters(std::ostream& out, const tt__ItemList* parameters) {
  Nested(out, "Parameters", parameters, kLastMember, [&](const tt__ItemList& items) {
    C2Json::WriteIntField(out, {"__sizeSimpleItem", static_cast<int>(items.SimpleItem.size())});
    C2Json::WriteIntField(out, {"__sizeElementItem", static_cast<int>(items.ElementItem.size())});
    const auto* simple = items.SimpleItem.empty() ? nullptr : &items.SimpleItem.front();
    Nested(out, "SimpleItem", simple, false, [&](const _tt__ItemList_SimpleItem& item) {
      C2Json::WriteStringField(out, {"Name", item.Name});
      C2Json::WriteStringField(out, {"Value", item.Value, kLastMember});
    });
    // An element item holds an XML element: its text stands as the value.
    const auto* element = items.ElementItem.empty() ? nullptr : &items.ElementItem.front();
    Nested(out, "ElementItem", element, kLastMember, [&](const _tt__ItemList_ElementItem& item) {
      C2Json::WriteStringField(out, {"Name", item.Name});
      const std::optional<std::string> value =
          item.__any != nullptr ? std::optional<std::string>(item.__any) : std::nullopt;
      C2Json::WriteStringField(out, {"Value", value, kLastMember});
    });
  });
}

// A module or a rule: every entry repeats the member name, as the clients read it.
void Configs(std::ostream& out, std::string_view name, const std::vector<tt__Config*>& configs) {
  const char* separator = "";
  for (const tt__Config* config : configs) {
    out << separator;
    separator = ",";
    Nested(out, name, config, kLastMember, [&](const tt__Config& present) {
      C2Json::WriteStringField(out, {"Name", present.Name});
      C2Json::WriteStringField(out, {"Type", present.Type});
      Parameters(out, present.Parameters);
    });
  }
}

// The option elements of both forms: the extension's adds a bit-rate range before the frame rates.
using BitrateMember = std::optional<const tt__IntRange*>;

void JpegBody(std::ostream& out, const tt__JpegOptions& options, BitrateMember bitrate) {
  C2Json::WriteIntRangeField(out, {"EncodingIntervalRange", options.EncodingIntervalRange});
  if (bitrate) C2Json::WriteIntRangeField(out, {"BitrateRange", *bitrate});
  C2Json::WriteIntRangeField(out, {"FrameRateRange", options.FrameRateRange});
  Resolutions(out, options.ResolutionsAvailable);
}

template <typename Options, typename Profiles>
void CodecBody(std::ostream& out, const Options& options, std::string_view profiles_name,
               const Profiles& profiles, BitrateMember bitrate) {
  C2Json::WriteIntArrayField(out, JsonIntArrayField(profiles_name, profiles));
  C2Json::WriteIntRangeField(out, {"EncodingIntervalRange", options.EncodingIntervalRange});
  C2Json::WriteIntRangeField(out, {"GovLengthRange", options.GovLengthRange});
  if (bitrate) C2Json::WriteIntRangeField(out, {"BitrateRange", *bitrate});
  C2Json::WriteIntRangeField(out, {"FrameRateRange", options.FrameRateRange});
  Resolutions(out, options.ResolutionsAvailable);
}

}  // namespace

std::ostream& C2Json::WriteVideoSourceConfiguration(std::ostream& out,
                                                    const tt__VideoSourceConfiguration* configuration) {
  Nested(out, "VideoSourceConfiguration", configuration, kLastMember,
         [&](const tt__VideoSourceConfiguration& source) {
           Nested(out, "Bounds", source.Bounds, false, [&](const tt__IntRectangle& bounds) {
             WriteIntField(out, {"x", bounds.x});
             WriteIntField(out, {"y", bounds.y});
             WriteIntField(out, {"width", bounds.width});
             WriteIntField(out, {"height", bounds.height, kLastMember});
           });
           WriteStringField(out, {"Name", source.Name});
           WriteStringField(out, {"SourceToken", source.SourceToken});
           WriteStringField(out, {"token", source.token});
           WriteIntField(out, {"UseCount", source.UseCount, kLastMember});
         });
  return out;
}

std::ostream& C2Json::WriteAudioSourceConfiguration(std::ostream& out,
                                                    const tt__AudioSourceConfiguration* configuration) {
  Nested(out, "AudioSourceConfiguration", configuration, kLastMember,
         [&](const tt__AudioSourceConfiguration& source) {
           WriteStringField(out, {"Name", source.Name});
           WriteStringField(out, {"SourceToken", source.SourceToken});
           WriteStringField(out, {"token", source.token});
           WriteIntField(out, {"UseCount", source.UseCount, kLastMember});
         });
  return out;
}

std::ostream& C2Json::WriteVideoEncoderConfiguration(std::ostream& out,
                                                     const tt__VideoEncoderConfiguration* configuration) {
  Nested(out, "VideoEncoderConfiguration", configuration, kLastMember,
         [&](const tt__VideoEncoderConfiguration& encoder) {
           WriteStringField(out, {"Name", encoder.Name});
           WriteStringField(out, {"token", encoder.token});
           WriteInt64Field(out, {"SessionTimeout", encoder.SessionTimeout});
           WriteIntField(out, {"UseCount", encoder.UseCount});
           WriteIntField(out, {"Encoding", Code(encoder.Encoding)});
           WriteFloatField(out, {"Quality", encoder.Quality});
           ResolutionOf(out, encoder.Resolution);
           Nested(out, "RateControl", encoder.RateControl, false, [&](const tt__VideoRateControl& rate) {
             WriteIntField(out, {"FrameRateLimit", rate.FrameRateLimit});
             WriteIntField(out, {"EncodingInterval", rate.EncodingInterval});
             WriteIntField(out, {"BitrateLimit", rate.BitrateLimit, kLastMember});
           });
           Nested(out, "MPEG4", encoder.MPEG4, false, [&](const tt__Mpeg4Configuration& mpeg4) {
             WriteIntField(out, {"GovLength", mpeg4.GovLength});
             WriteIntField(out, {"Mpeg4Profile", Code(mpeg4.Mpeg4Profile), kLastMember});
           });
           Nested(out, "H264", encoder.H264, false, [&](const tt__H264Configuration& h264) {
             WriteIntField(out, {"GovLength", h264.GovLength});
             WriteIntField(out, {"H264Profile", Code(h264.H264Profile), kLastMember});
           });
           Multicast(out, encoder.Multicast);
         });
  return out;
}

std::ostream& C2Json::WriteVideoEncoder2Configuration(std::ostream& out,
                                                      const tt__VideoEncoder2Configuration* configuration) {
  Nested(out, "VideoEncoderConfiguration", configuration, kLastMember,
         [&](const tt__VideoEncoder2Configuration& encoder) {
           WriteStringField(out, {"Name", encoder.Name});
           WriteStringField(out, {"token", encoder.token});
           WriteIntField(out, {"UseCount", encoder.UseCount});
           WriteStringField(out, {"Encoding", encoder.Encoding});
           WriteFloatField(out, {"Quality", encoder.Quality});
           ResolutionOf(out, encoder.Resolution);
           Nested(out, "RateControl", encoder.RateControl, false, [&](const tt__VideoRateControl2& rate) {
             WriteFloatField(out, {"FrameRateLimit", rate.FrameRateLimit});
             WriteBoolField(out, {"ConstantBitRate", rate.ConstantBitRate});
             WriteIntField(out, {"BitrateLimit", rate.BitrateLimit, kLastMember});
           });
           // Media2 keeps the codec's settings as attributes of the configuration itself.
           out << "\"CODEC\":{";
           WriteIntField(out, {"GovLength", encoder.GovLength});
           WriteStringField(out, {"Profile", encoder.Profile, kLastMember});
           out << "},";
           Multicast(out, encoder.Multicast);
         });
  return out;
}

std::ostream& C2Json::WriteAudioEncoderConfiguration(std::ostream& out,
                                                     const tt__AudioEncoderConfiguration* configuration) {
  Nested(out, "AudioEncoderConfiguration", configuration, kLastMember,
         [&](const tt__AudioEncoderConfiguration& encoder) {
           WriteStringField(out, {"Name", encoder.Name});
           WriteStringField(out, {"token", encoder.token});
           WriteInt64Field(out, {"SessionTimeout", encoder.SessionTimeout});
           WriteIntField(out, {"UseCount", encoder.UseCount});
           WriteIntField(out, {"Bitrate", encoder.Bitrate});
           WriteIntField(out, {"SampleRate", encoder.SampleRate});
           WriteIntField(out, {"Encoding", Code(encoder.Encoding)});
           Multicast(out, encoder.Multicast);
         });
  return out;
}

std::ostream& C2Json::WriteAudioEncoder2Configuration(std::ostream& out,
                                                      const tt__AudioEncoder2Configuration* configuration) {
  Nested(out, "AudioEncoderConfiguration", configuration, kLastMember,
         [&](const tt__AudioEncoder2Configuration& encoder) {
           WriteStringField(out, {"Name", encoder.Name});
           WriteStringField(out, {"token", encoder.token});
           WriteIntField(out, {"UseCount", encoder.UseCount});
           WriteIntField(out, {"Bitrate", encoder.Bitrate});
           WriteIntField(out, {"SampleRate", encoder.SampleRate});
           WriteStringField(out, {"Encoding", encoder.Encoding});
           Multicast(out, encoder.Multicast);
         });
  return out;
}

// The literals around the engines are the clients' own, the comma before a brace included.
std::ostream& C2Json::WriteVideoAnalyticsConfiguration(std::ostream& out,
                                                       const tt__VideoAnalyticsConfiguration* configuration) {
  Nested(out, "VideoAnalyticsConfiguration", configuration, kLastMember,
         [&](const tt__VideoAnalyticsConfiguration& analytics) {
           WriteStringField(out, {"Name", analytics.Name});
           WriteStringField(out, {"token", analytics.token});
           WriteIntField(out, {"UseCount", analytics.UseCount});
           const tt__AnalyticsEngineConfiguration* engine = analytics.AnalyticsEngineConfiguration;
           if (engine == nullptr) {
             out << "\"AnalyticsEngineConfiguration\":\"null\",";
           } else if (engine->AnalyticsModule.empty()) {
             out << "\"AnalyticsEngineConfiguration\":{\"AnalyticsModule\":\"null\",},";
           } else {
             out << "\"AnalyticsEngineConfiguration\":{";
             Configs(out, "AnalyticsModule", engine->AnalyticsModule);
             out << "},";
           }
           const tt__RuleEngineConfiguration* rules = analytics.RuleEngineConfiguration;
           if (rules == nullptr) {
             out << "\"RuleEngineConfiguration\":\"null\"";
           } else if (rules->Rule.empty()) {
             out << "\"RuleEngineConfiguration\":{\"Rule\":\"null\"}";
           } else {
             out << "\"RuleEngineConfiguration\":{";
             Configs(out, "Rule", rules->Rule);
             out << '}';
           }
         });
  return out;
}

// The zoom space has one range, written under the name of the second.
std::ostream& C2Json::WritePTZConfiguration(std::ostream& out, const tt__PTZConfiguration* configuration) {
  Nested(out, "PTZConfiguration", configuration, kLastMember, [&](const tt__PTZConfiguration& ptz) {
    WriteIntField(out, {"UseCount", ptz.UseCount});
    WriteStringField(out, {"Name", ptz.Name});
    WriteStringField(out, {"token", ptz.token});
    WriteStringField(out, {"NodeToken", ptz.NodeToken});
    WriteStringField(out, {"DefaultAbsolutePantTiltPositionSpace", ptz.DefaultAbsolutePantTiltPositionSpace});
    WriteStringField(out, {"DefaultAbsoluteZoomPositionSpace", ptz.DefaultAbsoluteZoomPositionSpace});
    WriteStringField(out,
                     {"DefaultRelativePanTiltTranslationSpace", ptz.DefaultRelativePanTiltTranslationSpace});
    WriteStringField(out, {"DefaultRelativeZoomTranslationSpace", ptz.DefaultRelativeZoomTranslationSpace});
    WriteStringField(out,
                     {"DefaultContinuousPanTiltVelocitySpace", ptz.DefaultContinuousPanTiltVelocitySpace});
    WriteStringField(out, {"DefaultContinuousZoomVelocitySpace", ptz.DefaultContinuousZoomVelocitySpace});
    WriteInt64Field(out, {"DefaultPTZTimeout", Millis(ptz.DefaultPTZTimeout)});
    Nested(out, "DefaultPTZSpeed", ptz.DefaultPTZSpeed, false, [&](const tt__PTZSpeed& speed) {
      Nested(out, "PanTilt", speed.PanTilt, kLastMember, [&](const tt__Vector2D& pan_tilt) {
        WriteStringField(out, {"space", pan_tilt.space});
        WriteFloatField(out, {"x", pan_tilt.x});
        WriteFloatField(out, {"y", pan_tilt.y, kLastMember});
      });
    });
    Nested(out, "PanTiltLimits", ptz.PanTiltLimits, false, [&](const tt__PanTiltLimits& limits) {
      Nested(out, "Range", limits.Range, kLastMember, [&](const tt__Space2DDescription& range) {
        WriteStringField(out, {"URI", range.URI});
        WriteFloatRangeField(out, {"XRange", range.XRange});
        WriteFloatRangeField(out, {"YRange", range.YRange, kLastMember});
      });
    });
    Nested(out, "ZoomLimits", ptz.ZoomLimits, kLastMember, [&](const tt__ZoomLimits& limits) {
      Nested(out, "Range", limits.Range, kLastMember, [&](const tt__Space1DDescription& range) {
        WriteStringField(out, {"URI", range.URI});
        WriteFloatRangeField(out, {"YRange", range.XRange, kLastMember});
      });
    });
  });
  return out;
}

std::ostream& C2Json::WriteMetadataConfiguration(std::ostream& out,
                                                 const tt__MetadataConfiguration* configuration) {
  Nested(out, "MetadataConfiguration", configuration, kLastMember,
         [&](const tt__MetadataConfiguration& metadata) {
           WriteIntField(out, {"UseCount", metadata.UseCount});
           WriteBoolField(out, {"Analytics", metadata.Analytics});
           WriteStringField(out, {"Name", metadata.Name});
           WriteStringField(out, {"token", metadata.token});
           WriteInt64Field(out, {"SessionTimeout", metadata.SessionTimeout});
           Multicast(out, metadata.Multicast);
         });
  return out;
}

std::ostream& C2Json::WriteJpegOptions(std::ostream& out, const tt__JpegOptions* options) {
  Nested(out, "JPEG", options, kLastMember,
         [&](const tt__JpegOptions& jpeg) { JpegBody(out, jpeg, std::nullopt); });
  return out;
}

std::ostream& C2Json::WriteMpeg4Options(std::ostream& out, const tt__Mpeg4Options* options) {
  Nested(out, "MPEG4", options, kLastMember, [&](const tt__Mpeg4Options& mpeg4) {
    CodecBody(out, mpeg4, "Mpeg4ProfilesSupported", mpeg4.Mpeg4ProfilesSupported, std::nullopt);
  });
  return out;
}

std::ostream& C2Json::WriteH264Options(std::ostream& out, const tt__H264Options* options) {
  Nested(out, "H264", options, kLastMember, [&](const tt__H264Options& h264) {
    CodecBody(out, h264, "H264ProfilesSupported", h264.H264ProfilesSupported, std::nullopt);
  });
  return out;
}

std::ostream& C2Json::WriteJpegOptions2(std::ostream& out, const tt__JpegOptions2* options) {
  Nested(out, "JPEG", options, kLastMember,
         [&](const tt__JpegOptions2& jpeg) { JpegBody(out, jpeg, jpeg.BitrateRange); });
  return out;
}

std::ostream& C2Json::WriteMpeg4Options2(std::ostream& out, const tt__Mpeg4Options2* options) {
  Nested(out, "MPEG4", options, kLastMember, [&](const tt__Mpeg4Options2& mpeg4) {
    CodecBody(out, mpeg4, "Mpeg4ProfilesSupported", mpeg4.Mpeg4ProfilesSupported, mpeg4.BitrateRange);
  });
  return out;
}

std::ostream& C2Json::WriteH264Options2(std::ostream& out, const tt__H264Options2* options) {
  Nested(out, "H264", options, kLastMember, [&](const tt__H264Options2& h264) {
    CodecBody(out, h264, "H264ProfilesSupported", h264.H264ProfilesSupported, h264.BitrateRange);
  });
  return out;
}

}  // namespace quorix::ui::json
