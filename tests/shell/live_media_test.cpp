// A host streaming from a simulated camera through the library's exports: frames from the stand-in
// library's scripted receiver, events from the camera's pull point, host audio to the back channel, and
// disconnection while all of them are under way.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/commands.h"
#include "quorix/events.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "simulator/rtsp/rtsp_server.h"
#include "simulator/simulated_camera.h"
#include "standins/rtsp_client/scripted_control.h"
#include "support/canary.h"
#include "support/log_capture.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr int32_t kCameraNumber = 7;
// How long frames and events may take to come; a real stream under a thread checker on a loaded machine
// takes seconds to start.
constexpr std::chrono::seconds kArrival{30};
constexpr int32_t kKestravon7Brand = 207;
constexpr std::array<uint8_t, 6> kMac = {0x02, 0x00, 0x5e, 0x10, 0x20, 0x30};

// What the host's object callback saw. After the disconnection nothing more may arrive.
class HostCallback final : public CQuorixObjectCallback {
 public:
  struct Frame {
    int32_t camera_number;
    uint32_t source_valid;
    QuorixFrameSource source;
    uint32_t size;
    uint32_t codec;
    int32_t width;
  };

  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) override {
    Count();
    const std::lock_guard lock(m_lock);
    m_frames.push_back({frame->camera_number, frame->source_valid,
                        frame->source != nullptr ? *frame->source : QuorixFrameSource{}, frame->size,
                        frame->codec, frame->width});
    m_changed.notify_all();
  }
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override { Count(); }
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t) override {
    Count();
    const std::lock_guard lock(m_lock);
    IoStatusRecord status{};
    if ((event->type == kEventMotion || event->type == kEventIoStatus) && event->attachment != nullptr)
      std::memcpy(&status, event->attachment, sizeof status);
    m_events.push_back({event->type, status});
    m_changed.notify_all();
  }
  void QUORIX_THISCALL Extend(int32_t, void*, uintptr_t) override { Count(); }

  struct Event {
    uint32_t type;
    IoStatusRecord status;
  };

  // Frames carry their codec too.
  std::vector<Frame> WaitFrames(std::size_t count) {
    std::unique_lock lock(m_lock);
    m_changed.wait_for(lock, kArrival, [&] { return m_frames.size() >= count; });
    return m_frames;
  }
  // The first event of `type` after the first `skip` of them.
  std::optional<Event> WaitEvent(uint32_t type, std::size_t skip = 0) {
    std::unique_lock lock(m_lock);
    std::optional<Event> found;
    m_changed.wait_for(lock, kArrival, [&] {
      std::size_t seen = 0;
      for (const Event& event : m_events) {
        if (event.type == type && seen++ == skip) {
          found = event;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  long Calls() const { return m_calls.load(); }

 private:
  void Count() { m_calls.fetch_add(1); }

  std::atomic<long> m_calls{0};
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<Frame> m_frames;
  std::vector<Event> m_events;
};

// One block of host PCM, 1024 samples alternating between two levels.
struct HostPcm {
  HostPcm(int16_t even, int16_t odd) : samples(1024) {
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 == 0 ? even : odd;
    block.data = reinterpret_cast<const uint8_t*>(samples.data());
    block.length = static_cast<int32_t>(samples.size() * sizeof(int16_t));
    block.extra_kind = kAudioExtraData1;
    block.extra = &codec;
  }
  HostPcm(const HostPcm&) = delete;
  HostPcm& operator=(const HostPcm&) = delete;

  std::vector<int16_t> samples;
  AUD_EXTRA_DATA1 codec{.codec = kAudioCodecPcm};
  QuorixAudioData block{};
};

class LiveMediaTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_library.Loaded());
    // The plug-in loaded the stand-in from KesCodecLib; loading it again reaches the same instance.
    m_rtsp = platform::DynamicLibrary::Load(
        (test::Stage() / "KesCodecLib" / ("KesRTSP_Client" + std::string(platform::LibrarySuffix())))
            .string(),
        platform::DynamicLibrary::Search::kStandard);
    m_control = standins::FindScriptedControl(m_rtsp);
    ASSERT_NE(m_control, nullptr);
    m_control->Reset();
    m_control->UseScripted(!OverTheNetwork());

    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.manufacturer = "Kestravon_7";
    settings.mac_address = "02:00:5e:10:20:30";
    settings.rtsp.enabled = OverTheNetwork();
    settings.rtsp.motion_interval = milliseconds(300);
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
  }

  void TearDown() override {
    m_library.Disconnect();
    m_camera->Stop();
    m_control->UseScripted(false);
  }

  // The real receiver against the camera's RTSP server, instead of the scripted one.
  virtual bool OverTheNetwork() const { return false; }

  IQuorixObject* Connect() {
    // The host names the stream it wants.
    IQuorixObject* object =
        m_library.Connect(m_camera->Port(), kUser, kPassword, kCameraNumber, "MainStream");
    EXPECT_NE(object, nullptr);
    if (object != nullptr) {
      EXPECT_TRUE(object->SetEventCallback(&m_host));
    }
    return object;
  }

  void Disconnect() { m_library.Disconnect(); }

  standins::ScriptedReceiverRecord Receiver(int32_t index) {
    standins::ScriptedReceiverRecord record{};
    EXPECT_TRUE(m_control->Receiver(index, &record));
    return record;
  }

  test::OneCameraHost m_library;
  platform::DynamicLibrary m_rtsp;
  standins::ScriptedControl* m_control = nullptr;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  HostCallback m_host;
};

TEST_F(LiveMediaTest, FramesReachTheHostStampedWithTheCamerasNumberBrandAndAddress) {
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));

  ASSERT_EQ(m_control->CreatedCount(), 1);
  const standins::ScriptedReceiverRecord receiver = Receiver(0);
  EXPECT_EQ(receiver.start_calls, 1);
  EXPECT_STREQ(receiver.start.user_name, kUser);
  EXPECT_STREQ(receiver.start.password, kPassword);
  EXPECT_EQ(receiver.start.transport, 1);  // asked for over RTSP
  EXPECT_EQ(receiver.start.mode, 0);       // the host's first video switch
  EXPECT_EQ(receiver.start.last_value, 30);
  EXPECT_NE(std::strstr(receiver.start.uri, "rtsp://127.0.0.1"), nullptr) << receiver.start.uri;
  // The camera's options in their fixed order: its address, its brand's option, the owner, SEI off.
  ASSERT_GE(receiver.set_info_calls, 4);
  EXPECT_EQ(receiver.set_info[0].code, 1);
  EXPECT_EQ(0, std::memcmp(receiver.set_info[0].value, kMac.data(), kMac.size()));
  EXPECT_EQ(receiver.set_info[1].code, 15);
  EXPECT_EQ(receiver.set_info[2].code, 2);
  EXPECT_EQ(receiver.set_info[2].data, static_cast<const void*>(object));
  EXPECT_EQ(receiver.set_info[receiver.set_info_calls - 1].code, 12);

  const std::vector<uint8_t> picture(4000, 0x5A);
  standins::ScriptedDelivery frames;
  frames.count = 3;
  frames.data = picture.data();
  frames.size = static_cast<uint32_t>(picture.size());
  frames.width = 640;
  frames.height = 360;
  ASSERT_TRUE(m_control->Deliver(0, &frames));
  ASSERT_TRUE(m_control->WaitDelivered(0, 5000));
  const auto seen = m_host.WaitFrames(3);
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& frame : seen) {
    EXPECT_EQ(frame.camera_number, kCameraNumber);
    EXPECT_EQ(frame.source_valid, 1u);
    EXPECT_EQ(frame.source.brand_id, static_cast<uint32_t>(kKestravon7Brand));
    EXPECT_EQ(0, std::memcmp(frame.source.mac_address, kMac.data(), kMac.size()));
    EXPECT_EQ(frame.size, picture.size());
  }

  ASSERT_TRUE(object->interfaces.video->EnableVideo(0, 0, 0));
  EXPECT_EQ(m_control->ReleasedCount(), 1);
  EXPECT_EQ(Receiver(0).stop_calls, 1);
}

