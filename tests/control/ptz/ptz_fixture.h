// A simulated PTZ camera, the connection to it, the PTZ component on that connection, a stand-in for the
// makers' roads, and what reached the camera, parsed.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "control/ptz/ptz_control.h"
#include "quorix/interface_records.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"

namespace quorix::control::testing {

inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
// The connection's profile; the camera's first profile is "Profile_1", which some models are sent to.
inline constexpr char kProfile[] = "Profile_2";
// Also the key under which Picture and ChangePicture look up the simulated imaging settings; at()
// throws when the simulator has no such source.
inline constexpr char kSource[] = "VideoSource_1";

// Records what the component asked of the makers' roads and answers as told.
class FakeMaker final : public PtzMakerRoads {
 public:
  virtual ~FakeMaker() = default;
  struct Request {
    std::string url, method, body;
  };
  // The views are copied into strings because the caller's text need not outlive the call. The
  // lock covers the recording only: tests read the lists without it, so they must wait until the
  // command has returned.
  bool LapiRequest(const std::string& url, std::string_view method, std::string_view body) override {
    const std::lock_guard guard(m_lock);
    requests.push_back({url, std::string(method), std::string(body)});
    return answer;
  }
  bool SendLapiCommand(int32_t command, int32_t value) override {
    const std::lock_guard guard(m_lock);
    commands.emplace_back(command, value);
    return answer;
  }
  bool RunCruise(int32_t index, bool start) override {
    const std::lock_guard guard(m_lock);
    cruises.emplace_back(index, start);
    return answer;
  }

  // One answer serves all three roads, and it is read at the time of the call, so a test may
  // change it between commands.
  bool answer = true;
  std::vector<Request> requests;
  std::vector<std::pair<int32_t, int32_t>> commands;
  std::vector<std::pair<int32_t, bool>> cruises;

 private:
  std::mutex m_lock;
};

// What a test may vary about the camera. Designated initializers have to follow the order of these
// fields, so a new field belongs where the existing uses still compile.
struct PtzCamera {
  std::string manufacturer = "SimCam";
  std::string model = "SC-1000";
  bool imaging = true;
  bool dome = false;
  // When false, the component is given a null pointer in place of the maker's roads.
  bool with_maker = true;
  std::vector<PtzPreset> presets{};  // the stored list the probe hands over
  int32_t iris_step = 0;
  float iris_min = 0, iris_max = 0;
  uint32_t firmware_number = 0;
  std::string user = kUser;
  std::string password = kPassword;
  camera::RuleFolders folders{};
};

// A parsed request body.
class Sent {
 public:
  // The parse result is not checked. An empty body gives an empty document, in which Node finds
  // nothing and the readers below return their fallbacks.
  explicit Sent(const std::string& body) { m_document.load_string(body.c_str()); }
  pugi::xml_node Node(const std::string& local_name) const {
    // Matching on the local name keeps the tests independent of namespace prefixes. The first
    // match in the document counts, and a null node comes back when there is none. The name is put
    // into the XPath unescaped, so it must not contain an apostrophe.
    return m_document.select_node(("//*[local-name()='" + local_name + "']").c_str()).node();
  }
  bool Has(const std::string& local_name) const { return static_cast<bool>(Node(local_name)); }
  // The element's text; "<none>" when it is absent.
  std::string Text(const std::string& local_name) const {
    const auto node = Node(local_name);
    // An element that is present but empty gives "", which keeps it apart from an absent one.
    return node ? node.text().as_string() : "<none>";
  }
  // -999 stands for an absent element or one without text, so no test should expect that number as
  // a real value.
  double Number(const std::string& local_name) const { return Node(local_name).text().as_double(-999); }
  double Attribute(const std::string& local_name, const char* name) const {
    return Node(local_name).attribute(name).as_double(-999);
  }
  bool HasAttribute(const std::string& local_name, const char* name) const {
    return static_cast<bool>(Node(local_name).attribute(name));
  }

