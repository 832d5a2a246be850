// The stream callback object between the stream receiver and the host: what the host receives for each call
// the receiver makes, and when it receives nothing.
#include "media/streaming/stream_callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "media/streaming/recording_host.h"
#include "platform/ini_file.h"
#include "platform/module_path.h"

// Counts the allocations of the thread that asks for it, to show what forwarding a frame costs.
namespace {
thread_local bool t_countAllocations = false;
thread_local int t_allocations = 0;
}  // namespace

// Kept out of line, so that the compiler does not pair the malloc and free inside them with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (t_countAllocations) ++t_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quorix::media {
namespace {

using ::testing::ElementsAre;
using testing::HostEvent;
using ::testing::IsEmpty;
using testing::RecordingHost;

constexpr char kHost[] = "10.0.0.2";
constexpr char kDevice[] = "http://10.0.0.2/onvif/device_service";

std::string MetadataDocument(const std::string& topic, const std::string& value, const std::string& utc,
                             std::size_t padding = 0) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<tt:MetadataStream xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
         "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\"><tt:Event><wsnt:NotificationMessage>"
         "<wsnt:Topic>" +
         topic + "</wsnt:Topic><wsnt:Message><tt:Message" + (utc.empty() ? "" : " UtcTime=\"" + utc + "\"") +
         "><tt:Data><tt:SimpleItem Name=\"IsMotion\" Value=\"" + value +
         "\"/></tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage></tt:Event>" +
         std::string(padding, ' ') + "</tt:MetadataStream>";
}

constexpr char kMotionTopic[] = "tns1:VideoSource/MotionAlarm";
constexpr char kUtc[] = "2024-01-02T03:04:05.678Z";
constexpr uint32_t kUtcSeconds = 1704164645;

class StreamCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder =
        std::filesystem::temp_directory_path() /
        ("quorix-stream-callback-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_callback = std::make_unique<CEventCallBack>(m_folder.string());
    Identify("SimCam");
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }
  void TearDown() override {
    SetLogWatcher(nullptr);
    std::filesystem::remove_all(m_folder);
  }

  void Identify(const std::string& manufacturer) {
    m_callback->SetIdentity({.camera_number = 7,
                             .host = kHost,
                             .device_service = kDevice,
                             .manufacturer = manufacturer,
                             .brand_id = 207,
                             .mac = {1, 2, 3, 4, 5, 6},
                             .mac2 = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}});
  }

  // One Extend call as the receiver makes it, with `payload` as its data.
  void SendExtend(int32_t kind, int32_t sub_code, const std::string& payload, int32_t length = -2) {
    KsrExtendData block{};
    block.sub_code = sub_code;
    block.payload = reinterpret_cast<const uint8_t*>(payload.data());
    block.payload_length = length == -2 ? static_cast<int32_t>(payload.size()) : length;
    m_callback->Extend(kind, &block, 3);
  }

  void SendBindAddress(const std::string& address) {
    KsrBindIpEvent data{};
    address.copy(data.bind_address, sizeof(data.bind_address) - 1);
    HostEventRecord record{};
    record.type = STA_RTSP_BIND_IP;
    record.attachment = &data;
    record.attachment_size = sizeof(data);
    m_callback->EventCallback(&record, 0);
  }

  std::string AnrValue() {
    return platform::IniReadString((m_folder / "ANR_INFO.ini").string(), "INFO", kHost, "<none>");
  }

  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  std::vector<uint32_t> EventTypes() {
    std::vector<uint32_t> types;
    for (const auto& event : m_host.Events()) types.push_back(event.record.type);
    return types;
  }

  std::filesystem::path m_folder;
  std::unique_ptr<CEventCallBack> m_callback;
  RecordingHost m_host;
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

