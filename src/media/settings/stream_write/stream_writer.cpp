#include "media/settings/stream_write/stream_writer.h"

#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "media/settings/stream_write/encoder_requests.h"
#include "media/settings/stream_write/encoder_writes.h"
#include "media/settings/stream_write/maker_writes.h"

namespace quorix::media::settings {
namespace {

// Its codec ids from this one on are no settings that the makers' lines know.
constexpr int32_t kFirstForeignCodec = 37;
// The capture mode is asked for this frame rate and may allow less.
constexpr int32_t kCaptureFrameRate = 30;

// The LAPI command that puts a stream into each of the host's rate controls.
struct LapiRateCommand {
  int32_t rate_control;
  int32_t command;
};
constexpr LapiRateCommand kLapiRateCommands[] = {
    {.rate_control = kVsRateVbr, .command = 51},
    {.rate_control = kVsRateCbr, .command = 50},
    {.rate_control = kVsRateSmart, .command = 52},
};

// The LAPI command for the host's rate control; 0 for none.
int32_t LapiRateCommandOf(int32_t rate_control) {
  for (const LapiRateCommand& row : kLapiRateCommands)
    if (row.rate_control == rate_control) return row.command;
  return 0;
}

unsigned LogAddress(const void* object) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object)); }

}  // namespace

StreamSettingsWriter::StreamSettingsWriter(camera::CameraLink& link, StreamWriteFacts facts,
                                           StreamWriteMakers& makers)
    : m_link(link),
      m_facts(std::move(facts)),
      m_rules(m_facts.manufacturer, m_facts.model, m_facts.folders),
      m_makers(makers) {}

const char* StreamSettingsWriter::CameraAddress() const { return m_facts.camera_address.c_str(); }
const char* StreamSettingsWriter::DeviceAddress() const { return m_link.Addresses().device.c_str(); }
bool StreamSettingsWriter::SpeedDome() const { return camera::IsKestravon4AsSent(m_facts.manufacturer); }
bool StreamSettingsWriter::LapiLineAsSent() const { return m_rules.Is(camera::ModelRule::kKestravon2AsSent); }

bool StreamSettingsWriter::MakerRoad() const {
  return m_rules.IsKestravon6() || m_rules.IsKestravon7() || m_rules.IsKestravon8() ||
         (m_rules.IsKestravon2() && m_facts.video_source_count > 1) || m_rules.IsKestravon9();
}

bool StreamSettingsWriter::SetCurProfile(const VS_SETTING3* record) {
  Log("[ONVIF QRX] SetCurProfile\n");
  if (record == nullptr || record->stream_count < 0) return false;
  if (SpeedDome()) return Codec_Reso_RateControl(record);
  if (MakerRoad()) return SetVSSetting3(record);
  if (record->stream_count > kVsMaxStreams) return false;
  const auto camera_time = m_link.GetCameraUtcTime();
  if (!camera_time) return false;
  return m_facts.media2 ? WriteMedia2(*record, *camera_time) : WriteMedia(*record, *camera_time);
}

bool StreamSettingsWriter::WriteMedia2(const VS_SETTING3& record, const std::string& camera_time) {
  const camera::ProfilesAnswer answer =
      camera::AskProfiles(m_link, camera::MediaService::kMedia2, {.camera_time = camera_time.c_str()});
  if (!answer.outcome.OkOr200()) {
    Log("<ONVIF>GetProfiles FAil\n");
    return false;
  }
  for (int i = 0; i < record.stream_count; ++i) {
    const VsStreamSetting& block = record.streams[i];
    Log("<SET_PROFILE> Input IP(%s) Stm(%d) Codec(%d) RateControl(%d) VBR_BitRate(%d) VBR_FPS(%d) VBR_Quality(%d) "
        "CBR_Bitrate(%d) CBR_FPS(%d) \n",
        CameraAddress(), i, block.codec, block.rate_control, block.vbr_bitrate, block.vbr_frame_rate,
        block.vbr_quality, block.cbr_bitrate, block.cbr_frame_rate);
    // A record of more streams than the camera has profiles ends with the last one.
    if (static_cast<std::size_t>(i) >= answer.profiles.size()) return true;
    const camera::MediaProfile& profile = answer.profiles[i];
    if (!profile.has_configurations || !profile.video_encoder) return true;
    if (!WriteMedia2Stream(block, *profile.video_encoder, i, camera_time)) return false;
  }
  return true;
}

