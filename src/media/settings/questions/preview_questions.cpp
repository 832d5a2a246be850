#include "media/settings/questions/preview_questions.h"

#include "media/settings/questions/question_exchange.h"
#include "soapDeviceBindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::media::settings {
DeviceInformationAnswer AskDeviceInformation(camera::CameraLink& link, const AskOptions& options) {
  DeviceInformationAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetDeviceInformation,
             _tds__GetDeviceInformation{}, [&](soap*, const _tds__GetDeviceInformationResponse& response) {
               answer.manufacturer = response.Manufacturer;
               answer.model = response.Model;
             });
  return answer;
}

CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options) {
  CameraClockAnswer answer;
  answer.outcome = AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetSystemDateAndTime,
                          _tds__GetSystemDateAndTime{},
                          [&](soap*, const _tds__GetSystemDateAndTimeResponse& response) {
                            if (response.SystemDateAndTime == nullptr) return;
                            const tt__DateTime* utc = response.SystemDateAndTime->UTCDateTime;
                            if (utc == nullptr) return;
                            answer.has_utc = true;
                            if (const tt__Date* date = utc->Date)
                              answer.date = CameraClockAnswer::Date{date->Year, date->Month, date->Day};
                            if (const tt__Time* time = utc->Time)
                              answer.time = CameraClockAnswer::Time{time->Hour, time->Minute, time->Second};
                          },
                          {.token = false});
  return answer;
}

SnapshotUriAnswer AskSnapshotUri(camera::CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options) {
  SnapshotUriAnswer answer;
  _trt__GetSnapshotUri request;
  request.ProfileToken = profile_token;
  answer.outcome = AskOne(link, link.Addresses().media, options, &MediaBindingProxy::GetSnapshotUri, request,
                          [&](soap*, const _trt__GetSnapshotUriResponse& response) {
                            if (response.MediaUri != nullptr) answer.uri = response.MediaUri->Uri;
                          });
  return answer;
}

}  // namespace quorix::media::settings