// A host that exits with a camera streaming: the object stops and releases its receiver as it goes.
TEST_F(LiveMediaTest, UnloadingWhileStreamingStopsAndReleasesTheReceiverBeforeTheObjectGoes) {
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));
  ASSERT_EQ(m_control->CreatedCount(), 1);

  std::string log;
  {
    test::LogCapture capture;
    m_library.Unload();
    log = capture.Text();
  }
  EXPECT_EQ(m_control->ReleasedCount(), 1);
  EXPECT_EQ(Receiver(0).stop_calls, 1);
  const std::string device = "http://127.0.0.1:" + std::to_string(m_camera->Port()) + "/onvif/device_service";
  std::size_t at = 0;
  for (const std::string& line :
       {"[ONVIF] RTSP Stop " + device + "\n", "[ONVIF] RTSP bf delete m_eventCallback " + device + "\n",
        "[ONVIF] RTSP af m_eventCallback " + device + "\n", std::string("[ONVIF] ~onvfi()\n")}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, in order: " << line << "\nlog:\n" << log;
  }
}

// Waits until the camera holds a pull of the puller that the first stream start began.
void WaitForPull(sim::SimulatedCamera& camera) {
  const auto deadline = steady_clock::now() + kArrival;
  while (camera.RequestCount("PullMessages") == 0 && steady_clock::now() < deadline)
    camera.WaitForRequests(camera.RequestCount() + 1, milliseconds(200));
  ASSERT_GT(camera.RequestCount("PullMessages"), 0u);
}