bool StreamSettingsWriter::WriteMedia2Stream(const VsStreamSetting& block,
                                             const camera::VideoEncoderModel& camera, int stream,
                                             const std::string& camera_time) {
  Media2EncoderWrite write =
      PlanMedia2Encoder(block, camera, {.stream = stream, .camera_address = CameraAddress()});
  const bool lapi_line = LapiLineAsSent();
  // The capture mode follows the main stream's size, when the host gave one.
  if (lapi_line && stream == 0 && block.width != 0 && block.height != 0) {
    int32_t frame_rate = kCaptureFrameRate;
    if (!m_makers.SetCaptureMode(block.width, block.height, &frame_rate)) return false;
    LowerFrameRate(write, static_cast<float>(frame_rate));
    Log("[VS_SETTING3] SetUniviewCaptureMode fps=%d\n", frame_rate);
  }
  if (lapi_line) LimitLapiJpegRate(write);
  if (write.Sendable()) {
    const EncoderSent sent = SendMedia2Encoder(m_link, write, camera_time.c_str());
    if (!sent.token_added) return false;
    if (!sent.outcome.OkOr200()) {
      Log("<SET_PROFILE> SetVideoEncoderConfiguration Fail IP(%s) stm(%d) =%s\n", CameraAddress(), stream,
          sent.outcome.fault.c_str());
      return false;
    }
  }
  if (lapi_line) {
    // The camera's own rate control follows the host's; whether it took it is not the host's concern.
    if (const int32_t command = LapiRateCommandOf(block.rate_control); command != 0) {
      m_makers.SendLapiCommand(command, stream);
    }
  }
  return true;
}

bool StreamSettingsWriter::WriteMedia(const VS_SETTING3& record, const std::string& camera_time) {
  const camera::ProfilesAnswer answer =
      camera::AskProfiles(m_link, camera::MediaService::kMedia, {.camera_time = camera_time.c_str()});
  if (!answer.outcome.Ok()) {
    Log("<ONVIF>GetProfiles FAil\n");
    return false;
  }
  for (int i = 0; i < record.stream_count; ++i) {
    const bool has_encoder =
        static_cast<std::size_t>(i) < answer.profiles.size() && answer.profiles[i].video_encoder.has_value();
    if (!has_encoder) {
      Log("<SET_PROFILE> Media_1 IP(%s) Strm(%d) VideoEncoderConfiguration is NULL Error!! \n",
          CameraAddress(), i);
      return false;
    }
    const camera::VideoEncoderModel& camera = *answer.profiles[i].video_encoder;
    if (camera.token.empty()) {
      Log("<SET_PROFILE> Media_1 IP(%s) Strm(%d) VideoEncoderConfiguration_Token is NULL Error!! \n",
          CameraAddress(), i);
      return false;
    }
    if (!WriteMediaStream(record.streams[i], camera, i, camera_time)) return false;
  }
  return true;
}

bool StreamSettingsWriter::WriteMediaStream(const VsStreamSetting& block,
                                            const camera::VideoEncoderModel& camera, int stream,
                                            const std::string& camera_time) {
  const camera::EncoderOptionsAnswer options =
      camera::AskEncoderOptions(m_link, camera::MediaService::kMedia, camera.token, std::nullopt);
  if (!options.outcome.Ok()) return false;
  const MediaEncoderWrite write = PlanMediaEncoder(block, camera, FirstProfilesOf(options.options),
                                                   {.stream = stream, .camera_address = CameraAddress()});
  if (!write.sendable) {
    Log("<SET_PROFILE> Media_1 Set Resolution/RateControl  is Zero!!  IP(%s) Strm(%d) \n", CameraAddress(),
        stream);
    return true;
  }
  const EncoderSent sent = SendMediaEncoder(m_link, write, camera_time.c_str());
  if (!sent.token_added) return true;
  if (!sent.outcome.Ok()) {
    Log("%s\n", sent.outcome.detail.c_str());
    Log("<SET_PROFILE> Media_1 Set Frofile Fail!! IP(%s) Strm(%d) \n", CameraAddress(), stream);
    return false;
  }
  Log("<SET_PROFILE> Media_1 Set Frofile OK IP(%s) Strm(%d) \n", CameraAddress(), stream);
  // The maker's line keeps its H.265 and rate-control marks in its plus service; only a stream that was
  // written gets them.
  if (LapiLineAsSent()) SetPlusVideoEncoder(write.h265, write.vbr, write.token);
  return true;
}

