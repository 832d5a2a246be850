// Feeds any bytes as a camera's HTTP answers to the library's own SOAP requests, without a network: the
// generated proxies send through the authenticated call, and each connection reads the next part of the input
// (support/camera_answers.h), so that the HTTP reading, the generated deserialisers and the project's code
// above them all run. The first byte picks the request: one of the settings questions, the stream address,
// the camera's clock, the event subscription and its pull, the host records of presets, users and I/O, or
// the whole connection probe. The second byte's lowest bit says whether a token first asks the camera's
// clock, its other bits which host record is filled and whether a profile list keeps its empty entries. Lists
// given back stay bounded by what arrived, host records are written within their fields, and every event that
// reaches the host is read whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_link.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/stream_uri.h"
#include "control/device/user_accounts.h"
#include "control/io/io_control.h"
#include "control/ptz/ptz_control.h"
#include "media/events/event_puller.h"
#include "quorix/connect.h"
#include "quorix/device_records.h"
#include "quorix/events.h"
#include "quorix/interface_records.h"
#include "quorix/preset_records.h"
#include "shell/probe/probe.h"
#include "support/camera_answers.h"
#include "support/reading_host.h"

namespace {

namespace camera = quorix::camera;
using camera::CameraLink;
using camera::MediaService;
using quorix::fuzz::Check;

constexpr char kCamera[] = "http://10.0.0.5:80";

std::unique_ptr<CameraLink> MakeLink(bool ask_camera_clock) {
  auto link = std::make_unique<CameraLink>(
      quorix::camera::LinkSettings{.host = "10.0.0.5", .port = 80, .user = "admin", .password = "fuzz-Pass1"},
      [ask_camera_clock] { return ask_camera_clock; });
  auto& addresses = link->Addresses();
  addresses.device = std::string(kCamera) + "/onvif/device_service";
  addresses.media = std::string(kCamera) + "/onvif/media_service";
  addresses.media2 = std::string(kCamera) + "/onvif/media2_service";
  addresses.ptz = std::string(kCamera) + "/onvif/ptz_service";
  addresses.imaging = std::string(kCamera) + "/onvif/imaging_service";
  addresses.events = std::string(kCamera) + "/onvif/event_service";
  addresses.deviceio = std::string(kCamera) + "/onvif/deviceio_service";
  return link;
}

// Every answer's values came from at most this many bytes.
void CheckBounded(std::size_t count, std::size_t input_size) { Check(count <= input_size + 1); }

class NoIo final : public quorix::IoDetailSource {
 public:
  void LoadIoTokens() override {}
  bool getiodetail(IoDetailInfo*, const char*) override { return false; }
};

void PullEvents(CameraLink& link) {
  quorix::fuzz::ReadingHost host;
  quorix::media::EventPullerContext context;
  context.host = "10.0.0.5";
  context.device_address = link.Addresses().device;
  context.event_address = link.Addresses().events;
  context.callback = [&host] { return &host; };
  context.find_input_token = [](const char*, int32_t*) { return false; };
  context.find_relay_token = [](const char*, int32_t*) { return false; };
  quorix::media::EventPuller puller(link, context);
  std::string address;
  int32_t subscription = 0;
  if (puller.CreatePullPointSubscription(&address, &subscription)) {
    puller.PullPointSubscription_New(address, subscription);
  }
}

// A host record followed by guard bytes that no filler may touch.
template <class Record, std::size_t kCount = 1>
struct Guarded {
  static constexpr uint8_t kGuard = 0x5a;
  Guarded() { std::memset(guard, kGuard, sizeof(guard)); }
  ~Guarded() {
    for (const uint8_t byte : guard) Check(byte == kGuard);
  }
  Record records[kCount]{};
  uint8_t guard[64];
};

void HostRecords(CameraLink& link, uint8_t choice) {
  switch (choice % 3) {
    case 0: {
      quorix::control::PtzFacts facts;
      facts.profile_token = "prof";
      facts.ptz_configuration_token = "ptz";
      facts.video_source_token = "src";
      facts.ptz_enabled = true;
      facts.manufacturer = "ACME";
      facts.folders = {.library = "/nonexistent", .host = "/nonexistent", .system = "/nonexistent"};
      quorix::control::PtzControl ptz(link, facts);
      constexpr uint32_t kCapacity = 4;
      Guarded<PresetCmdEntry, kCapacity> entries;
      PresetCmdRecord record{};
      record.command = quorix::kPresetList;
      record.capacity = choice & 8 ? kCapacity : 1;
      record.entries = entries.records;
      ptz.setNewPresetCmd(&record);
      Check(record.count >= 0);
      break;
    }
    case 1: {
      quorix::control::UserAccounts users(link);
      Guarded<QuorixUserList> list;
      users.GetUsers(list.records);
      Check(list.records[0].count >= 0 && list.records[0].count <= QuorixUserList::kMaxUsers);
      break;
    }
    default: {
      quorix::control::IoControl io(link, {.manufacturer = "ACME", .query_io = true});
      io.LoadIoTokens();
      Guarded<QuorixOutputStatus> status;
      io.GetOutputStatus(status.records);
      Guarded<IoDetailInfo> detail;
      io.getiodetail(detail.records);
      Check(detail.records[0].input_count <= 16 && detail.records[0].output_count <= 16);
      break;
    }
  }
}

void Probe(CameraLink& link, std::size_t input_size) {
  QuorixConnectInfo record{};
  std::strcpy(record.host, "10.0.0.5");
  record.port = 80;
  record.CamNum = 1;
  record.Timeout = 5;
  NoIo io;
  quorix::probe::ProbeEnvironment environment{
      .folders = {.library = "/nonexistent", .host = "/nonexistent", .system = "/nonexistent"},
      .maker_active_status = [](const quorix::camera::LinkSettings&) { return 1; }};
  const auto outcome = quorix::probe::RunProbe(link, record, environment, io);
  CheckBounded(outcome.facts.profiles.size(), input_size);
}

void Ask(uint8_t choice, uint8_t detail, CameraLink& link, std::size_t size) {
  const camera::MediaService service =
      choice & 1 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  switch (choice >> 1) {
    case 0: {
      const auto empty = detail & 2 ? camera::EmptyProfiles::kKeep : camera::EmptyProfiles::kLeaveOut;
      CheckBounded(camera::AskProfiles(link, service, {}, empty).profiles.size(), size);
      break;
    }
    case 1: camera::AskEncoderOptions(link, service, "vec", "prof"); break;
    case 2:
      CheckBounded(camera::AskVideoSourceConfigurations(link, service).configurations.size(), size);
      break;
    case 3:
      CheckBounded(camera::AskVideoEncoderConfigurations(link, service).configurations.size(), size);
      break;
    case 4:
      CheckBounded(camera::AskAudioEncoderConfigurations(link, service).configurations.size(), size);
      break;
    case 5: CheckBounded(camera::AskVideoSources(link).sources.size(), size); break;
    case 6:
      service == camera::MediaService::kMedia ? static_cast<void>(camera::AskImagingSettings(link, "src"))
                                              : static_cast<void>(camera::AskImagingOptions(link, "src"));
      break;
    case 7: camera::AskPlusEncoder(link, "vec"); break;
    case 8:
      CheckBounded(camera::AskServices(link, {}, service == camera::MediaService::kMedia2).services.size(),
                   size);
      break;
    case 9: camera::AskCapabilities(link, {}, service == camera::MediaService::kMedia2); break;
    case 10:
      service == camera::MediaService::kMedia
          ? static_cast<void>(camera::AskMediaStreamUri(link, "prof", camera::MediaTransport::kTcp))
          : static_cast<void>(camera::AskMedia2StreamUri(link, "prof", "RTSP"));
      break;
    case 11: link.GetCameraUtcTime(); break;
    case 12: PullEvents(link); break;
    case 13: HostRecords(link, detail); break;
    default: Probe(link, size); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const uint8_t choice = data[0] % 30;
  const bool ask_camera_clock = data[1] & 1;
  const std::string_view answers(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto parts = quorix::fuzz::SplitAnswers(answers);
  quorix::fuzz::ServeAnswers(parts);
  {
    auto link = MakeLink(ask_camera_clock);
    Ask(choice, static_cast<uint8_t>(data[1] >> 1), *link, size);
  }
  quorix::fuzz::ServeAnswers({});
  return 0;
}
