#include "media/settings/imaging/imaging_write.h"

#include "camera/camera_link.h"
#include "soapImagingBindingProxy.h"

namespace quorix::media::settings {

onvif::SoapOutcome SendImagingValues(camera::CameraLink& link, const std::string& video_source_token,
                                     const ImagingValues& values) {
  ImagingBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  // The request points into these copies, which outlive the exchange.
  ImagingValues sent = values;
  tt__ImagingSettings20 settings;
  settings.Brightness = sent.brightness ? &*sent.brightness : nullptr;
  settings.ColorSaturation = sent.color_saturation ? &*sent.color_saturation : nullptr;
  settings.Contrast = sent.contrast ? &*sent.contrast : nullptr;
  settings.Sharpness = sent.sharpness ? &*sent.sharpness : nullptr;
  _timg__SetImagingSettings request;
  request.VideoSourceToken = video_source_token;
  request.ImagingSettings = &settings;
  _timg__SetImagingSettingsResponse response;
  const std::string& endpoint = link.Addresses().imaging;
  return link.Call(proxy.soap, endpoint,
                   [&] { return proxy.SetImagingSettings(endpoint.c_str(), nullptr, &request, response); });
}

}  // namespace quorix::media::settings
