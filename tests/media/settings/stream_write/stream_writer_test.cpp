// Writing the host's stream settings to the simulated camera: what reached it on the wire, what it holds
// afterwards, and what the makers' roads were handed.
#include "media/settings/stream_write/stream_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/url.h"
#include "camera/camera_link.h"
#include "simulator/camera_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings {
namespace {

namespace fs = std::filesystem;
using sim::testing::Find;

// A maker's client that reads the streams it was given and keeps what it is asked to write.
class RecordingMaker final : public makers::StreamMaker {
 public:
  // The writer receives this client through a unique_ptr and may destroy it before the test looks.
  // What was asked and written therefore goes through references into FakeMakers, which lives as
  // long as the fixture.
  RecordingMaker(makers::MakerStreamSettings camera, bool reads,
                 std::vector<makers::MakerStreamSettings>& written, int32_t& asked_channel)
      : m_camera(camera), m_reads(reads), m_written(written), m_askedChannel(asked_channel) {}
  bool GetStreamCapsIni(ProfileIniBuffer*) override { return false; }
  bool GetStreamSettings(makers::MakerStreamSettings& settings) override {
    // Noted before the read can fail, so a test can check the channel even for a camera that does
    // not answer.
    m_askedChannel = settings.channel;
    if (!m_reads) return false;
    // The assignment that follows replaces the whole record, channel included. The requested
    // channel is saved and put back so the answer belongs to the channel that was asked for.
    const int32_t channel = settings.channel;
    settings = m_camera;
    settings.channel = channel;
    return true;
  }
  bool SetStreamSettings(const makers::MakerStreamSettings& settings) override {
    m_written.push_back(settings);
    return true;
  }
  bool SetRotation(makers::ImageCode) override { return false; }

 private:
  makers::MakerStreamSettings m_camera;
  bool m_reads;
  std::vector<makers::MakerStreamSettings>& m_written;
  int32_t& m_askedChannel;
};

// The connection's makers' roads, recorded.
class FakeMakers final : public StreamWriteMakers {
 public:
  bool SetCaptureMode(int32_t width, int32_t height, int32_t* frame_rate) override {
    // The frame rate goes both ways: the writer's proposal is recorded first, then overwritten
    // with what the mode allows.
    capture_modes.push_back({width, height, *frame_rate});
    *frame_rate = capture_frame_rate;
    return capture_accepted;
  }
  bool SendLapiCommand(int32_t command, int32_t stream) override {
    lapi_commands.emplace_back(command, stream);
    return true;
  }
  bool SendDomeUpdate(const std::string& update) override {
    dome_updates.push_back(update);
    return true;
  }
  std::unique_ptr<makers::StreamMaker> MakeStreamMaker(makers::MakerLine line) override {
    // The line is recorded even when no client is made for it, so a test sees each request for
    // one.
    made_lines.push_back(line);
    if (line == makers::MakerLine::kNone) return nullptr;
    // Built from the current members at every call, so changing maker_reads between two commands
    // affects the next one.
    return std::make_unique<RecordingMaker>(maker_camera, maker_reads, maker_written, asked_channel);
  }

