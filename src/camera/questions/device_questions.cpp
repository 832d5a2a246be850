#include "camera/questions/device_questions.h"

#include "camera/questions/answer_values.h"
#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "httpda.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

constexpr int kHttpUnauthorized = 401;

// Keeps the text of a 401's WWW-Authenticate line, and passes every header line on to the reader that was
// there before (the Digest plug-in's).
constexpr const char kChallengePluginId[] = "QRX-CHALLENGE-1.0";
struct ChallengeCapture {
  int (*next)(soap*, const char*, const char*) = nullptr;
  std::string text;
};

int CaptureHeader(soap* context, const char* key, const char* value) {
  auto* capture = static_cast<ChallengeCapture*>(soap_lookup_plugin(context, kChallengePluginId));
  if (capture == nullptr) return SOAP_PLUGIN_ERROR;
  if (key != nullptr && value != nullptr && soap_tag_cmp(key, "WWW-Authenticate") == 0) capture->text = value;
  return capture->next != nullptr ? capture->next(context, key, value) : SOAP_OK;
}

void ForgetCapture(soap*, soap_plugin*) {}

int RegisterCapture(soap* context, soap_plugin* plugin, void* argument) {
  auto* capture = static_cast<ChallengeCapture*>(argument);
  plugin->id = kChallengePluginId;
  plugin->data = capture;
  plugin->fcopy = nullptr;
  plugin->fdelete = ForgetCapture;
  capture->next = context->fparsehdr;
  context->fparsehdr = CaptureHeader;
  return SOAP_OK;
}

CapabilitiesModel CapabilitiesOf(const tt__Capabilities& capabilities) {
  CapabilitiesModel model;
  if (const tt__MediaCapabilities* media = capabilities.Media) {
    model.media_address = media->XAddr;
    if (media->Extension != nullptr && media->Extension->ProfileCapabilities != nullptr)
      model.max_profiles = media->Extension->ProfileCapabilities->MaximumNumberOfProfiles;
  }
  if (capabilities.Imaging != nullptr) model.imaging_address = capabilities.Imaging->XAddr;
  if (capabilities.PTZ != nullptr) model.ptz_address = capabilities.PTZ->XAddr;
  if (capabilities.Events != nullptr) model.events_address = capabilities.Events->XAddr;
  if (capabilities.Device != nullptr && capabilities.Device->IO != nullptr) {
    model.has_io = true;
    model.input_connectors = ValueOf(capabilities.Device->IO->InputConnectors);
    model.relay_outputs = ValueOf(capabilities.Device->IO->RelayOutputs);
  }
  const tt__CapabilitiesExtension* extension = capabilities.Extension;
  if (extension == nullptr) return model;
  if (extension->DeviceIO != nullptr) {
    const tt__DeviceIOCapabilities& device_io = *extension->DeviceIO;
    model.device_io = CapabilitiesModel::DeviceIo{.address = device_io.XAddr,
                                                  .video_sources = device_io.VideoSources,
                                                  .audio_sources = device_io.AudioSources};
  }
  if (!extension->__any.empty() && extension->__any.front() != nullptr)
    model.first_extension_element = extension->__any.front();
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

CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options, bool signed_request) {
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
                          {.token = signed_request});
  return answer;
}

onvif::SoapOutcome SetSystemDateAndTime(camera::CameraLink& link, const ClockSetting& setting,
                                        const AskOptions& options) {
  tt__TimeZone time_zone;
  time_zone.TZ = setting.zone;
  tt__Date date;
  date.Year = setting.date.year;
  date.Month = setting.date.month;
  date.Day = setting.date.day;
  tt__Time clock;
  clock.Hour = setting.time.hour;
  clock.Minute = setting.time.minute;
  clock.Second = setting.time.second;
  tt__DateTime date_time;
  date_time.Date = &date;
  date_time.Time = &clock;
  _tds__SetSystemDateAndTime request;
  request.DateTimeType = tt__SetDateTimeType::Manual;
  request.DaylightSavings = setting.daylight_savings;
  request.TimeZone = &time_zone;
  request.UTCDateTime = &date_time;
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetSystemDateAndTime,
                     request);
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

DigestTestAnswer AskDeviceInformationWithDigest(
    camera::CameraLink& link, const DigestLogin& login,
    const std::function<std::string(const std::string&)>& realm_of, const AskOptions& options) {
  DigestTestAnswer answer;
  ChallengeCapture capture;
  std::string realm;  // outlives the context that points at it
  const QuestionStyle style{.token = false,
                            .prepare =
                                [&](soap* context) {
                                  soap_register_plugin(context, http_da);
                                  soap_register_plugin_arg(context, RegisterCapture, &capture);
                                },
                            .again =
                                [&](soap* context, const onvif::SoapOutcome& first) {
                                  answer.first = first;
                                  if (first.code != kHttpUnauthorized) return false;
                                  answer.challenged = true;
                                  realm = realm_of(capture.text);
                                  // What the Digest plug-in answers the challenge with; the texts outlive the
                                  // context.
                                  context->authrealm = realm.c_str();
                                  context->userid = login.user.c_str();
                                  context->passwd = login.password.c_str();
                                  return true;
                                }};
  const onvif::SoapOutcome last = AskOne(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetDeviceInformation,
      _tds__GetDeviceInformation{}, [](soap*, const _tds__GetDeviceInformationResponse&) {}, style);
  if (answer.challenged) answer.second = last;
  return answer;
}

bool IsMedia2Service(const ServiceModel& service) { return service.name_space == kMedia2Namespace; }

}  // namespace quorix::camera
