/*
 * Answers the host's request for the capability text, either through a maker's client or by asking
 * the camera over ONVIF. On the ONVIF path ReadAnswers collects profiles, imaging options and
 * capabilities, an IniStreamInfo is filled for each of the first two profiles, and
 * WriteCapabilityText makes the text that is copied into the record. A failed question ends that
 * path with no text, except the one about H.265, whose failure only drops H.265. Both paths log
 * the result and the lengths, on success and on failure.
 */
#include "media/settings/capability/profile_capability.h"

#include <array>
#include <cstring>
#include <optional>

#include "base/log.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/media_questions.h"
#include "makers/maker_lines.h"
#include "media/settings/capability/capability_lines.h"
#include "media/settings/capability/ini_stream_info.h"
#include "platform/clock.h"
#include "quorix/profile_ini.h"

namespace quorix::media::settings {
namespace {

constexpr int32_t kMaxCameraIndex = 1024;

// No encoder gives no token, which is kept apart from an empty token; AskEncoderOptions gets the
// optional as it is.
std::optional<std::string> EncoderToken(const camera::MediaProfile& profile) {
  if (!profile.video_encoder) return std::nullopt;
  return profile.video_encoder->token;
}

// --- The makers' lines.

bool MakerProfileIni(makers::MakerLine line, CapabilityCamera& camera, ProfileIniBuffer* record) {
  const std::unique_ptr<makers::StreamMaker> maker = makers::MakeStreamMaker(line, camera.maker_login);
  const std::string& host = camera.link.Settings().host;
  if (line != makers::MakerLine::kUniview) {
    // A null maker counts as a failed answer, and the log line is still written.
    const bool ok = maker != nullptr && maker->GetStreamCapsIni(record);
    Log("<GET_INI> AF %s Get ProfileINI IP(%s) Ret(%d) InputLength(%d) NeedLength(%d)\n",
        makers::CapabilityLogName(line), host.c_str(), ok ? 1 : 0, static_cast<int>(record->size),
        static_cast<int>(record->needed));
    return ok;
  }
  // The line's client takes the index as its channel, which counts from 1 on a device of several cameras.
  const bool several = camera.video_source_count > 1;
  // The record is the host's, so its index is raised only for the call and lowered again after it,
  // on failure too. Index 0 goes out as 1 and comes back as 0; on a device with one camera it is
  // passed unchanged.
  if (several) record->camera_index = RaisedCameraIndex(record->camera_index);
  // Copied before the index is lowered, so the log shows the channel the client was given.
  const int32_t channel = record->camera_index;
  const uint32_t start = platform::Clock().TickCountMs();
  const bool ok = maker != nullptr && maker->GetStreamCapsIni(record);
  // Unsigned subtraction gives the right time even when the tick counter wraps during the call.
  const uint32_t took = platform::Clock().TickCountMs() - start;
  if (several) record->camera_index = LoweredCameraIndex(record->camera_index);
  Log("<GET_INI> AF USeries Get ProfileINI IP(%s) iCam(%d) Ret(%d) InputLength(%d) NeedLength(%d) Tick(%d)\n",
      host.c_str(), static_cast<int>(channel), ok ? 1 : 0, static_cast<int>(record->size),
      static_cast<int>(record->needed), static_cast<int>(took));
  return ok;
}

// --- ONVIF.

struct OnvifAnswers {
  std::vector<camera::MediaProfile> profiles;
  CapabilityHeader header;
};

// A list that comes back is never empty, so the caller may take its front. No list stands both for
// a failed question and for a camera without profiles.
std::optional<std::vector<camera::MediaProfile>> ReadProfiles(CapabilityCamera& camera,
                                                              const std::string& host) {
  if (camera.media2) {
    camera::ProfilesAnswer answer = camera::AskProfiles(camera.link, camera::MediaService::kMedia2);
    // Tested before the general failure so that a refused token gets its own log line.
    if (answer.outcome.TokenRefused()) {
      Log("<GET_INI> wsse_security Error IP(%s)\n", host.c_str());
      return std::nullopt;
    }
    if (!answer.outcome.OkOr200()) {
      Log("<ONVIF>GetProfiles FAil\n");
      Log("<GET_INI> MBP2->GetProfiles Error IP(%s)\n", host.c_str());
      return std::nullopt;
    }
    if (answer.profiles.empty()) {
      Log("<GET_INI>  Media2 GPR2->Profiles.size()<0  Error IP(%s)\n", host.c_str());
      return std::nullopt;
    }
    return std::move(answer.profiles);
  }
  camera::ProfilesAnswer answer = camera::AskProfiles(camera.link, camera::MediaService::kMedia);
  if (!answer.outcome.Ok()) return std::nullopt;
  if (answer.profiles.empty()) {
    Log("<GET_INI> GPR->Profiles.size <0 Error IP(%s)\n", host.c_str());
    return std::nullopt;
  }
  return std::move(answer.profiles);
}

// The imaging options of the first profile's source, empty (which writes the picture lines at 0) when the
// camera offers no imaging service, as the standard lets it; nothing when the camera refused them.
std::optional<std::optional<camera::ImagingOptionsModel>> ReadImagingOptions(
    CapabilityCamera& camera, const camera::MediaProfile& first, const std::string& host) {
  // The outer optional tells failure, the inner one an answer without options. If capabilities
  // were answered, the empty model returned here still yields the four picture lines, while an
  // empty inner optional makes WriteHeader leave them out.
  if (camera.link.Addresses().imaging.empty()) return camera::ImagingOptionsModel{};
  const std::string& source =
      first.video_source ? first.video_source->source_token : camera.imaging_source_token;
  camera::ImagingOptionsAnswer imaging = camera::AskImagingOptions(camera.link, source);
  if (!imaging.outcome.Ok()) {
    Log("<ONVIF>Image GetOptions FAil\n");
    if (camera.media2) Log("<GET_INI> IBP->GetOptions Error IP(%s)\n", host.c_str());
    return std::nullopt;
  }
  return std::move(imaging.options);
}

// The imaging question needs the first profile, so the profiles are read first. The first failure
// ends the sequence, and the remaining questions are not asked.
std::optional<OnvifAnswers> ReadAnswers(CapabilityCamera& camera, const std::string& host) {
  std::optional<std::vector<camera::MediaProfile>> profiles = ReadProfiles(camera, host);
  if (!profiles) return std::nullopt;
  OnvifAnswers answers;
  answers.profiles = std::move(*profiles);

  auto imaging = ReadImagingOptions(camera, answers.profiles.front(), host);
  if (!imaging) return std::nullopt;
  camera::CapabilitiesAnswer capabilities = camera::AskCapabilities(camera.link, {}, true);
  if (!capabilities.outcome.OkOr200()) {
    Log("<GET_INI>  DBP->GetCapabilities Error IP(%s)\n", host.c_str());
    return std::nullopt;
  }
  // The inner imaging optional may still be empty here. The profile count is read from answers
  // because the local list has been moved out; it is the full count, which only the writer cuts to
  // two.
  answers.header = {.two_way_audio = camera.two_way_audio,
                    .capabilities = std::move(capabilities.capabilities),
                    .imaging_options = std::move(*imaging),
                    .profile_count = answers.profiles.size()};
  return answers;
}

bool FillMedia1(CapabilityCamera& camera, const camera::MediaProfile& profile, IniStreamInfo& stream,
                const std::string& host) {
  const std::optional<std::string> token = EncoderToken(profile);
  const camera::PlusEncoderAnswer plus = camera::AskPlusEncoder(camera.link, token.value_or(""));
  // H.265 counts as offered only when the plus question succeeded and named an encoding. A failure
  // here does not fail the stream, unlike one of the options question below.
  const bool h265 = plus.outcome.Ok() && plus.encoding.has_value();
  const camera::EncoderOptionsAnswer options =
      camera::AskEncoderOptions(camera.link, camera::MediaService::kMedia, token, std::nullopt);
  if (!options.outcome.Ok()) {
    Log("<GET_INI> GetVideoEncoderConfigurationOptions Error IP(%s)\n", host.c_str());
    return false;
  }
  FillMedia1Stream(stream, options.options, h265);
  return true;
}

bool FillMedia2(CapabilityCamera& camera, const camera::MediaProfile& profile, IniStreamInfo& stream,
                const std::string& host) {
  const camera::EncoderOptionsAnswer options = camera::AskEncoderOptions(
      camera.link, camera::MediaService::kMedia2, EncoderToken(profile), profile.token);
  if (!options.outcome.Ok()) {
    Log("%s\n", options.outcome.fault.c_str());
    Log("<GET_INI>  MBP2->GetVideoEncoderConfigurationOptions  Error IP(%s)\n", host.c_str());
    return false;
  }
  FillMedia2Stream(stream, options.options);
  return true;
}

std::optional<std::string> BuildOnvifText(CapabilityCamera& camera, const std::string& host) {
  std::optional<OnvifAnswers> answers = ReadAnswers(camera, host);
  if (!answers) return std::nullopt;
  // Streams beyond the camera's profiles stay unfilled: with one profile the second is written as
  // an empty stream. With five profiles only the first two are asked about.
  std::array<IniStreamInfo, kCapabilityStreams> streams{};
  const std::size_t count = std::min<std::size_t>(answers->profiles.size(), kCapabilityStreams);
  for (std::size_t index = 0; index < count; ++index) {
    const camera::MediaProfile& profile = answers->profiles[index];
    const bool filled = camera.media2 ? FillMedia2(camera, profile, streams[index], host)
                                      : FillMedia1(camera, profile, streams[index], host);
    // One failed stream drops the whole text, even when the other was filled.
    if (!filled) return std::nullopt;
  }
  return WriteCapabilityText(answers->header, streams);
}

bool OnvifProfileIni(CapabilityCamera& camera, ProfileIniBuffer* record) {
  const std::string& host = camera.link.Settings().host;
  bool ok = false;
  if (const std::optional<std::string> text = BuildOnvifText(camera, host)) {
    // Set before the size test, so a host with too small a buffer learns the length it needs: a
    // text of 3000 bytes and a buffer of 2048 give needed 3000, false, and nothing copied. An
    // exact fit passes, as no terminating zero is added. When no text was built, needed keeps the
    // value it came with.
    record->needed = static_cast<uint32_t>(text->size());
    ok = record->text != nullptr && text->size() <= record->size;
    if (ok) std::memcpy(record->text, text->data(), text->size());
  }
  Log("<GET_INI> AF Get ProfileINI IP(%s) Ret(%d) InputLength(%d) NeedLength(%d)\n", host.c_str(), ok ? 1 : 0,
      static_cast<int>(record->size), static_cast<int>(record->needed));
  return ok;
}

}  // namespace

// 0 to 1023 become 1 to 1024. From 1024 up the answer is 0, and testing that first keeps the
// addition from overflowing.
int32_t RaisedCameraIndex(int32_t index) { return index >= kMaxCameraIndex ? 0 : index + 1; }

// Undoes RaisedCameraIndex for 0 to 1023, so 1024 gives 1023; anything outside 1 to 1024 gives 0.
int32_t LoweredCameraIndex(int32_t index) {
  if (index > kMaxCameraIndex || index < 1) return 0;
  return index - 1;
}

bool GetProfileIni(CapabilityCamera& camera, ProfileIniBuffer* record) {
  if (record == nullptr) return false;
  Log("<GET_INI> BF Get ProfileINI IP(%s) \n", camera.link.Settings().host.c_str());
  const makers::MakerLine line = makers::LineOf(camera.rules, makers::MakerRequestKind::kSettings);
  // A camera of a maker's line does not fall back to ONVIF, even when its client fails.
  if (line != makers::MakerLine::kNone) return MakerProfileIni(line, camera, record);
  return OnvifProfileIni(camera, record);
}

}  // namespace quorix::media::settings