  struct CaptureMode {
    int32_t width, height, frame_rate;
  };
  std::vector<CaptureMode> capture_modes;
  int32_t capture_frame_rate = 30;
  bool capture_accepted = true;
  std::vector<std::pair<int32_t, int32_t>> lapi_commands;
  std::vector<std::string> dome_updates;
  std::vector<makers::MakerLine> made_lines;
  makers::MakerStreamSettings maker_camera{};
  bool maker_reads = true;
  std::vector<makers::MakerStreamSettings> maker_written;
  // No valid channel is negative, so this value means that no client was asked to read.
  int32_t asked_channel = -1;
};

// What decides the road a write takes. The defaults give a Media2 camera of no special maker with
// two profiles and one video source.
struct CameraShape {
  sim::MediaKind media = sim::MediaKind::kMedia2;
  int profiles = 2;
  std::string manufacturer = "SimCam";
  bool plus = false;
  int video_sources = 1;
  std::vector<std::string> encodings = {"H264", "JPEG"};
};

class StreamSettingsWriterTest : public ::testing::Test {
 protected:
  // The order matters: the camera must be running before its port can go into the link and into
  // the service addresses.
  void StartCamera(const CameraShape& shape = {}) {
    sim::CameraSettings settings;
    settings.users = {{sim::testing::kUser, sim::testing::kPassword}};
    settings.media = shape.media;
    settings.profiles_per_source = shape.profiles;
    settings.manufacturer = shape.manufacturer;
    settings.plus_service = shape.plus;
    settings.video_sources = shape.video_sources;
    settings.encoder_options.resize(1);
    settings.encoder_options[0].encodings = shape.encodings;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_link = std::make_unique<camera::CameraLink>(camera::LinkSettings{.host = "127.0.0.1",
                                                                       .port = m_camera->Port(),
                                                                       .user = sim::testing::kUser,
                                                                       .password = sim::testing::kPassword},
                                                  [] { return false; });
    // The service addresses are filled in directly, without asking the camera for them. Tests that
    // expect a request count of zero depend on this, as a lookup would be counted too.
    for (auto [address, service] :
         {std::pair{&m_link->Addresses().device, "device"}, std::pair{&m_link->Addresses().media, "media"},
          std::pair{&m_link->Addresses().media2, "media2"}}) {
      *address = FixServiceUrlHost(m_camera->ServiceUrl(service), "127.0.0.1", m_camera->Port());
    }
    // The facts must agree with the simulated camera, so both are built from the same shape.
    m_facts = {.manufacturer = shape.manufacturer,
               .model = "SC-1000",
               .folders = {},
               .media2 = shape.media != sim::MediaKind::kMediaOnly,
               .video_source_count = shape.video_sources,
               .camera_address = "127.0.0.1",
               .object = this};
    SetLogWatcher([this](std::string_view line) {
      // The simulated camera runs several worker threads, so log lines may arrive from more than
      // one thread at a time.
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }
  // The watcher holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { SetLogWatcher(nullptr); }

  // A new writer for each command, so nothing a writer holds is carried over from one call to the
  // next.
  StreamSettingsWriter Writer() { return StreamSettingsWriter(*m_link, m_facts, m_makers); }

  std::vector<sim::RecordedRequest> Received(const std::string& service, const std::string& operation) {
    std::vector<sim::RecordedRequest> found;
    for (auto& request : m_camera->Requests()) {
      if (request.service == service && request.operation == operation) found.push_back(std::move(request));
    }
    return found;
  }

  // Returns a copy, so a state taken before a write can be compared with the one after it. A
  // profile number that does not exist throws.
  sim::VideoEncoder Encoder(int profile) {
    return m_camera->WithState([&](sim::CameraState& state) { return state.profiles.at(profile).encoder; });
  }

  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    // The whole line has to match, including double spaces, the space before the line break and
    // the break itself.
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  StreamWriteFacts m_facts;
  FakeMakers m_makers;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

// The main stream names every value it can, with its rate in thousandths. The sub stream leaves
// the GOP and quality at zero and gives its rate in whole frames, so one record exercises both the
// host's values and the fallbacks.
VS_SETTING3 TwoStreams() {
  VS_SETTING3 record{};
  record.stream_count = 2;
  VsStreamSetting& main = record.streams[0];
  main = {.width = 1280, .height = 720, .codec = kVsCodecH264, .gov_length = 40, .rate_control = kVsRateVbr};
  main.vbr_quality = 2;
  main.vbr_bitrate = 3000;
  main.vbr_frame_rate = 20000;
  VsStreamSetting& sub = record.streams[1];
  sub = {.width = 640, .height = 360, .codec = kVsCodecJpeg, .gov_length = 0, .rate_control = kVsRateCbr};
  sub.cbr_bitrate = 1024;
  sub.cbr_frame_rate = 10;
  return record;
}

TEST_F(StreamSettingsWriterTest, Media2CameraTakesEachStreamAndHoldsItAfterwards) {
  StartCamera();
  const VS_SETTING3 record = TwoStreams();
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  const auto sets = Received("media2", "SetVideoEncoderConfiguration");
  // Fatal because the next line indexes the result.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_TRUE(sets[0].authenticated);

  const sim::VideoEncoder main = Encoder(0);
  EXPECT_EQ(main.encoding, "H264");
  EXPECT_EQ(main.width, 1280);
  EXPECT_EQ(main.height, 720);
  EXPECT_EQ(main.gov_length, 40);
  EXPECT_DOUBLE_EQ(main.frame_rate, 20.0);
  EXPECT_EQ(main.bitrate_kbps, 3000);
  EXPECT_FALSE(main.constant_bitrate);
  // Quality step 2 from the record, turned into 7.0 by the plan.
  EXPECT_DOUBLE_EQ(main.quality, 7.0);
  const sim::VideoEncoder sub = Encoder(1);
  EXPECT_EQ(sub.encoding, "JPEG");
  EXPECT_EQ(sub.width, 640);
  EXPECT_TRUE(sub.constant_bitrate);
  EXPECT_EQ(sub.bitrate_kbps, 1024);
  EXPECT_DOUBLE_EQ(sub.quality, 5.0) << "host quality 0 is the middle";
}

TEST_F(StreamSettingsWriterTest, Media2StreamsWithoutASizeOrBeyondTheProfilesAreLeftAlone) {
  // With a single profile there is no encoder for the second stream. It is skipped without making
  // the command fail.
  StartCamera({.profiles = 1});
  VS_SETTING3 record = TwoStreams();
  EXPECT_TRUE(Writer().SetCurProfile(&record)) << "two streams on a camera of one profile";
  EXPECT_EQ(Received("media2", "SetVideoEncoderConfiguration").size(), 1u);

  // Requests add up over the whole test, so the first command's write has to be dropped before
  // counting the second's.
  m_camera->ClearRequests();
  // One zero side makes the plan unsendable. The stream is skipped and the command still succeeds.
  record.streams[0].width = 0;
  EXPECT_TRUE(Writer().SetCurProfile(&record));
  EXPECT_TRUE(Received("media2", "SetVideoEncoderConfiguration").empty());
}

TEST_F(StreamSettingsWriterTest, MediaCameraKeepsItsOwnNameCountQualityMulticastAndTimeout) {
  StartCamera({.media = sim::MediaKind::kMediaOnly});
  m_camera->WithState([](sim::CameraState& state) {
    // These values differ from anything in the host's record, so finding them in the request shows
    // that they were read from the camera first.
    sim::VideoEncoder& encoder = state.profiles[0].encoder;
    encoder.name = "Main Stream";
    encoder.use_count = 2;
    encoder.quality = 6;
    encoder.multicast = {.address = "239.1.2.3", .port = 5004, .ttl = 3, .auto_start = false};
    encoder.session_timeout = "PT30S";
  });
  VS_SETTING3 record = TwoStreams();
  // Without rate control the Media plan is not sendable, so this stream only leaves the log line
  // checked below.
  record.streams[1].rate_control = kVsRateDefault;
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  const auto sets = Received("media", "SetVideoEncoderConfiguration");
  ASSERT_EQ(sets.size(), 1u) << "a stream in the camera's own rate control is not sent";
  const std::string& body = sets[0].body;
  EXPECT_EQ(Find(body, "Name"), "Main Stream");
  EXPECT_EQ(Find(body, "UseCount"), "2");
  // The host asked for quality step 2, but the Media road leaves the camera's quality alone,
  // unlike the Media2 road.
  EXPECT_EQ(Find(body, "Quality"), "6");
  EXPECT_EQ(Find(body, "IPv4Address"), "239.1.2.3");
  EXPECT_EQ(Find(body, "Port"), "5004");
  EXPECT_EQ(Find(body, "SessionTimeout"), "PT00H00M30S") << "the camera's 30 s";
  EXPECT_EQ(Find(body, "EncodingInterval"), "2") << "VBR";
  EXPECT_EQ(Find(body, "ForcePersistence"), "true");
  EXPECT_TRUE(
      Logged("<SET_PROFILE> Media_1 Set Resolution/RateControl  is Zero!!  IP(127.0.0.1) Strm(1) \n"));

  const sim::VideoEncoder main = Encoder(0);
  EXPECT_EQ(main.width, 1280);
  EXPECT_EQ(main.gov_length, 40);
  EXPECT_EQ(main.bitrate_kbps, 3000);
  EXPECT_DOUBLE_EQ(main.frame_rate, 20.0);
  EXPECT_EQ(main.encoding_interval, 2);
}

TEST_F(StreamSettingsWriterTest, FailuresEndWithFalseAndKeepWhatWasWritten) {
  StartCamera();
  VS_SETTING3 record = TwoStreams();
  // The camera refuses this size only when the request arrives, so both writes are sent. The first
  // is not rolled back when the second fails.
  record.streams[1].width = 333;  // a size the camera does not offer
  record.streams[1].height = 333;
  EXPECT_FALSE(Writer().SetCurProfile(&record));
  EXPECT_EQ(Encoder(0).width, 1280) << "the first stream stays written";
  EXPECT_EQ(Received("media2", "SetVideoEncoderConfiguration").size(), 2u);

  // The profiles are read before anything is written, so a fault there ends the command without
  // touching an encoder.
  m_camera->SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  m_camera->ClearRequests();
  EXPECT_FALSE(Writer().SetCurProfile(&record));
  EXPECT_TRUE(Logged("<ONVIF>GetProfiles FAil\n"));
  EXPECT_TRUE(Received("media2", "SetVideoEncoderConfiguration").empty());
}

TEST_F(StreamSettingsWriterTest, ARecordTheHostCannotMeanSendsNothing) {
  StartCamera();
  VS_SETTING3 record = TwoStreams();
  // Nine is one more than the record can hold. Such counts are refused outright here and not cut
  // to eight as the plan helpers do.
  for (const int32_t count : {9, -1}) {
    record.stream_count = count;
    EXPECT_FALSE(Writer().SetCurProfile(&record)) << count;
  }
  EXPECT_FALSE(Writer().SetCurProfile(nullptr));
  RESO_SETTING reso{};
  // The valid stream indexes are 0 to 7, so these are the nearest values outside on each side.
  for (const int32_t stream : {-1, 8}) {
    reso.stream_index = stream;
    EXPECT_FALSE(Writer().SetReso(&reso)) << stream;
  }
  // The total count is checked, so not even a read may go out for a record that is refused.
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(StreamSettingsWriterTest, TheLapiLineSetsItsCaptureModeAndRateControlBesideMedia2) {
  StartCamera({.manufacturer = "Kestravon_2"});
  // Below the main stream's 20 fps, so the reduction shows in what the camera holds afterwards.
  m_makers.capture_frame_rate = 15;
  VS_SETTING3 record = TwoStreams();
  // High enough that both limits apply: the capture mode takes 25 down to 15, and the JPEG limit
  // then takes it to 5.
  record.streams[1].cbr_frame_rate = 25;
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  ASSERT_EQ(m_makers.capture_modes.size(), 1u);
  EXPECT_EQ(m_makers.capture_modes[0].width, 1280);
  EXPECT_EQ(m_makers.capture_modes[0].height, 720);
  // The mode is requested with 30 and not with the stream's own 20.
  EXPECT_EQ(m_makers.capture_modes[0].frame_rate, 30);
  EXPECT_TRUE(Logged("[VS_SETTING3] SetUniviewCaptureMode fps=15\n"));
  EXPECT_DOUBLE_EQ(Encoder(0).frame_rate, 15.0) << "20 comes down to what the mode allows";
  EXPECT_DOUBLE_EQ(Encoder(1).frame_rate, 5.0) << "the line's JPEG";
  // Stream 0 is VBR and gets command 51, stream 1 is CBR and gets command 50.
  EXPECT_EQ(m_makers.lapi_commands, (std::vector<std::pair<int32_t, int32_t>>{{51, 0}, {50, 1}}));

  // A main stream without a size sets no capture mode; a refused mode ends the command.
  m_makers.capture_modes.clear();
  record.streams[0].height = 0;
  EXPECT_TRUE(Writer().SetCurProfile(&record));
  EXPECT_TRUE(m_makers.capture_modes.empty());
  // The size has to be restored, or no capture mode would be requested and the refusal set next
  // would never be met.
  record.streams[0].height = 720;
  m_makers.capture_accepted = false;
  m_camera->ClearRequests();
  EXPECT_FALSE(Writer().SetCurProfile(&record));
  // The capture mode comes before the encoder writes, so a refusal leaves every stream as it was.
  EXPECT_TRUE(Received("media2", "SetVideoEncoderConfiguration").empty());
}

TEST_F(StreamSettingsWriterTest, TheLapiLineOnMediaMarksEachWrittenStreamInThePlusService) {
  StartCamera({.media = sim::MediaKind::kMediaOnly, .manufacturer = "Kestravon_2", .plus = true});
  VS_SETTING3 record = TwoStreams();
  // H265 needs both services: the Media request carries "H264" and the plus request names the real
  // codec.
  record.streams[0].codec = kVsCodecH265;
  record.streams[1].rate_control = kVsRateDefault;
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  std::vector<sim::RecordedRequest> plus;
  for (auto& request : m_camera->Requests()) {
    // Both services use the same operation name, so the namespace is what tells a plus request
    // apart.
    if (request.operation == "SetVideoEncoderConfiguration" &&
        request.operation_namespace.find("plus") != std::string::npos)
      plus.push_back(request);
  }
  ASSERT_EQ(plus.size(), 1u) << "the stream that was not written gets no plus request";
  EXPECT_EQ(Find(plus[0].body, "Encoding"), "H265");
  EXPECT_EQ(Find(plus[0].body, "Bitratetype"), "vbr");
  EXPECT_EQ(Find(plus[0].body, "ExtendEncodeModeType"), "NORMAL");
  EXPECT_EQ(Find(Received("media", "SetVideoEncoderConfiguration")[0].body, "Encoding"), "H264");

  // The same request made directly, with both flags off, replaces the H265 and vbr that the
  // command above left on this encoder.
  EXPECT_TRUE(Writer().SetPlusVideoEncoder(false, false, Encoder(0).token));
  EXPECT_EQ(Encoder(0).plus.bitrate_type, "cbr");
  EXPECT_EQ(Encoder(0).plus.encoding, "SVAC");
  EXPECT_TRUE(Logged("Set video encoder OK\n"));
}

TEST_F(StreamSettingsWriterTest, SetResoWritesItsStreamAndLeavesTheOnesBeforeAsTheCameraHasThem) {
  StartCamera({.media = sim::MediaKind::kMediaOnly});
  // Kept to show that stream 0 is untouched, although the record built for stream 1 also contains
  // a block for it.
  const sim::VideoEncoder before = Encoder(0);
  RESO_SETTING reso{};
  reso.codec = 3;
  reso.width = 320;
  reso.height = 180;
  reso.frame_rate = 12;
  reso.mode = kResoModeCbr;
  reso.cbr_bitrate = 256;
  // The block before this one is all zeros and so has no size to send, which is why a single write
  // reaches the camera.
  reso.stream_index = 1;
  ASSERT_TRUE(Writer().SetReso(&reso));
  EXPECT_EQ(Received("media", "SetVideoEncoderConfiguration").size(), 1u);
  EXPECT_EQ(Encoder(0).width, before.width);
  const sim::VideoEncoder sub = Encoder(1);
  EXPECT_EQ(sub.width, 320);
  EXPECT_EQ(sub.bitrate_kbps, 256);
  EXPECT_EQ(sub.encoding_interval, 1) << "CBR";
  // The record's interval is zero, which gives a GOP of 60.
  EXPECT_EQ(sub.gov_length, 60);
  EXPECT_TRUE(Logged("<SET_RESO> AF IP(127.0.0.1) Cam(0) Stm(1) Ret(1) \n"));
}

TEST_F(StreamSettingsWriterTest, MakersLinesReadEditAndWriteThroughTheirOwnClient) {
  // Written in capitals, while other tests use mixed case, so the maker is recognised whatever the
  // case.
  StartCamera({.manufacturer = "KESTRAVON_6"});
  m_makers.maker_camera.stream_count = 3;
  m_makers.maker_camera.streams[0].width = 2592;
  // A third stream that the record does not mention. Its GOP must survive even though the count
  // drops from 3 to 2, because the whole record read from the camera is edited and written back.
  m_makers.maker_camera.streams[2].gop = 99;
  VS_SETTING3 record = TwoStreams();
  record.camera_index = 1500;
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  EXPECT_EQ(m_makers.made_lines, std::vector<makers::MakerLine>{makers::MakerLine::kTvt});
  EXPECT_EQ(m_makers.asked_channel, 0) << "an index above 1024";
  ASSERT_EQ(m_makers.maker_written.size(), 1u);
  const makers::MakerStreamSettings& written = m_makers.maker_written[0];
  EXPECT_EQ(written.channel, 0);
  EXPECT_EQ(written.stream_count, 2);
  EXPECT_EQ(written.streams[0].width, 1280);
  EXPECT_EQ(written.streams[1].codec, makers::kMakerMjpeg);
  EXPECT_EQ(written.streams[2].gop, 99);
  EXPECT_EQ(m_camera->RequestCount(), 0u) << "nothing goes through ONVIF";

  m_makers.maker_written.clear();
  // An unknown codec on the main stream makes the command succeed without writing anything.
  record.streams[0].codec = 40;
  EXPECT_TRUE(Writer().SetCurProfile(&record));
  // The edit needs the camera's current values as its base, so a failed read fails the command and
  // nothing is written.
  m_makers.maker_reads = false;
  record.streams[0].codec = kVsCodecH264;
  EXPECT_FALSE(Writer().SetCurProfile(&record));
  EXPECT_TRUE(m_makers.maker_written.empty()) << "nothing is written without a read, nor for codec 40";
}

TEST_F(StreamSettingsWriterTest, TheLapiLineOfSeveralSourcesCountsItsChannelsFromOne) {
  // Several video sources move this maker from the ONVIF road to its own client. Camera index 2 is
  // then asked for as channel 3.
  StartCamera({.manufacturer = "Kestravon_2", .video_sources = 4});
  VS_SETTING3 record = TwoStreams();
  record.camera_index = 2;
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  EXPECT_EQ(m_makers.made_lines, std::vector<makers::MakerLine>{makers::MakerLine::kUniview});
  EXPECT_EQ(m_makers.asked_channel, 3);
}

TEST_F(StreamSettingsWriterTest, TheSpeedDomeGetsOneParameterUpdate) {
  StartCamera({.manufacturer = "Kestravon_4"});
  const VS_SETTING3 record = TwoStreams();
  ASSERT_TRUE(Writer().SetCurProfile(&record));
  ASSERT_EQ(m_makers.dome_updates.size(), 1u);
  // A match at position 0 means the update starts with the first stream's codec. Both streams
  // travel in this single text.
  EXPECT_EQ(m_makers.dome_updates[0].rfind("&Image.I0.Appearance.Stream.S0.EncodeType=h264", 0), 0u);
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

// The requests that change an encoder, held against the official schemas where the reference folder is named.
TEST_F(StreamSettingsWriterTest, WhatChangesAnEncoderPassesTheSchemaCheck) {
  const char* reference = std::getenv("QUORIX_REFERENCE");
  if (reference == nullptr || *reference == '\0')
    GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("stream-write-requests-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Counts on over both rounds, so the second camera's files do not overwrite the first's.
  int written = 0;
  for (const sim::MediaKind media : {sim::MediaKind::kMedia2, sim::MediaKind::kMediaOnly}) {
    StartCamera(
        {.media = media, .manufacturer = "Kestravon_2", .plus = true, .encodings = {"H264", "MPEG4"}});
    VS_SETTING3 record = TwoStreams();
    record.streams[1].codec = kVsCodecMpeg4;
    ASSERT_TRUE(Writer().SetCurProfile(&record));
    for (const auto& request : m_camera->Requests()) {
      if (request.operation != "SetVideoEncoderConfiguration") continue;
      // The stream is a temporary that closes at the end of the statement, so each file is
      // complete before the checker reads it.
      std::ofstream(folder / (std::to_string(written++) + ".xml"), std::ios::binary) << request.body;
    }
    // Takes the log watcher off before the next round starts a new camera. The framework calls it
    // once more at the end, which does no harm.
    TearDown();
  }
  // Two streams through Media2, two through Media and two plus requests beside the Media ones.
  EXPECT_EQ(written, 2 + 2 + 2) << "both media services and the plus service";
  const fs::path report = folder / "report.txt";
  // The paths are quoted in case they contain spaces. Both output streams go to the report, which
  // becomes the failure text.
  const std::string command = "\"" + (fs::path(reference) / "bin" / "validate-soap").string() + "\" \"" +
                              folder.string() + "\" > \"" + report.string() + "\" 2>&1";
  const int result = std::system(command.c_str());
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(result, 0) << text;
  // The folder goes even when the check fails, so the text read from the report is all that
  // remains of it.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quorix::media::settings
