// The questions of the device service: the device's identity, its clock (asked without a token, the date
// of every token that follows), its services and its capabilities, each answered as plain values.
#pragma once

#include <functional>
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

// GetSystemDateAndTime on the device service: without a token, unless `signed_request` asks for one.
CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options = {},
                                 bool signed_request = false);

// SetSystemDateAndTime, set by hand: the UTC date and time, the daylight flag and the POSIX zone text.
struct ClockSetting {
  CameraClockAnswer::Date date;
  CameraClockAnswer::Time time;
  bool daylight_savings = false;
  std::string zone;
};
onvif::SoapOutcome SetSystemDateAndTime(camera::CameraLink& link, const ClockSetting& setting,
                                        const AskOptions& options = {});

struct ServicesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<ServiceModel> services;
};

// The device's GetServices, without the services' capabilities unless asked.
ServicesAnswer AskServices(camera::CameraLink& link, const AskOptions& options = {},
                           bool include_capability = false);

// The parts of the device's capabilities that the probe and the settings commands read. A service's address
// is there when its capabilities are.
struct CapabilitiesModel {
  std::optional<std::string> media_address;
  std::optional<int32_t> max_profiles;  // of the media capabilities' profile capabilities
  std::optional<std::string> imaging_address;
  std::optional<std::string> ptz_address;
  std::optional<std::string> events_address;
  bool has_io = false;
  std::optional<int32_t> input_connectors;
  std::optional<int32_t> relay_outputs;
  struct DeviceIo {
    std::string address;
    int32_t video_sources = 0;
    int32_t audio_sources = 0;
  };
  std::optional<DeviceIo> device_io;  // of the capabilities' extension
  // The first element of the extension's open content, as it arrived; a maker's line marks its own
  // capabilities there.
  std::optional<std::string> first_extension_element;
};

struct CapabilitiesAnswer {
  onvif::SoapOutcome outcome;
  std::optional<CapabilitiesModel> capabilities;  // empty when the answer held no capabilities
};

// The device's GetCapabilities for all categories: without a category, or naming the category All.
CapabilitiesAnswer AskCapabilities(camera::CameraLink& link, const AskOptions& options = {},
                                   bool name_all = false);

// GetDeviceInformation without a WS-Security token, a 401 answered once with HTTP Digest: `realm_of` is
// handed the challenge's WWW-Authenticate text and names the realm that `login` logs in to.
struct DigestLogin {
  std::string user;
  std::string password;
};
struct DigestTestAnswer {
  onvif::SoapOutcome first;
  bool challenged = false;
  onvif::SoapOutcome second;  // only when challenged
};
DigestTestAnswer AskDeviceInformationWithDigest(
    camera::CameraLink& link, const DigestLogin& login,
    const std::function<std::string(const std::string&)>& realm_of, const AskOptions& options = {});

// The media2 namespace as GetServices names it, and the test that a service is it.
inline constexpr const char* kMedia2Namespace = "http://www.onvif.org/ver20/media/wsdl";
bool IsMedia2Service(const ServiceModel& service);

}  // namespace quorix::camera