TEST_F(LiveMediaTest, TheFirstStreamStartBringsTheCamerasEvents) {
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));
  WaitForPull(*m_camera);

  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", true));
  const auto motion = m_host.WaitEvent(kEventMotion);
  ASSERT_TRUE(motion);
  EXPECT_EQ(std::memcmp(motion->status.tag, "KeSt", 4), 0);
  EXPECT_EQ(motion->status.type, kEventMotion);
  EXPECT_EQ(motion->status.motion, 1u);

  m_camera->RaiseEvent(sim::DigitalInputEvent("DigitalInput_1", true));
  const auto input = m_host.WaitEvent(kEventIoStatus);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->status.io_mask, 1u);  // input 0 active, every output inactive

  // The host switches events off: the held pull ends at once.
  HostEventSettings off{};
  const auto started = steady_clock::now();
  EXPECT_TRUE(object->interfaces.connection->Extend(connection_extend::EVENT_SETTINGS, &off, sizeof off));
  EXPECT_LT(steady_clock::now() - started, milliseconds(1000));
}

TEST_F(LiveMediaTest, DisconnectingWhileThePullIsHeldAndFramesFlowReturnsAtOnceAndEndsEveryCall) {
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));
  WaitForPull(*m_camera);

  const std::vector<uint8_t> picture(1000, 0x11);
  standins::ScriptedDelivery burst;
  burst.count = 100000;
  burst.data = picture.data();
  burst.size = static_cast<uint32_t>(picture.size());
  ASSERT_TRUE(m_control->Deliver(0, &burst));
  m_host.WaitFrames(10);

  // The host's commands race the frames and the disconnection.
  std::atomic<bool> stop{false};
  std::thread commands([&] {
    HostEventSettings settings{};
    while (!stop.load()) {
      settings.mask = settings.mask == 0 ? 0xFFFF : 0;
      object->interfaces.connection->Extend(connection_extend::EVENT_SETTINGS, &settings, sizeof settings);
      object->interfaces.video->SetStreamValue(0, 0, static_cast<int32_t>(settings.mask & 7), 0);
    }
  });
  std::this_thread::sleep_for(milliseconds(50));
  stop = true;
  commands.join();

  const auto started = steady_clock::now();
  Disconnect();
  EXPECT_LT(steady_clock::now() - started, milliseconds(1500));
  const long calls = m_host.Calls();
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(m_host.Calls(), calls) << "the host heard from the library after QuorixDisconnect returned";
}