TEST_F(StreamCallbackTest, FrameReachesTheHostStampedWithCameraNumberBrandAndBothHardwareAddresses) {
  ASSERT_TRUE(m_callback->SetHostCallback(&m_host));
  QuorixVideoFrame frame{};
  frame.width = 640;
  m_callback->VideoRawCallback(&frame, 9);

  ASSERT_EQ(m_host.Frames().size(), 1u);
  const auto seen = m_host.Frames()[0];
  EXPECT_EQ(seen.camera_number, 7);
  EXPECT_EQ(seen.source_valid, 1u);
  ASSERT_TRUE(seen.has_source);
  EXPECT_EQ(seen.source.brand_id, 207u);
  EXPECT_THAT(seen.source.mac_address, ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_THAT(seen.source.mac_address2, ElementsAre(0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6));
  EXPECT_EQ(seen.source.reserved_10, 0u);
  EXPECT_THAT(m_host.Calls(), ElementsAre("VideoRaw(0,9)"));
}

// A host that only counts, so that what the test measures is the forwarding alone.
class CountingHost final : public CQuorixObjectCallback {
 public:
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) override {
    if (frame->source != nullptr && frame->source->brand_id == 207) ++frames;
  }
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord*, uintptr_t) override {}
  void QUORIX_THISCALL Extend(int32_t, void*, uintptr_t) override {}
  int frames = 0;
};

TEST_F(StreamCallbackTest, ForwardingAFrameAllocatesNothing) {
  CountingHost host;
  m_callback->SetHostCallback(&host);
  QuorixVideoFrame frame{};
  t_allocations = 0;
  t_countAllocations = true;
  for (int i = 0; i < 1000; ++i) m_callback->VideoRawCallback(&frame, 0);
  t_countAllocations = false;
  EXPECT_EQ(t_allocations, 0);
  EXPECT_EQ(host.frames, 1000);

  // The count sees an allocation when there is one.
  t_countAllocations = true;
  const auto probe = std::make_unique<int>(1);
  t_countAllocations = false;
  EXPECT_EQ(t_allocations, 1);
}

TEST_F(StreamCallbackTest, WordSlotsPassTheirWordsOnUnchanged) {
  m_callback->SetHostCallback(&m_host);
  m_callback->CameraInfoCallback(1, 2);
  m_callback->AccessPermissionCallback(3, 4);
  m_callback->VideoBmpCallback(5, 6);
  m_callback->GetVideoInfoCallback(7, 8);
  m_callback->AudioRawCallback(9, 10);
  m_callback->AudioStreamCallback(11, 12);
  m_callback->GetAudioInfoCallback(13, 14);
  EXPECT_THAT(m_host.Calls(),
              ElementsAre("CameraInfo(1,2)", "AccessPermission(3,4)", "VideoBmp(5,6)", "GetVideoInfo(7,8)",
                          "AudioRaw(9,10)", "AudioStream(11,12)", "GetAudioInfo(13,14)"));
}

TEST_F(StreamCallbackTest, DisabledObjectPassesNothingOnNotEvenExtend) {
  m_callback->SetHostCallback(&m_host);
  EXPECT_FALSE(m_callback->SetHostCallback(nullptr));
  EXPECT_EQ(m_callback->HostCallback(), &m_host);  // kept, only disabled

  QuorixVideoFrame frame{};
  m_callback->VideoRawCallback(&frame, 0);
  m_callback->CameraInfoCallback(1, 2);
  SendExtend(kKsrExtendVaData, kKsrVaDataSubCode, "payload");
  SendBindAddress("192.168.0.5");
  EXPECT_THAT(m_host.Calls(), IsEmpty());
  EXPECT_EQ(AnrValue(), "<none>");

  EXPECT_TRUE(m_callback->SetHostCallback(&m_host));
  m_callback->CameraInfoCallback(1, 2);
  EXPECT_THAT(m_host.Calls(), ElementsAre("CameraInfo(1,2)"));
}

