#include "camera/questions/maintenance_questions.h"

#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
onvif::SoapOutcome SystemReboot(camera::CameraLink& link, const AskOptions& options) {
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SystemReboot,
                     _tds__SystemReboot{});
}

onvif::SoapOutcome SetSystemFactoryDefault(camera::CameraLink& link, FactoryDefault kind,
                                           const AskOptions& options) {
  _tds__SetSystemFactoryDefault request;
  request.FactoryDefault =
      kind == FactoryDefault::kHard ? tt__FactoryDefaultType::Hard : tt__FactoryDefaultType::Soft;
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetSystemFactoryDefault,
                     request);
}

FirmwareUpgradeAnswer StartFirmwareUpgrade(camera::CameraLink& link, const AskOptions& options) {
  FirmwareUpgradeAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::StartFirmwareUpgrade,
             _tds__StartFirmwareUpgrade{}, [&](soap*, const _tds__StartFirmwareUpgradeResponse& response) {
               answer.upload_uri = response.UploadUri;
               answer.upload_delay_ms = response.UploadDelay;
             });
  return answer;
}

ScopesAnswer AskScopes(camera::CameraLink& link, const AskOptions& options) {
  ScopesAnswer answer;
  answer.outcome = AskList(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetScopes,
      &_tds__GetScopesResponse::Scopes, [](soap*, const tt__Scope& scope) { return scope.ScopeItem; },
      answer.scopes);
  return answer;
}

onvif::SoapOutcome SetScopes(camera::CameraLink& link, const std::vector<std::string>& scopes,
                             const AskOptions& options) {
  _tds__SetScopes request;
  request.Scopes = scopes;
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetScopes, request);
}

}  // namespace quorix::camera