TEST_F(LiveMediaTest, HostPcmLeavesThroughTheBackChannelAsMuLaw) {
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));
  ASSERT_TRUE(object->interfaces.audio->Enable2WayAudio(2, 0, 0));

  // One block of 1024 samples: silence, then a level whose code is known.
  HostPcm pcm(0, 1000);
  ASSERT_TRUE(object->interfaces.audio->Send2WayAudio(&pcm.block, 0));

  std::vector<uint8_t> sent(2048);
  ASSERT_EQ(m_control->BackChannel(0, sent.data(), static_cast<uint32_t>(sent.size())), 1024u);
  for (std::size_t i = 0; i < 1024; ++i) ASSERT_EQ(sent[i], i % 2 == 0 ? 0xFF : 0xCE) << "at " << i;

  // G.711 from the host passes unchanged.
  const std::vector<uint8_t> law = {0x01, 0x7F, 0x80, 0xFE};
  AUD_EXTRA_DATA1 mu{.codec = kAudioCodecMuLaw};
  QuorixAudioData block = pcm.block;
  block.data = law.data();
  block.length = static_cast<int32_t>(law.size());
  block.extra = &mu;
  ASSERT_TRUE(object->interfaces.audio->Send2WayAudio(&block, 0));
  ASSERT_EQ(m_control->BackChannel(0, sent.data(), static_cast<uint32_t>(sent.size())), 1028u);
  EXPECT_TRUE(std::equal(law.begin(), law.end(), sent.begin() + 1024));
}

class LiveMediaOverRtspTest : public LiveMediaTest {
 protected:
  bool OverTheNetwork() const override { return true; }
};

TEST_F(LiveMediaOverRtspTest, FramesMotionAndHostAudioCrossTheRealStream) {
  ASSERT_NE(m_camera->Rtsp(), nullptr) << "the simulated camera's RTSP server did not start";
  IQuorixObject* object = Connect();
  ASSERT_TRUE(object->interfaces.video->EnableVideo(1, 0, 0));

  const auto frames = m_host.WaitFrames(5);
  ASSERT_GE(frames.size(), 5u);
  for (const auto& frame : frames) {
    EXPECT_EQ(frame.camera_number, kCameraNumber);
    EXPECT_EQ(frame.codec, kCodecH264);
    EXPECT_GT(frame.size, 0u);
    EXPECT_GT(frame.width, 0);
    EXPECT_EQ(frame.source.brand_id, static_cast<uint32_t>(kKestravon7Brand));
    EXPECT_EQ(0, std::memcmp(frame.source.mac_address, kMac.data(), kMac.size()));
  }

  // The stream's metadata: each packet as an analytics payload, motion as a motion event.
  ASSERT_TRUE(m_host.WaitEvent(kEventAnalytics));
  ASSERT_TRUE(m_host.WaitEvent(kEventMotion));

  ASSERT_TRUE(object->interfaces.audio->Enable2WayAudio(2, 0, 0));
  HostPcm pcm(-1, 32767);
  ASSERT_TRUE(object->interfaces.audio->Send2WayAudio(&pcm.block, 0));
  // The back channel's own session may take seconds to start on a loaded machine.
  ASSERT_TRUE(m_camera->Rtsp()->WaitForBackChannelBytes(1024, seconds(30)));
  const std::vector<uint8_t> heard = m_camera->Rtsp()->BackChannelBytes();
  for (std::size_t i = 0; i < 1024; ++i) ASSERT_EQ(heard[i], i % 2 == 0 ? 0x7F : 0x80) << "at " << i;

  const auto started = steady_clock::now();
  Disconnect();
  EXPECT_LT(steady_clock::now() - started, seconds(2));
  const long calls = m_host.Calls();
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(m_host.Calls(), calls);
}

}  // namespace
}  // namespace quorix