TEST_F(StreamCallbackTest, AfterTheDisconnectionsClearAFrameOnlyLogsTheMissingCallback) {
  m_callback->SetHostCallback(&m_host);
  m_callback->ClearHostCallback();
  QuorixVideoFrame frame{};
  m_callback->VideoRawCallback(&frame, 0);
  m_callback->VideoBmpCallback(0, 0);
  EXPECT_EQ(m_host.CallCount(), 0);
  EXPECT_EQ(m_callback->HostCallback(), nullptr);
  EXPECT_TRUE(Logged("CQuorix_ONIVF::g_pCallbackCtrl is NULL\n"));
}

TEST_F(StreamCallbackTest, FirstBindAddressOfAStreamGoesToAnrInfoUpToItsLineBreakThenToTheHost) {
  m_callback->SetHostCallback(&m_host);
  SendBindAddress("192.168.0.5\r\n[OTHER]\nkey=1");
  EXPECT_EQ(AnrValue(), "192.168.0.5");
  EXPECT_EQ(platform::IniReadString((m_folder / "ANR_INFO.ini").string(), "OTHER", "key", "<none>"),
            "<none>");
  EXPECT_TRUE(Logged("STA_RTSP_BIND_IP Device IP(10.0.0.2) bindIP(192.168.0.5)\n"));

  // Later ones of the same stream pass straight on.
  SendBindAddress("192.168.0.6");
  EXPECT_EQ(AnrValue(), "192.168.0.5");
  EXPECT_EQ(EventTypes(), (std::vector<uint32_t>{STA_RTSP_BIND_IP, STA_RTSP_BIND_IP}));

  // A new stream examines the next one again.
  m_callback->ClearBindAddressRecorded();
  SendBindAddress("192.168.0.7");
  EXPECT_EQ(AnrValue(), "192.168.0.7");
}

TEST_F(StreamCallbackTest, EmptyBindAddressIsLoggedAndNotPassedOn) {
  m_callback->SetHostCallback(&m_host);
  SendBindAddress("\r\n192.168.0.5");
  EXPECT_THAT(m_host.Calls(), IsEmpty());
  EXPECT_EQ(AnrValue(), "<none>");
  EXPECT_TRUE(Logged("STA_RTSP_BIND_IP error!! Device IP(10.0.0.2)\n"));
}

// What the host receives, in order, for one Extend packet of the receiver.
struct ExtendCase {
  const char* name;
  const char* manufacturer;
  int32_t kind;
  int32_t sub_code;
  bool motion_document;
  std::vector<std::string> calls;
  int32_t analytics_kind;  // of the analytics event, 0 when none
};

class StreamCallbackExtendTest : public StreamCallbackTest,
                                 public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(StreamCallbackExtendTest, HostGetsExtendFirstThenTheEventsOfThePacket) {
  const ExtendCase& c = GetParam();
  Identify(c.manufacturer);
  m_callback->SetHostCallback(&m_host);
  const std::string payload = c.motion_document ? MetadataDocument(kMotionTopic, "true", kUtc) : "va-bytes";
  SendExtend(c.kind, c.sub_code, payload);

  EXPECT_EQ(m_host.Calls(), c.calls);
  if (c.analytics_kind != 0) {
    const auto events = m_host.Events();
    ASSERT_FALSE(events.empty());
    const auto header = events[0].As<VaPayloadHeader>();
    EXPECT_EQ(header.head.kind, c.analytics_kind);
    EXPECT_EQ(header.payload_length, payload.size());
    EXPECT_EQ(events[0].record.attachment_size, sizeof(VaPayloadHeader) + payload.size());
    EXPECT_EQ(std::string(events[0].attachment.begin() + sizeof(VaPayloadHeader), events[0].attachment.end()),
              payload);
    EXPECT_EQ(events[0].value, 0u);
  }
}

const std::string kAnalytics = "Event(" + std::to_string(kEventAnalytics) + ",0)";
const std::string kMotion = "Event(" + std::to_string(kEventMotion) + ",3)";

