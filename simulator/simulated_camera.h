// A simulated ONVIF camera on loopback, for tests (in-process) and for hand tests (quorix-camera).
//
//   SimulatedCamera camera(settings);
//   camera.Start();                      // port 0 in the settings: any free port
//   ... point a client at camera.DeviceServiceUrl() ...
//   camera.SetFault("GetProfiles", {.kind = FaultKind::kStall});
//   camera.Requests();                   // all that arrived
//   camera.Stop();
//
// It answers SOAP 1.2 (and SOAP 1.1 in kind) from its state, checks UsernameTokens against its users and
// its own clock, and records every request.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "answer_mutation.h"
#include "camera_settings.h"
#include "camera_state.h"
#include "fault_plan.h"
#include "request_log.h"

namespace quorix::sim {

class MakerPage;
class RtspServer;

class SimulatedCamera {
 public:
  explicit SimulatedCamera(CameraSettings settings);
  ~SimulatedCamera();
  SimulatedCamera(const SimulatedCamera&) = delete;
  SimulatedCamera& operator=(const SimulatedCamera&) = delete;

  // False when the address is not loopback or cannot be bound.
  bool Start();
  // Drops stalled and delayed requests, closes every connection and joins every thread.
  void Stop();
  // Stops listening, so that connections are refused; stalled requests are dropped. State and records stay.
  void RefuseConnections();
  // Listens again on the same port.
  bool AcceptConnections();
  bool Listening() const;

  int Port() const;
  std::string DeviceServiceUrl() const;
  // "http://host:port/onvif/media" for "media"; empty for a service the camera does not know.
  std::string ServiceUrl(std::string_view service) const;

  void SetFault(const std::string& operation, Fault fault);  // FaultPlan::kAnyOperation for all
  void ClearFaults();
  // Spoils the answers of an operation (a SOAP operation, or a maker page's path; "*" for all), and counts
  // them.
  void SetMutation(const std::string& operation, Mutation mutation);
  void ClearMutations();
  const MutationPlan& Mutations() const { return m_mutations; }
  // Lets every stalled request go on to its answer.
  void ReleaseStalled();

  void SetClockOffset(std::chrono::milliseconds offset);
  TimePoint CameraNow() const;
  void SetTokenWindow(std::chrono::seconds window);
  void SetAuthMode(AuthMode mode);
  void AllowWithoutToken(const std::string& operation);

  // An event on the pull points: every subscription queues it and a held PullMessages answers at once. Its
  // time is the camera's clock unless the event sets one. Events of each kind: event_state.h.
  void RaiseEvent(CameraEvent event);
  // A reboot as clients see it: every subscription is forgotten, and a held PullMessages ends with a fault.
  void Reboot();

  std::vector<RecordedRequest> Requests() const { return m_log.All(); }
  size_t RequestCount() const { return m_log.Count(); }
  size_t RequestCount(std::string_view operation) const { return m_log.CountOf(operation); }
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    return m_log.WaitFor(count, timeout);
  }
  void ClearRequests() { m_log.Clear(); }

  // Reads or changes the camera's state under its lock: camera.WithState([](CameraState& s) { ... }).
  // A maker's own interface on the camera's port: requests that the page takes are its, the rest go to the
  // ONVIF services as before. Pages are asked in the order added.
  void AddMakerPage(std::shared_ptr<MakerPage> page);

  // The RTSP server, when the settings switch it on and the camera has started; null otherwise.
  RtspServer* Rtsp() const { return m_rtsp.get(); }

  template <class Function>
  decltype(auto) WithState(Function&& function) {
    std::lock_guard lock(m_state_lock);
    return function(m_state);
  }

 private:
  struct Server;
  friend struct Server;
  void WakeHeldPulls();

  CameraSettings m_settings;
  mutable std::mutex m_state_lock;
  CameraState m_state;
  FaultPlan m_faults;
  MutationPlan m_mutations;
  RequestLog m_log;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<RtspServer> m_rtsp;
  mutable std::mutex m_pages_lock;
  std::vector<std::shared_ptr<MakerPage>> m_pages;
};

}  // namespace quorix::sim