 private:
  // The nodes that Node returns point into this document and are valid only while this Sent lives.
  // The document can be moved but not copied, which is why tests may assign a new Last to an
  // existing Sent.
  pugi::xml_document m_document;
};

class PtzTest : public ::testing::Test {
 protected:
  void Start(const PtzCamera& shape = {}) {
    // Start may run several times in one test. The old component refers to the old connection, so
    // it has to go before the connection and the camera are replaced.
    m_ptz.reset();
    sim::CameraSettings settings;
    settings.users = {{shape.user, shape.password}};
    settings.manufacturer = shape.manufacturer;
    settings.model = shape.model;
    settings.worker_threads = 8;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    // Tokens on the computer's clock, which the simulated camera shares, so that no clock query goes out.
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = shape.user, .password = shape.password},
        [] { return false; });
    m_link->Addresses().device = m_camera->DeviceServiceUrl();
    m_link->Addresses().ptz = m_camera->ServiceUrl("ptz");
    m_link->Addresses().imaging = m_camera->ServiceUrl("imaging");
    // These facts are fixed here and not read from the simulator, so changing the simulated camera
    // later does not change what the component was told. The kept iris value starts at 0 whatever
    // iris the camera has.
    PtzFacts facts{
        .profile_token = kProfile,
        .ptz_configuration_token = "PTZConfig_1",
        .pan_tilt_velocity_space = "http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace",
        .zoom_velocity_space = "http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace",
        .video_source_token = kSource,
        .imaging = shape.imaging,
        .ptz_enabled = true,
        .dome = shape.dome,
        .manufacturer = shape.manufacturer,
        .model = shape.model,
        .max_presets = 255,
        .iris_value = 0,
        .iris_min = shape.iris_min,
        .iris_max = shape.iris_max,
        .iris_step = shape.iris_step,
        .presets = shape.presets,
        .cgi_timeout_ms = 15000,
        .firmware_number = shape.firmware_number,
        .folders = shape.folders,
    };
    m_ptz = std::make_unique<PtzControl>(*m_link, std::move(facts), shape.with_maker ? &m_maker : nullptr);
    // Installed after the component is built, so lines written during its construction are not
    // kept. A second Start does not empty the log, and Logged can still find a line from before
    // it.
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }

  // The log and its lock are declared last and so destroyed first. The watcher must be gone by
  // then, or a line written while the component or the connection is torn down would reach a
  // destroyed list.
  void TearDown() override { SetLogWatcher(nullptr); }

  // The bodies of the requests of this operation that reached the camera, in order.
  std::vector<std::string> Bodies(const std::string& operation) const {
    std::vector<std::string> bodies;
    for (const auto& request : m_camera->Requests()) {
      if (request.operation == operation) bodies.push_back(request.body);
    }
    return bodies;
  }
  // The last request of this operation, parsed; the test fails when there was none.
  Sent Last(const std::string& operation) const {
    const auto bodies = Bodies(operation);
    EXPECT_FALSE(bodies.empty()) << "no " << operation;
    return Sent(bodies.empty() ? std::string() : bodies.back());
  }

  sim::PtzNode Node() {
    // Returns a copy of the first PTZ node, so later changes in the camera do not show in it. The
    // simulator must have at least one node.
    return m_camera->WithState([](sim::CameraState& state) { return state.ptz_nodes.front(); });
  }
  template <class Change>
  void ChangeNode(Change&& change) {
    m_camera->WithState([&](sim::CameraState& state) { change(state.ptz_nodes.front()); });
  }
  sim::ImagingSettings Picture() {
    return m_camera->WithState([](sim::CameraState& state) { return state.imaging.at(kSource); });
  }
  template <class Change>
  void ChangePicture(Change&& change) {
    m_camera->WithState([&](sim::CameraState& state) { change(state.imaging.at(kSource)); });
  }

  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  // The order of these members matters: they are destroyed from the bottom up, so the component
  // goes before the maker, the connection and the camera it works with.
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  // Part of the fixture and not rebuilt by Start, so its recordings and its answer carry over. A
  // test that starts again has to clear what it counts.
  FakeMaker m_maker;
  std::unique_ptr<PtzControl> m_ptz;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

// A PTZ command record around the host's bytes.
inline PtzCommandRecord CommandRecord(const std::vector<uint8_t>& bytes) {
  PtzCommandRecord record{};
  record.command_size = static_cast<uint32_t>(bytes.size());
  // The record only points at the vector's bytes. The vector must outlive the record and keep its
  // size, but bytes changed in place are seen by the next command that uses the record.
  record.command = bytes.data();
  return record;
}

}  // namespace quorix::control::testing
