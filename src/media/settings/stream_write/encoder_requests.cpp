#include "media/settings/stream_write/encoder_requests.h"

#include <utility>

#include "camera/camera_link.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPlusBindingProxy.h"

namespace quorix::media::settings {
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

tt__MulticastConfiguration* FillMulticast(const camera::MulticastModel& camera, MulticastParts& parts) {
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
  configuration.token = write.token;
  configuration.Name = write.name;
  configuration.UseCount = write.use_count;
  configuration.Encoding = MediaEncodingOf(write.encoding);
  parts.resolution.Width = write.resolution.width;
  parts.resolution.Height = write.resolution.height;
  configuration.Resolution = &parts.resolution;
  configuration.Quality = write.quality;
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
  // The schema wants a multicast configuration; a camera that named none gets an unused one.
  configuration.Multicast =
      FillMulticast(write.multicast.value_or(camera::MulticastModel{}), parts.multicast);
  configuration.SessionTimeout = write.session_timeout_ms;
}

template <class Send>
EncoderSent SendWithToken(camera::CameraLink& link, soap* context, const std::string& endpoint, Send&& send,
                          const char* camera_time) {
  EncoderSent sent;
  sent.token_added = link.wsse_security(context, camera_time) == 0;
  if (sent.token_added) sent.outcome = link.SendWithoutToken(context, endpoint, std::forward<Send>(send));
  return sent;
}

}  // namespace

EncoderSent SendMedia2Encoder(camera::CameraLink& link, const Media2EncoderWrite& write,
                              const char* camera_time) {
  const std::string& endpoint = link.Addresses().media2;
  Media2BindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  tt__VideoEncoder2Configuration configuration;
  configuration.token = write.token;
  configuration.Name = write.name;
  configuration.UseCount = write.use_count;
  configuration.Encoding = write.encoding;
  MulticastParts multicast;
  if (write.multicast) configuration.Multicast = FillMulticast(*write.multicast, multicast);
  tt__VideoResolution2 resolution;
  resolution.Width = write.resolution.width;
  resolution.Height = write.resolution.height;
  configuration.Resolution = &resolution;
  tt__VideoRateControl2 rate;
  bool constant = false;
  if (write.rate_control) {
    rate.FrameRateLimit = write.rate_control->frame_rate_limit;
    rate.BitrateLimit = write.rate_control->bitrate_limit;
    constant = write.rate_control->constant_bit_rate;
    rate.ConstantBitRate = &constant;
    configuration.RateControl = &rate;
  }
  configuration.Quality = write.quality;
  int gov_length = write.gov_length;
  configuration.GovLength = &gov_length;
  std::string profile = write.profile.value_or("");
  if (write.profile) configuration.Profile = &profile;
  _tr2__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  tr2__SetConfigurationResponse response;
  return SendWithToken(
      link, proxy.soap, endpoint,
      [&] { return proxy.SetVideoEncoderConfiguration(endpoint.c_str(), nullptr, &request, response); },
      camera_time);
}

EncoderSent SendMediaEncoder(camera::CameraLink& link, const MediaEncoderWrite& write,
                             const char* camera_time) {
  const std::string& endpoint = link.Addresses().media;
  MediaBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  MediaParts parts;
  tt__VideoEncoderConfiguration configuration;
  FillMediaConfiguration(write, parts, configuration);
  _trt__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  request.ForcePersistence = true;
  _trt__SetVideoEncoderConfigurationResponse response;
  return SendWithToken(
      link, proxy.soap, endpoint,
      [&] { return proxy.SetVideoEncoderConfiguration(endpoint.c_str(), nullptr, &request, response); },
      camera_time);
}

onvif::SoapOutcome SendPlusEncoder(camera::CameraLink& link, const PlusEncoderWrite& write,
                                   const char* camera_time) {
  const std::string& endpoint = link.Addresses().media;
  PlusBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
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
  _tpl__SetVideoEncoderConfigurationResponse response;
  return link.Call(
      proxy.soap, endpoint,
      [&] { return proxy.SetVideoEncoderConfiguration(endpoint.c_str(), nullptr, &request, response); },
      camera_time);
}

}  // namespace quorix::media::settings
