// One connection to one camera: where it is, who logs in, the addresses of its services, and the
// authenticated SOAP call that every folder above uses. Made afresh by each connection set-up, so that
// nothing of the camera a slot served before leaks into the next.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "base/thread_annotations.h"
#include "onvif/abort_switch.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

struct LinkSettings {
  std::string host;  // name or address; an IPv6 address in brackets
  int port = 80;
  std::string user;
  std::string password;
  int soap_timeout_seconds = 15;
};

struct ServiceAddresses {
  std::string device;
  std::string media;
  std::string media2;
  std::string ptz;
  std::string imaging;
  std::string events;
  std::string deviceio;
};

// Where a camera answers for its relay outputs: not yet known, the device service, or the device-IO service.
enum class RelayPlace : uint8_t { kUnknown, kDevice, kDeviceIo };

class CameraLink {
 public:
  // `use_camera_clock` answers the library's camera-clock switch at the moment a token is built.
  CameraLink(LinkSettings settings, std::function<bool()> use_camera_clock);
  CameraLink(const CameraLink&) = delete;
  CameraLink& operator=(const CameraLink&) = delete;

  const LinkSettings& Settings() const { return m_settings; }
  void SetSoapTimeout(int seconds) { m_settings.soap_timeout_seconds = seconds; }
  ServiceAddresses& Addresses() { return m_addresses; }
  const ServiceAddresses& Addresses() const { return m_addresses; }
  onvif::AbortSwitch& Abort() { return m_abort; }
  // Which service listed the camera's relay outputs: every later relay request of the connection goes there.
  RelayPlace RelaysFound() const { return m_relaysFound.load(); }
  void SetRelaysFound(RelayPlace place) { m_relaysFound.store(place); }

  // Adds the WS-Security header to a context that is about to send. With `camera_time` the token takes it;
  // without, and while the camera-clock switch is on, the camera's clock is asked first (GetSystemDateAndTime
  // without a token); any failure of that query gives a token on the computer's clock. One request of this
  // connection asks the clock at a time; one that waits more than 500 ms for it takes the computer's clock.
  // 0, or -1 when no token could be added.
  int wsse_security(soap* context, const char* camera_time = nullptr);

  // The camera's UTC clock as a token's creation time, asked on the device service; nothing when the camera
  // cannot be reached or its answer lacks the date or the time. An answer out of range, or any other failure,
  // gives the computer's UTC time, as the token would take it anyway.
  std::optional<std::string> GetCameraUtcTime();

  // One authenticated exchange: the token (see wsse_security), then `send`, which calls one operation of a
  // proxy on `context` against `endpoint` and returns its result. Free the answer with onvif::AnswerScope.
  template <class Send>
  onvif::SoapOutcome Call(soap* context, const std::string& endpoint, Send&& send,
                          const char* camera_time = nullptr) {
    if (wsse_security(context, camera_time) != 0) return onvif::SoapOutcome::NoToken();
    return SendWithoutToken(context, endpoint, std::forward<Send>(send));
  }

  // One exchange without a token.
  template <class Send>
  onvif::SoapOutcome SendWithoutToken(soap* context, const std::string& endpoint, Send&& send) {
    return onvif::Exchange(context, endpoint, m_settings.soap_timeout_seconds, &m_abort,
                           std::forward<Send>(send));
  }

  // One exchange of a component that ends its own exchanges before the connection ends: through its switch
  // and with its time-out instead of the connection's. The caller has added the token.
  template <class Send>
  onvif::SoapOutcome SendThrough(onvif::AbortSwitch& abort, int timeout_seconds, soap* context,
                                 const std::string& endpoint, Send&& send) {
    return onvif::Exchange(context, endpoint, timeout_seconds, &abort, std::forward<Send>(send));
  }

 private:
  LinkSettings m_settings;
  std::function<bool()> m_useCameraClock;
  ServiceAddresses m_addresses;
  onvif::AbortSwitch m_abort;
  std::atomic<RelayPlace> m_relaysFound{RelayPlace::kUnknown};
  TimedMutex m_securityLock;  // one clock query at a time; guards no member
};

}  // namespace quorix::camera
