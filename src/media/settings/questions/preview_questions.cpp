#include "media/settings/questions/preview_questions.h"

#include "media/settings/questions/question_exchange.h"
#include "soapDeviceBindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::media::settings {
namespace {

constexpr int kSoap11 = 1;

}  // namespace

DeviceInformationAnswer AskDeviceInformation(camera::CameraLink& link, bool soap11,
                                             const AskOptions& options) {
  DeviceInformationAnswer answer;
  DeviceBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  if (soap11) soap_set_version(proxy.soap, kSoap11);
  const onvif::AnswerScope scope(proxy.soap);
  _tds__GetDeviceInformation request;
  _tds__GetDeviceInformationResponse response;
  answer.outcome =
      Ask(link, proxy, EndpointOr(options, link.Addresses().device), options, [&](const char* endpoint) {
        return proxy.GetDeviceInformation(endpoint, nullptr, &request, response);
      });
  if (!answer.outcome.OkOr200()) return answer;
  answer.manufacturer = response.Manufacturer;
  answer.model = response.Model;
  return answer;
}

CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options) {
  CameraClockAnswer answer;
  DeviceBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  _tds__GetSystemDateAndTime request;
  _tds__GetSystemDateAndTimeResponse response;
  answer.outcome = AskWithoutToken(link, proxy, EndpointOr(options, link.Addresses().device), options,
                                   [&](const char* endpoint) {
                                     return proxy.GetSystemDateAndTime(endpoint, nullptr, &request, response);
                                   });
  if (!answer.outcome.OkOr200() || response.SystemDateAndTime == nullptr) return answer;
  const tt__DateTime* utc = response.SystemDateAndTime->UTCDateTime;
  if (utc == nullptr) return answer;
  answer.has_utc = true;
  if (const tt__Date* date = utc->Date)
    answer.date = CameraClockAnswer::Date{date->Year, date->Month, date->Day};
  if (const tt__Time* time = utc->Time)
    answer.time = CameraClockAnswer::Time{time->Hour, time->Minute, time->Second};
  return answer;
}

SnapshotUriAnswer AskSnapshotUri(camera::CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options) {
  SnapshotUriAnswer answer;
  MediaBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  _trt__GetSnapshotUri request;
  request.ProfileToken = profile_token;
  _trt__GetSnapshotUriResponse response;
  answer.outcome =
      Ask(link, proxy, EndpointOr(options, link.Addresses().media), options,
          [&](const char* endpoint) { return proxy.GetSnapshotUri(endpoint, nullptr, &request, response); });
  if (answer.outcome.OkOr200() && response.MediaUri != nullptr) answer.uri = response.MediaUri->Uri;
  return answer;
}

}  // namespace quorix::media::settings
