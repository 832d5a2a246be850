/*
 * Serves the host's stream-settings commands from the camera or from the cache. GetCurProfile
 * looks in the cache first; otherwise Refresh takes either a maker's own record or the ONVIF
 * profiles, and a success is kept under the tick at which the call began. GetReso and GetReso2
 * reach neither camera nor cache themselves: they get a full reading through the function they are
 * handed and pick one stream out of it. A null record, a failure or an exception becomes false at
 * these three entry points.
 */
#include "media/settings/stream_read/stream_reader.h"

#include <string>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/questions/media_questions.h"
#include "media/settings/stream_read/reso_fill.h"
#include "media/settings/stream_read/stream_fill.h"
#include "platform/clock.h"

namespace quorix::media::settings {
namespace {

// The LAPI commands of the reading: a stream's rate-control mode, and the number of streams.
constexpr int32_t kLapiStreamRateMode = 61;
constexpr int32_t kLapiStreamCount = 62;
// LAPI channels count from 1 below this camera index; above it the channel is 0.
constexpr int32_t kLapiChannelLimit = 512;

// kNone sends the camera down the ONVIF path. The LAPI line gives way to it at a source count of 1
// or less and stays at 2 or more; other lines are kept whatever the count.
makers::MakerLine MakerLineOf(const StreamReadCamera& camera) {
  const makers::MakerLine line = makers::LineOf(camera.rules, makers::MakerRequestKind::kSettings);
  // The LAPI line's single cameras speak ONVIF; its recorders and encoders answer per channel.
  if (line == makers::MakerLine::kUniview && camera.video_source_count <= 1) return makers::MakerLine::kNone;
  return line;
}

// The makers' own record of the asked camera index.
bool ReadMaker(StreamReadCamera& camera, makers::MakerLine line, int32_t camera_index,
               VS_SETTING3& settings) {
  // Channels are counted from 0; no camera has a negative one.
  if (camera_index < 0) return false;
  // The same flag goes to FillFromMaker, so the shift by one made here is undone there.
  const bool lapi_channels = line == makers::MakerLine::kUniview;
  auto maker = camera.roads.make_maker(line);
  if (!maker) return false;
  auto record = std::make_unique<makers::MakerStreamSettings>();
  if (lapi_channels) {
    // Index 0 asks for channel 1, index 511 for channel 512, and index 512 or above for channel 0.
    record->channel = camera_index < kLapiChannelLimit ? camera_index + 1 : 0;
  } else {
    record->channel = camera_index;
  }
  // settings is assigned only after this call succeeded, so a failed request leaves it as it was.
  if (!maker->GetStreamSettings(*record)) return false;
  settings = FillFromMaker(*record, lapi_channels, camera.camera_address, camera.host_camera_number);
  return true;
}

// Sends nothing; a request goes out only when a fill step calls one of these functions. The
// context borrows what it uses: the functions hold references to the roads, the link and
// camera_time, and the address is a view. It must not outlive the camera or the time string, which
// ReadOnvif keeps alive for the whole fill.
StreamFillContext FillContextOf(StreamReadCamera& camera, const std::string& camera_time) {
  StreamFillContext context{
      .camera_address = camera.camera_address,
      .line = {.lapi_rates = camera.rules.IsKestravon2(),
               .lapi_maker_as_sent = camera.rules.Is(camera::ModelRule::kKestravon2AsSent),
               .dome = camera::IsKestravon4AsSent(camera.manufacturer),
               .plus_encoder = camera.h265},
      .extras = {}};
  StreamReadRoads& roads = camera.roads;
  context.extras.lapi_stream_count = [&roads] { return roads.lapi_command(kLapiStreamCount, 0); };
  context.extras.lapi_rate_mode = [&roads](int32_t stream) {
    return roads.lapi_command(kLapiStreamRateMode, stream);
  };
  context.extras.dome_rate_control = [&roads](int32_t stream) { return roads.dome_rate_control(stream); };
  camera::CameraLink& link = camera.link;
  context.extras.plus_encoder = [&link, &camera_time](const std::string& token) {
    // The maker's line serves its plus service at the device address.
    return camera::AskPlusEncoder(link, token,
                                  {.endpoint = link.Addresses().device, .camera_time = camera_time.c_str()});
  };
  return context;
}

// One service is asked per refresh: with media2 set, a failed Media2 request ends the reading and
// Media is not tried.
std::optional<VS_SETTING3> ReadOnvif(StreamReadCamera& camera) {
  // One clock reading serves every token of the refresh; after a failed one they take the computer's clock.
  const std::string camera_time = camera.link.GetCameraUtcTime().value_or("");
  const camera::AskOptions options{.camera_time = camera_time.c_str()};
  const StreamFillContext context = FillContextOf(camera, camera_time);
  if (camera.media2) {
    Log("<ONVIF>Get GetProfiles info use media2\n");
    const camera::ProfilesAnswer answer =
        camera::AskProfiles(camera.link, camera::MediaService::kMedia2, options);
    if (!answer.outcome.Ok()) return std::nullopt;
    return FillFromMedia2(answer.profiles, context);
  }
  Log("<ONVIF>Get GetProfiles info use media1\n");
  const camera::ProfilesAnswer answer =
      camera::AskProfiles(camera.link, camera::MediaService::kMedia, options);
  if (!answer.outcome.Ok()) return std::nullopt;
  return FillFromMedia(answer.profiles, context);
}

bool Refresh(StreamReadCamera& camera, int32_t camera_index, VsSetting3Query& reading) {
  const makers::MakerLine line = MakerLineOf(camera);
  if (line != makers::MakerLine::kNone) {
    // The makers' path answers the asked camera index back.
    reading.camera_index = camera_index;
    // There is no second try over ONVIF when the maker's road fails; its result is the result of
    // the refresh.
    return ReadMaker(camera, line, camera_index, reading.settings);
  }
  // This path does not write reading.camera_index, which keeps the value that the record was
  // created with.
  std::optional<VS_SETTING3> settings = ReadOnvif(camera);
  if (!settings) return false;
  reading.settings = *settings;
  return true;
}

}  // namespace

bool GetCurProfile(StreamReadCamera& camera, StreamReadCache& cache, VsSetting3Query* query) {
  if (query == nullptr) return false;
  try {
    Log("[ONVIF QRX] GetCurProfile\n");
    const std::string& device = camera.link.Addresses().device;
    // Taken before the first request, because the period counts from here: a refresh that lasts 2
    // seconds leaves its reading 3 seconds to answer.
    const uint32_t began = platform::Clock().TickCountMs();
    if (const VsSetting3Query* kept = cache.Lookup(device, query->camera_index, began)) {
      *query = *kept;
      Log("<ONVIF_1> GetCurProfile <5000 IP(%s)\n", device.c_str());
      return true;
    }
    // The refresh fills a record of its own, so a failure halfway leaves the host's query and the
    // kept reading untouched.
    auto reading = std::make_unique<VsSetting3Query>();
    if (!Refresh(camera, query->camera_index, *reading)) return false;
    // The key is the index that was asked for, not the one in the reading, so that the same
    // question finds it again.
    cache.Keep(*reading, device, query->camera_index, began);
    *query = *reading;
    return true;
  } catch (...) {
    return false;
  }
}

// Passes the host's camera index on as it is, where GetReso2 puts it through Reso2CameraIndex
// first.
bool GetReso(const StreamReading& read, std::string_view camera_address, RESO_SETTING* reso) {
  if (reso == nullptr) return false;
  try {
    auto query = std::make_unique<VsSetting3Query>();
    query->camera_index = reso->camera_index;
    if (!read(*query)) return false;
    return FillReso(query->settings, camera_address, *reso);
  } catch (...) {
    return false;
  }
}

bool GetReso2(const StreamReading& read, std::string_view device_address, RESO2_SETTING* reso) {
  if (reso == nullptr) return false;
  try {
    Log("<ONVIF_RES2> Bf GetReso2 Cam(%d) Stream(%d) \n", reso->camera_index, reso->stream_index);
    auto query = std::make_unique<VsSetting3Query>();
    query->camera_index = Reso2CameraIndex(reso->camera_index);
    if (!read(*query)) {
      const std::string device(device_address);
      // Shows the index that the host gave, which may differ from the one that was read.
      Log("<ONVIF_RES2> GetReso2 Error !! IP(%s) Cam(%d) Stream(%d) \n", device.c_str(), reso->camera_index,
          reso->stream_index);
      return false;
    }
    return FillReso2(query->settings, device_address, *reso);
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::media::settings
