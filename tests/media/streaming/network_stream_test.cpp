// The live stream end to end: the simulated camera's stream addresses and RTSP server, the stand-in RTSP
// client library, and the host's callback behind the stream callback object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "media/streaming/live_stream_fixture.h"
#include "media/streaming/recording_host.h"
#include "platform/ini_file.h"
#include "simulator/rtsp/rtsp_server.h"
#include "standins/rtsp_library.h"

namespace quorix::media {
namespace {

using ::testing::ElementsAre;
using testing::HostEvent;
using testing::HostFrame;

class NetworkStreamTest : public testing::LiveStreamTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_rtsp.library.IsLoaded()) << test::RtspLibraryPath();
    m_create = m_rtsp.create;
    m_release = m_rtsp.release;
    m_serveRtsp = true;
  }

  // The camera object's part at connection and at the host's SetEventCallback.
  void ConnectHost() {
    m_callback->SetIdentity({.camera_number = 4,
                             .host = testing::kLoopback,
                             .device_service = m_link->Addresses().device,
                             .manufacturer = "SimCam",
                             .brand_id = 202,
                             .mac = testing::kMac,
                             .mac2 = {9, 8, 7, 6, 5, 4}});
    m_callback->SetHostCallback(&m_host);
  }

  static bool MotionArrived(const std::vector<HostFrame>&, const std::vector<HostEvent>& events) {
    return std::any_of(events.begin(), events.end(), [](const HostEvent& event) {
      return event.record.type == kEventMotion && event.As<IoStatusRecord>().motion == 1;
    });
  }

  test::RtspLibrary m_rtsp;
  testing::RecordingHost m_host;
};

TEST_F(NetworkStreamTest, FramesOverRtspReachTheHostStampedUntilTheDisconnection) {
  Connect();
  ConnectHost();
  Attach();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(m_host.WaitFor([](const auto& frames, const auto&) { return frames.size() >= 3; }));

  // The disconnection: after the clear and the release nothing more reaches the host.
  m_callback->ClearHostCallback();
  m_stream->Release();
  m_host.gone = true;
  for (const HostFrame& frame : m_host.Frames()) {
    EXPECT_EQ(frame.codec, kCodecH264);
    EXPECT_EQ(frame.camera_number, 4);
    EXPECT_EQ(frame.source.brand_id, 202u);
    EXPECT_THAT(frame.source.mac_address, ElementsAre(2, 0, 0x5e, 0, 0, 1));
    EXPECT_THAT(frame.source.mac_address2, ElementsAre(9, 8, 7, 6, 5, 4));
  }
  EXPECT_EQ(m_host.late.load(), 0);
}

TEST_F(NetworkStreamTest, StreamMetadataBecomesMotionAndTheBindAddressIsRecorded) {
  Connect();
  ConnectHost();
  Attach();
  ASSERT_TRUE(Start());
  m_camera->Rtsp()->PublishMotion(true);
  ASSERT_TRUE(
      m_host.WaitFor([](const auto& frames, const auto& events) { return MotionArrived(frames, events); }));
  m_stream->Release();

  const auto events = m_host.Events();
  const auto motion = std::find_if(events.begin(), events.end(),
                                   [](const HostEvent& event) { return event.record.type == kEventMotion; });
  // The packet's analytics event comes first.
  ASSERT_NE(motion, events.begin());
  EXPECT_EQ(std::prev(motion)->record.type, kEventAnalytics);
  EXPECT_EQ(std::prev(motion)->As<VaPayloadHeader>().head.kind, kVaStreamMetadata);
  EXPECT_EQ(platform::IniReadString((m_folder / "ANR_INFO.ini").string(), "INFO", testing::kLoopback, ""),
            "127.0.0.1");
}

TEST_F(NetworkStreamTest, ForcedUdpStreamsOverUdp) {
  Connect();
  m_connection.forced_transport = 0;
  ConnectHost();
  Attach();
  ASSERT_TRUE(Start());
  EXPECT_THAT(AskedProtocols(), ElementsAre("media:UDP"));
  EXPECT_TRUE(m_host.WaitFor([](const auto& frames, const auto&) { return frames.size() >= 3; }));
  m_stream->StartStopVideo(0);
  EXPECT_FALSE(m_stream->HasReceiver());
}

}  // namespace
}  // namespace quorix::media
