#include "camera/questions/encoder_commands.h"

#include "camera/questions/question.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPlusBindingProxy.h"

namespace quorix::camera {
namespace {

tt__VideoEncoding MediaEncodingOf(const std::string& word) {
  if (word == "H264") return tt__VideoEncoding::H264;
  if (word == "MPEG4") return tt__VideoEncoding::MPEG4;
  return tt__VideoEncoding::JPEG;
}

tt__H264Profile H264ProfileOf(const std::string& word) {
  if (word == "Main") return tt__H264Profile::Main;
  if (word == "Extended") return tt__H264Profile::Extended;
  if (word == "High") return tt__H264Profile::High;
  return tt__H264Profile::Baseline;
}

tt__Mpeg4Profile Mpeg4ProfileOf(const std::string& word) {
  return word == "ASP" ? tt__Mpeg4Profile::ASP : tt__Mpeg4Profile::SP;
}

// A multicast configuration as the camera gave it, owned beside the request for its time.
struct MulticastParts {
  tt__MulticastConfiguration multicast;
  tt__IPAddress address;
  std::string address_text;
};

tt__MulticastConfiguration* FillMulticast(const MulticastModel& camera, MulticastParts& parts) {
  parts.address.Type = camera.ipv6 ? tt__IPType::IPv6 : tt__IPType::IPv4;
  parts.address_text = camera.address.value_or(camera.ipv6 ? "::" : "0.0.0.0");
  if (camera.ipv6) {
    parts.address.IPv6Address = &parts.address_text;
  } else {
    parts.address.IPv4Address = &parts.address_text;
  }
  parts.multicast.Address = &parts.address;
  parts.multicast.Port = camera.port;
  parts.multicast.TTL = camera.ttl;
  parts.multicast.AutoStart = camera.auto_start;
  return &parts.multicast;
}

// What the configurations of both services carry alike; `resolution` is owned beside the configuration.
template <class Write, class Configuration, class Size>
void FillCommon(const Write& write, Configuration& configuration, Size& resolution) {
  configuration.token = write.token;
  configuration.Name = write.name;
  configuration.UseCount = write.use_count;
  resolution.Width = write.resolution.width;
  resolution.Height = write.resolution.height;
  configuration.Resolution = &resolution;
  configuration.Quality = write.quality;
}

// The parts of a Media2 configuration, owned beside it for the time of one request.
struct Media2Parts {
  tt__VideoResolution2 resolution;
  tt__VideoRateControl2 rate;
  bool constant = false;
  int gov_length = 0;
  std::string profile;
  MulticastParts multicast;
};

void FillMedia2Configuration(const Media2EncoderWrite& write, Media2Parts& parts,
                             tt__VideoEncoder2Configuration& configuration) {
  FillCommon(write, configuration, parts.resolution);
  configuration.Encoding = write.encoding;
  if (write.multicast) configuration.Multicast = FillMulticast(*write.multicast, parts.multicast);
  if (write.rate_control) {
    parts.rate.FrameRateLimit = write.rate_control->frame_rate_limit;
    parts.rate.BitrateLimit = write.rate_control->bitrate_limit;
    if (write.rate_control->constant_bit_rate) {
      parts.constant = *write.rate_control->constant_bit_rate;
      parts.rate.ConstantBitRate = &parts.constant;
    }
    configuration.RateControl = &parts.rate;
  }
  parts.gov_length = write.gov_length;
  configuration.GovLength = &parts.gov_length;
  if (write.profile) {
    parts.profile = *write.profile;
    configuration.Profile = &parts.profile;
  }
}

// The parts of a Media configuration, owned beside it for the time of one request.
struct MediaParts {
  tt__VideoResolution resolution;
  tt__VideoRateControl rate;
  tt__H264Configuration h264;
  tt__Mpeg4Configuration mpeg4;
  MulticastParts multicast;
};

void FillMediaConfiguration(const MediaEncoderWrite& write, MediaParts& parts,
                            tt__VideoEncoderConfiguration& configuration) {
  FillCommon(write, configuration, parts.resolution);
  configuration.Encoding = MediaEncodingOf(write.encoding);
  if (write.rate_control) {
    parts.rate.FrameRateLimit = write.rate_control->frame_rate_limit;
    parts.rate.EncodingInterval = write.rate_control->encoding_interval;
    parts.rate.BitrateLimit = write.rate_control->bitrate_limit;
    configuration.RateControl = &parts.rate;
  }
  if (write.h264) {
    parts.h264.GovLength = write.h264->gov_length;
    parts.h264.H264Profile = H264ProfileOf(write.h264->profile);
    configuration.H264 = &parts.h264;
  }
  if (write.mpeg4) {
    parts.mpeg4.GovLength = write.mpeg4->gov_length;
    parts.mpeg4.Mpeg4Profile = Mpeg4ProfileOf(write.mpeg4->profile);
    configuration.MPEG4 = &parts.mpeg4;
  }
  configuration.Multicast = FillMulticast(write.multicast.value_or(MulticastModel{}), parts.multicast);
  configuration.SessionTimeout = write.session_timeout_ms;
}

}  // namespace

onvif::SoapOutcome SetVideoEncoderConfiguration(CameraLink& link, const Media2EncoderWrite& write,
                                                const AskOptions& options) {
  Media2Parts parts;
  tt__VideoEncoder2Configuration configuration;
  FillMedia2Configuration(write, parts, configuration);
  _tr2__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  return SendCommand(link, link.Addresses().media2, options,
                     &Media2BindingProxy::SetVideoEncoderConfiguration, request);
}

onvif::SoapOutcome SetVideoEncoderConfiguration(CameraLink& link, const MediaEncoderWrite& write,
                                                const AskOptions& options) {
  MediaParts parts;
  tt__VideoEncoderConfiguration configuration;
  FillMediaConfiguration(write, parts, configuration);
  _trt__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  request.ForcePersistence = true;
  return SendCommand(link, link.Addresses().media, options, &MediaBindingProxy::SetVideoEncoderConfiguration,
                     request);
}

onvif::SoapOutcome SetPlusVideoEncoderConfiguration(CameraLink& link, const PlusEncoderWrite& write,
                                                    const AskOptions& options) {
  tplt__VideoEncoderConfiguration configuration;
  configuration.token = write.token;
  configuration.Name = write.name;
  configuration.UseCount = write.use_count;
  tplt__VideoEncoding encoding =
      write.encoding == "H265" ? tplt__VideoEncoding::H265 : tplt__VideoEncoding::SVAC;
  configuration.Encoding = &encoding;
  float smoothy = write.smoothy.value_or(0);
  if (write.smoothy) configuration.Smoothy = &smoothy;
  std::string bitrate_type = write.bitrate_type.value_or("");
  if (write.bitrate_type) configuration.Bitratetype = &bitrate_type;
  tplt__ExtendEncodeMode mode;
  mode.ExtendEncodeModeType = write.extend_encode_mode;
  configuration.ExtendEncodeMode = &mode;
  _tpl__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  return SendCommand(link, link.Addresses().media, options, &PlusBindingProxy::SetVideoEncoderConfiguration,
                     request);
}

}  // namespace quorix::camera
