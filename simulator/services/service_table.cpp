/*
 * Routes a request to its handler: ServiceAtPath turns the path into a service, Offers says
 * whether this camera has it, and FindOperation picks the row by namespace and name. The pull
 * point service stands outside the main table and is checked separately. The pointers handed out
 * lead into static tables, so they may be kept after the lookup.
 */
#include "service_table.h"

#include "../namespaces.h"

namespace quorix::sim {
namespace {

// Built on first use, after the operation tables of the other files are in place.
std::span<const Service> Services() {
  // A local static is initialised once even when several workers arrive together.
  static const Service kServices[] = {
      {"device", "/onvif/device_service", ns::kDevice, DeviceOperations()},
      {"media", "/onvif/media", ns::kMedia, MediaOperations()},
      {"media2", "/onvif/media2", ns::kMedia2, Media2Operations()},
      {"imaging", "/onvif/imaging", ns::kImaging, ImagingOperations()},
      {"ptz", "/onvif/ptz", ns::kPtz, PtzOperations()},
      {"deviceio", "/onvif/deviceio", ns::kDeviceIo, DeviceIoOperations()},
      {"events", "/onvif/events", ns::kEvents, EventOperations()},
  };
  return kServices;
}

}  // namespace

// The host goes in as it is, so an IPv6 address must already have its brackets, and the path must
// bring its own leading slash.
std::string Endpoint::Url(std::string_view path) const {
  return "http://" + host + ":" + std::to_string(port) + std::string(path);
}

std::span<const Service> AllServices() { return Services(); }

const Service* FindService(std::string_view name) {
  for (const auto& service : Services()) {
    if (name == service.name) return &service;
  }
  return nullptr;
}

const Service* ServiceAtPath(std::string_view path) {
  // The pull point path is tried first because no row below has it. Paths must match in full; a
  // longer path under a known one is not found.
  if (path == PullPointService().path) return &PullPointService();
  for (const auto& service : Services()) {
    if (path == service.path) return &service;
  }
  return nullptr;
}

bool Offers(const CameraState& state, const Service& service) {
  const std::string_view name = service.name;
  if (name == "media") return state.media != MediaKind::kMedia2Only;
  if (name == "media2") return state.media != MediaKind::kMediaOnly;
  if (name == "ptz") return !state.ptz_nodes.empty();
  if (name == "imaging") return !state.no_imaging;
  // The service is recognised by its address, not its name, so PullPointService must return the
  // same object on every call.
  if (&service == &PullPointService()) return state.events.pull_point_at_subscription;
  // The device, deviceio and events services are on every camera.
  return true;
}

const Operation* FindOperation(const Service& service, std::string_view ns, std::string_view name) {
  for (const auto& operation : service.operations) {
    if (name == operation.name && ns == operation.ns) return &operation;
  }
  // The maker's plus operations answer wherever its cameras' clients look for them.
  const std::string_view service_name = service.name;
  // The service's own table has been searched by now, so its rows win over the plus rows.
  if (service_name != "media" && service_name != "device") return nullptr;
  for (const auto& operation : PlusOperations()) {
    if (name == operation.name && ns == operation.ns) return &operation;
  }
  return nullptr;
}

// The service is null in a Call whose maker did not set it, hence the test before its name is
// read.
bool IoHiddenHere(const Call& call) {
  return call.state.io_at_deviceio_only && call.service != nullptr &&
         std::string_view(call.service->name) == "device";
}

SoapFault InvalidArgument(std::string reason) { return {true, "ter:InvalidArgVal", std::move(reason)}; }

SoapFault NotSupported() { return {false, "ter:ActionNotSupported", "Optional Action Not Implemented"}; }

}  // namespace quorix::sim