INSTANTIATE_TEST_SUITE_P(
    Packets, StreamCallbackExtendTest,
    ::testing::Values(
        ExtendCase{
            "VaData", "SimCam", kKsrExtendVaData, kKsrVaDataSubCode, false, {"Extend(1,3)", kAnalytics}, 500},
        ExtendCase{"VaDataOfKestravon9",
                   "Kestravon_9",
                   kKsrExtendVaData,
                   kKsrVaDataSubCode,
                   false,
                   {"Extend(1,3)", kAnalytics},
                   505},
        ExtendCase{"VaDataOfAnotherSubCodeIsMetadata",
                   "SimCam",
                   kKsrExtendVaData,
                   5,
                   true,
                   {"Extend(1,3)", kMotion},
                   0},
        ExtendCase{"VaData2",
                   "SimCam",
                   kKsrExtendVaData2,
                   kKsrVaData2SubCode,
                   false,
                   {"Extend(3,3)", kAnalytics},
                   501},
        ExtendCase{"VaData2OfAnotherSubCodeIsMetadata",
                   "SimCam",
                   kKsrExtendVaData2,
                   0,
                   true,
                   {"Extend(3,3)", kMotion},
                   0},
        ExtendCase{"MetadataIsAnalyticsBeforeMotion",
                   "SimCam",
                   4,
                   0,
                   true,
                   {"Extend(4,3)", kAnalytics, kMotion},
                   504},
        ExtendCase{
            "MetadataOfBosch", "Bosch Security", 9, 0, true, {"Extend(9,3)", kAnalytics, kMotion}, 502},
        ExtendCase{"MetadataWithoutMotion", "SimCam", 4, 0, false, {"Extend(4,3)", kAnalytics}, 504}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StreamCallbackTest, NegativePayloadLengthDropsThePacket) {
  m_callback->SetHostCallback(&m_host);
  SendExtend(4, 0, MetadataDocument(kMotionTopic, "true", kUtc), -1);
  SendExtend(kKsrExtendVaData, kKsrVaDataSubCode, "x", -100);
  EXPECT_THAT(m_host.Calls(), IsEmpty());
}

TEST_F(StreamCallbackTest, MotionEventCarriesTheMessageTimeAndTheTrigger) {
  m_callback->SetHostCallback(&m_host);
  SendExtend(4, 0, MetadataDocument(kMotionTopic, "1", kUtc));
  const auto events = m_host.Events();
  ASSERT_EQ(events.size(), 2u);
  const HostEvent& motion = events[1];
  EXPECT_EQ(motion.record.type, kEventMotion);
  EXPECT_EQ(motion.record.camera_index, 0);
  EXPECT_EQ(motion.record.attachment_size, 36u);
  EXPECT_EQ(motion.record.time.year, 2024);
  EXPECT_EQ(motion.record.time.month, 1);
  EXPECT_EQ(motion.record.time.day, 2);
  EXPECT_EQ(motion.record.time.hour, 3);
  EXPECT_EQ(motion.record.time.minute, 4);
  EXPECT_EQ(motion.record.time.second, 5);
  EXPECT_EQ(motion.record.time.milliseconds, 678);
  const auto status = motion.As<IoStatusRecord>();
  EXPECT_EQ(std::string(status.tag, 4), "KeSt");
  EXPECT_EQ(status.type, kEventMotion);
  EXPECT_EQ(status.seconds, kUtcSeconds);
  EXPECT_EQ(status.camera_index, 0u);
  EXPECT_EQ(status.motion, 1u);
  EXPECT_TRUE(Logged(
      "<ONVIF MOTION> : IP(http://10.0.0.2/onvif/device_service) value(1) Motion Detect  from rtsp\n"));
}

TEST_F(StreamCallbackTest, OnlyOneTwoSpellingsOfTrueAndOneCountAsMotion) {
  m_callback->SetHostCallback(&m_host);
  const std::vector<std::pair<std::string, uint32_t>> values = {
      {"1", 1}, {"true", 1}, {"TRUE", 1}, {"True", 0}, {"false", 0}, {"yes", 0}, {"2", 0}};
  for (const auto& [value, motion] : values) {
    SendExtend(4, 0, MetadataDocument(kMotionTopic, value, kUtc));
    const auto events = m_host.Events();
    ASSERT_EQ(events.back().record.type, kEventMotion) << value;
    EXPECT_EQ(events.back().As<IoStatusRecord>().motion, motion) << value;
  }
}

TEST_F(StreamCallbackTest, MetadataThatNamesNoMotionGivesNoMotionEvent) {
  m_callback->SetHostCallback(&m_host);
  SendExtend(4, 0, MetadataDocument(kMotionTopic, "", kUtc));
  EXPECT_TRUE(Logged("<ONVIF_MOTION> motion value is Null ip(http://10.0.0.2/onvif/device_service) \n"));
  SendExtend(4, 0, MetadataDocument("tns1:Device/Trigger/DigitalInput", "true", kUtc));
  SendExtend(4, 0, MetadataDocument("tns1:RuleEngine/LineDetector/Crossed", "", kUtc));
  EXPECT_TRUE(Logged("ONVIF Event : Cross line trigger from rtsp\n"));
  EXPECT_TRUE(Logged("<ONVIF_ERR> crossed is NULL!! \n"));
  EXPECT_EQ(EventTypes(), (std::vector<uint32_t>{kEventAnalytics, kEventAnalytics, kEventAnalytics}));
}

TEST_F(StreamCallbackTest, MetadataOfTheBufferSizeOrMoreIsParsedAsWell) {
  m_callback->SetHostCallback(&m_host);
  for (const std::size_t size : {CEventCallBack::kMetadataBufferSize - 1, CEventCallBack::kMetadataBufferSize,
                                 3 * CEventCallBack::kMetadataBufferSize}) {
    const std::string bare = MetadataDocument(kMotionTopic, "true", kUtc);
    const std::string document = MetadataDocument(kMotionTopic, "true", kUtc, size - bare.size());
    ASSERT_EQ(document.size(), size);
    SendExtend(4, 0, document);
    EXPECT_EQ(m_host.Events().back().record.type, kEventMotion) << size;
  }
}

// Message times that end the handling, and the line each logs.
TEST_F(StreamCallbackTest, MalformedMessageTimeEndsThePacketWithItsLine) {
  m_callback->SetHostCallback(&m_host);
  const std::vector<std::pair<std::string, std::string>> times = {
      {"", "<ONVIF_META> IP(http://10.0.0.2/onvif/device_service) constTime is Null \n"},
      {"20240102", "<ONVIF_META> IP(http://10.0.0.2/onvif/device_service) constTime is Null2 \n"},
      {"2024-01", "[ONVIF EVENT] time month format err\n"},
      {"2024-01-02 03:04:05Z", "[ONVIF EVENT] time day format err\n"},
      {"2024-01-02T03.04.05Z", "[ONVIF EVENT] time hour format err\n"},
      {"2024-01-02T03:04.05Z", "[ONVIF EVENT] time sec format err\n"},
      {"2024-01-02T03:04:05", "[ONVIF EVENT] time msec format err\n"},
      {"2024-01-02T03:04:05.678", "[ONVIF EVENT] time msec format err\n"},
  };
  for (const auto& [time, line] : times) {
    SendExtend(4, 0, MetadataDocument(kMotionTopic, "true", time));
    EXPECT_TRUE(Logged(line)) << time;
    EXPECT_EQ(m_host.Events().back().record.type, kEventAnalytics) << time;
  }
}

TEST_F(StreamCallbackTest, TimeWithoutFractionKeepsTheSecondsAndGivesAMotionEvent) {
  m_callback->SetHostCallback(&m_host);
  SendExtend(4, 0, MetadataDocument(kMotionTopic, "true", "2024-01-02T03:04:05Z"));
  const auto events = m_host.Events();
  ASSERT_EQ(events.back().record.type, kEventMotion);
  EXPECT_EQ(events.back().record.time.second, 5);
  EXPECT_EQ(events.back().As<IoStatusRecord>().seconds, kUtcSeconds);
}

TEST_F(StreamCallbackTest, FishEyeBlockIsKeptAndReported) {
  m_callback->SetHostCallback(&m_host);
  EXPECT_FALSE(m_callback->FishEyeReceived());
  QuorixFishEyeInfo info{};
  info.view_width = 1920;
  info.view_height = 1080;
  info.centre_x = 960;
  info.centre_y = 540;
  m_callback->Extend(kKsrExtendFishEye, &info, 1);

  EXPECT_TRUE(m_callback->FishEyeReceived());
  EXPECT_EQ(m_callback->FishEye().centre_x, 960);
  EXPECT_EQ(m_callback->FishEye().view_height, 1080);
  const auto events = m_host.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(m_host.Calls().front(), "Extend(2,1)");
  EXPECT_EQ(events[0].record.type, kEventFishEye);
  EXPECT_EQ(events[0].record.attachment_size, 148u);
  EXPECT_EQ(events[0].As<QuorixFishEyeInfo>().centre_y, 540);
  EXPECT_TRUE(Logged(
      "<FISHEYE> Onvif RTSP Call Back update fiseye info IP(10.0.0.2) cur_w(1920) cur_h(1080) cur_cy(540) "
      "cur_cx(960)  \n"));
}

TEST_F(StreamCallbackTest, MissingDataIsLoggedAndNothingReachesTheHost) {
  m_callback->SetHostCallback(&m_host);
  m_callback->Extend(4, nullptr, 0);
  m_callback->VideoRawCallback(nullptr, 0);
  EXPECT_EQ(m_host.CallCount(), 0);
  EXPECT_TRUE(Logged("[ONVIF] pCallback or pExtendData is NULL\n"));
}

// The receiver's threads keep calling while the host's callback is set, disabled and cleared: nothing may
// reach the host once the clear has returned.
TEST_F(StreamCallbackTest, NoCallReachesTheHostAfterTheClearReturned) {
  m_callback->SetHostCallback(&m_host);
  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  auto feed = [&] {
    const std::string document = MetadataDocument(kMotionTopic, "true", kUtc);
    while (!stop.load()) {
      QuorixVideoFrame frame{};
      m_callback->VideoRawCallback(&frame, 0);
      m_callback->AudioRawCallback(1, 2);
      KsrExtendData block{};
      block.payload = reinterpret_cast<const uint8_t*>(document.data());
      block.payload_length = static_cast<int32_t>(document.size());
      m_callback->Extend(4, &block, 0);
      ++rounds;
    }
  };
  std::thread first(feed);
  std::thread second(feed);
  while (m_host.CallCount() < 200) std::this_thread::yield();
  for (int i = 0; i < 20; ++i) {
    m_callback->SetHostCallback(nullptr);
    m_callback->SetHostCallback(&m_host);
  }
  m_callback->ClearHostCallback();
  m_host.gone = true;
  const int after_clear = rounds.load();
  while (rounds.load() < after_clear + 100) std::this_thread::yield();
  stop = true;
  first.join();
  second.join();
  EXPECT_EQ(m_host.late.load(), 0);
}

TEST(AnrInfoFolder, IsTheHostProgramsFolderWithoutTheLibrary) {
  const std::string program = platform::HostProgramPath();
  EXPECT_EQ(AnrInfoFolder(), program.substr(0, program.rfind(platform::PathSeparator())));
}

}  // namespace
}  // namespace quorix::media