bool StreamSettingsWriter::SetPlusVideoEncoder(bool h265, bool vbr, const std::string& token) {
  const onvif::SoapOutcome outcome = SendPlusEncoder(m_link, PlanPlusEncoder(h265, vbr, token));
  if (!outcome.Ok()) {
    Log("%s\n", outcome.fault.c_str());
    return false;
  }
  Log("Set video encoder OK\n");
  return true;
}

bool StreamSettingsWriter::SetVSSetting3(const VS_SETTING3* record) {
  if (record == nullptr) return false;
  Log("<SET_T> BF Set VSSetting3, IP(%s) InputCam(%d) StreamTotal(%d) Object(%x)\n", DeviceAddress(),
      record->camera_index, record->stream_count, LogAddress(m_facts.object));
  if (record->streams[0].codec >= kFirstForeignCodec) {
    Log("<SET_T> Skip codec>37!! IP(%s) CodecType(%d) \n", DeviceAddress(), record->streams[0].codec);
    return true;
  }
  const makers::MakerLine line = makers::LineOf(m_rules, makers::MakerRequestKind::kSettings);
  makers::MakerStreamSettings settings{};
  settings.channel =
      MakerChannelOf(record->camera_index, m_rules.IsKestravon2() && m_facts.video_source_count > 1);
  if (line == makers::MakerLine::kUniview) {
    Log("<SET_T> BF GetVideoSetting IP(%s) CamIndex(%d) (Note ,U MultiCam  convert 1Base) \n",
        DeviceAddress(), settings.channel);
  }
  const std::unique_ptr<makers::StreamMaker> maker = m_makers.MakeStreamMaker(line);
  if (!maker || !maker->GetStreamSettings(settings)) {
    Log("<SET_T> T GetVideoSetting Error!! IP(%s) CamIndex(%d) \n", DeviceAddress(), record->camera_index);
    return false;
  }
  Log("<SET_T> IP(%s) Get Stream TotalCount(%d) \n", DeviceAddress(), settings.stream_count);
  EditMakerStreams(*record, settings, {.device_address = DeviceAddress(), .object = m_facts.object});
  const bool written = maker->SetStreamSettings(settings);
  Log("<SET_T> AF Set VSSetting3, IP(%s) Ret(%d) InputCam(%d) Object(%x)\n", DeviceAddress(), written ? 1 : 0,
      record->camera_index, LogAddress(m_facts.object));
  return written;
}

bool StreamSettingsWriter::Codec_Reso_RateControl(const VS_SETTING3* record) {
  if (record == nullptr) return false;
  const std::string update = SpeedDomeUpdateText(*record);
  Log("<ONVIF>Codec_Reso_RateControl (%s) \n", update.c_str());
  return m_makers.SendDomeUpdate(update);
}

bool StreamSettingsWriter::SetReso(const RESO_SETTING* reso) {
  if (reso == nullptr || reso->stream_index < 0 || reso->stream_index >= kVsMaxStreams) return false;
  const VS_SETTING3 settings = SettingsOfReso(*reso, m_facts.camera_address, m_facts.object);
  const bool written = SetCurProfile(&settings);
  Log("<SET_RESO> AF IP(%s) Cam(%d) Stm(%d) Ret(%d) \n", CameraAddress(), reso->camera_index,
      reso->stream_index, written ? 1 : 0);
  return written;
}

}  // namespace quorix::media::settings
