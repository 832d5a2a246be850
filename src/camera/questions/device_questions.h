// The questions of the device service: the device's identity, its clock (asked without a token, the date
// of every token that follows), its services and its capabilities, each answered as plain values.
#pragma once

#include <optional>
#include <string>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

struct DeviceInformationAnswer {
  onvif::SoapOutcome outcome;
  std::string manufacturer;
  std::string model;
  std::string firmware_version;
  std::string serial_number;
  std::string hardware_id;
};

// GetDeviceInformation on the device service.
DeviceInformationAnswer AskDeviceInformation(camera::CameraLink& link, const AskOptions& options = {});

// The camera's UTC date and time as its answer gave them; a part the answer lacked is empty.
struct CameraClockAnswer {
  onvif::SoapOutcome outcome;
  bool has_utc = false;  // the answer held SystemDateAndTime with a UTCDateTime
  struct Date {
    int year = 0, month = 0, day = 0;
  };
  struct Time {
    int hour = 0, minute = 0, second = 0;
  };
  std::optional<Date> date;
  std::optional<Time> time;
};

// GetSystemDateAndTime on the device service, without a token.
CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options = {});

struct ServicesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<ServiceModel> services;
};

// The device's GetServices, without the services' capabilities unless asked.
ServicesAnswer AskServices(camera::CameraLink& link, const AskOptions& options = {},
                           bool include_capability = false);

// The parts of the device's capabilities that the settings commands read.
struct CapabilitiesModel {
  std::optional<std::string> media_address;
  std::optional<std::string> imaging_address;
  std::optional<std::string> ptz_address;
  bool has_io = false;
  std::optional<int32_t> input_connectors;
  std::optional<int32_t> relay_outputs;
  struct DeviceIo {
    int32_t video_sources = 0;
    int32_t audio_sources = 0;
  };
  std::optional<DeviceIo> device_io;  // of the capabilities' extension
};

struct CapabilitiesAnswer {
  onvif::SoapOutcome outcome;
  std::optional<CapabilitiesModel> capabilities;  // empty when the answer held no capabilities
};

// The device's GetCapabilities for all categories: without a category, or naming the category All.
CapabilitiesAnswer AskCapabilities(camera::CameraLink& link, const AskOptions& options = {},
                                   bool name_all = false);

// The media2 namespace as GetServices names it, and the test that a service is it.
inline constexpr const char* kMedia2Namespace = "http://www.onvif.org/ver20/media/wsdl";
bool IsMedia2Service(const ServiceModel& service);

}  // namespace quorix::camera
