// The camera's services: each is a path and a table of operations, each operation a short function over the
// camera's state. Adding an operation is one function and one row.
#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "../camera_state.h"
#include "../soap_message.h"

namespace quorix::sim {

// Where the camera says that it is, for the addresses in its answers.
struct Endpoint {
  std::string host;
  int port = 0;
  int rtsp_port = 554;                           // of the stream addresses
  std::string Url(std::string_view path) const;  // "http://host:port/path"
};

struct Service;

struct Call {
  pugi::xml_node request;  // the body's first element
  CameraState& state;
  const Endpoint& endpoint;
  pugi::xml_node answer;  // the answer's body, to which the handler adds its response element
  // The camera's lock, held; a handler that waits lets it go meanwhile.
  std::unique_lock<std::mutex>* lock;
  // Cleared by a handler whose answer steps outside the schemas, as real cameras' answers do; such an
  // answer is not kept for the schema check.
  bool conforming = true;
  // The service whose path the request came on, and the request's path with its query part.
  const Service* service = nullptr;
  std::string_view target{};
};

// Fills the answer, or returns the fault to send instead.
using Handler = std::optional<SoapFault> (*)(Call& call);

struct Operation {
  const char* ns;    // namespace of the request element
  const char* name;  // its local name
  Handler handler;
};

struct Service {
  const char* name;  // as in a replay folder: device, media, media2, imaging, ptz, deviceio, events
  const char* path;
  const char* ns;  // the namespace that GetServices names
  std::span<const Operation> operations;
};

std::span<const Operation> DeviceOperations();
std::span<const Operation> MediaOperations();
std::span<const Operation> Media2Operations();
std::span<const Operation> ImagingOperations();
std::span<const Operation> PtzOperations();
std::span<const Operation> DeviceIoOperations();
std::span<const Operation> EventOperations();
// The maker's "plus" operations, which its cameras answer at the media and at the device address.
std::span<const Operation> PlusOperations();

// The pull points of a camera that serves each at its subscription address; GetServices lists them not.
const Service& PullPointService();

std::span<const Service> AllServices();
const Service* FindService(std::string_view name);
const Service* ServiceAtPath(std::string_view path);
// Whether a camera in this state offers the service at all (a Media-only camera has no media2, ...).
bool Offers(const CameraState& state, const Service& service);
const Operation* FindOperation(const Service& service, std::string_view ns, std::string_view name);

// Faults that many handlers answer.
SoapFault InvalidArgument(std::string reason);
SoapFault NotSupported();

}  // namespace quorix::sim

namespace quorix::sim {

// Relay outputs answer on the device service and on the device-IO service alike, and so do digital inputs,
// as on cameras that answer every service at the device address.
std::optional<SoapFault> GetRelayOutputs(Call& call);
std::optional<SoapFault> SetRelayOutputState(Call& call);
std::optional<SoapFault> GetDigitalInputs(Call& call);
// Changes one relay's settings from a Properties element; the device and the device-IO service wrap the
// two in elements of their own.
std::optional<SoapFault> SetRelaySettings(CameraState& state, std::string_view token,
                                          pugi::xml_node properties);
// A camera whose relays and inputs answer only at the device-IO address lists none at the device address.
bool IoHiddenHere(const Call& call);

}  // namespace quorix::sim
