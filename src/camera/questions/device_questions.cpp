#include "camera/questions/device_questions.h"

#include "camera/questions/answer_values.h"
#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

CapabilitiesModel CapabilitiesOf(const tt__Capabilities& capabilities) {
  CapabilitiesModel model;
  if (capabilities.Media != nullptr) model.media_address = capabilities.Media->XAddr;
  if (capabilities.Imaging != nullptr) model.imaging_address = capabilities.Imaging->XAddr;
  if (capabilities.PTZ != nullptr) model.ptz_address = capabilities.PTZ->XAddr;
  if (capabilities.Device != nullptr && capabilities.Device->IO != nullptr) {
    model.has_io = true;
    model.input_connectors = ValueOf(capabilities.Device->IO->InputConnectors);
    model.relay_outputs = ValueOf(capabilities.Device->IO->RelayOutputs);
  }
  if (capabilities.Extension != nullptr && capabilities.Extension->DeviceIO != nullptr) {
    const tt__DeviceIOCapabilities& device_io = *capabilities.Extension->DeviceIO;
    model.device_io = CapabilitiesModel::DeviceIo{.video_sources = device_io.VideoSources,
                                                  .audio_sources = device_io.AudioSources};
  }
  return model;
}

}  // namespace

DeviceInformationAnswer AskDeviceInformation(camera::CameraLink& link, const AskOptions& options) {
  DeviceInformationAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetDeviceInformation,
             _tds__GetDeviceInformation{}, [&](soap*, const _tds__GetDeviceInformationResponse& response) {
               answer.manufacturer = response.Manufacturer;
               answer.model = response.Model;
               answer.firmware_version = response.FirmwareVersion;
               answer.serial_number = response.SerialNumber;
               answer.hardware_id = response.HardwareId;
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

ServicesAnswer AskServices(camera::CameraLink& link, const AskOptions& options, bool include_capability) {
  ServicesAnswer answer;
  _tds__GetServices request;
  request.IncludeCapability = include_capability;
  answer.outcome = AskList(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetServices, request,
      &_tds__GetServicesResponse::Service,
      [](soap*, const tds__Service& service) {
        return ServiceModel{.name_space = service.Namespace, .address = service.XAddr};
      },
      answer.services);
  return answer;
}

CapabilitiesAnswer AskCapabilities(camera::CameraLink& link, const AskOptions& options, bool name_all) {
  CapabilitiesAnswer answer;
  _tds__GetCapabilities request;
  if (name_all) request.Category.push_back(tt__CapabilityCategory::All);
  answer.outcome = AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetCapabilities,
                          request, [&](soap*, const _tds__GetCapabilitiesResponse& response) {
                            if (response.Capabilities != nullptr)
                              answer.capabilities = CapabilitiesOf(*response.Capabilities);
                          });
  return answer;
}

bool IsMedia2Service(const ServiceModel& service) { return service.name_space == kMedia2Namespace; }

}  // namespace quorix::camera
