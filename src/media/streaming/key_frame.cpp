#include "media/streaming/key_frame.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/stream_uri.h"
#include "onvif/soap_call.h"
#include "quorix/snapshot_uri.h"

namespace quorix::media {
namespace {

// A key frame is asked for while the host waits for a picture; it gets time-outs of its own.
constexpr int kKeyFrameTimeoutSeconds = 15;
constexpr int kSnapshotAttempts = 2;
constexpr std::size_t kSnapshotUriLimit = sizeof(SnapshotUriRecord::uri) - 1;

// The profile tokens of the camera's answer, in its order; nothing when it refused.
std::optional<std::vector<std::string>> ProfileTokens(camera::CameraLink& link, bool media2,
                                                      const std::string& camera_time) {
  const camera::ProfilesAnswer answer =
      camera::AskProfiles(link, media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia,
                          {.endpoint = {}, .timeout_seconds = 0, .camera_time = camera_time.c_str()});
  // A Media answer of status 200 without an envelope is no list; a Media2 one is an empty list.
  if (media2 ? !answer.outcome.OkOr200() : !answer.outcome.Ok()) return std::nullopt;
  std::vector<std::string> tokens;
  tokens.reserve(answer.profiles.size());
  for (const camera::MediaProfile& profile : answer.profiles) tokens.push_back(profile.token);
  return tokens;
}

// The Media service's snapshot address, asked again after an empty answer or a refusal, since some cameras
// answer the first request so; a camera that gave no answer in time is not asked again, so that the
// question, which holds the object lock, takes one time-out at most.
std::optional<std::string> SnapshotAddress(camera::CameraLink& link, const std::string& token) {
  for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
    const camera::SnapshotUriAnswer answer = camera::AskSnapshotUri(link, token);
    if (answer.outcome.Ok() && answer.uri) return answer.uri;
    if (answer.outcome.code == SOAP_EOF || answer.outcome.code == SOAP_TCP_ERROR) break;
  }
  return std::nullopt;
}

}  // namespace

bool RequestKeyFrame(camera::CameraLink& link, bool media2, const std::string& profile_token) {
  const char* token = profile_token.c_str();
  Log("<GET_KEY> Bf Get Key Profile(%s) \n", token);
  if (profile_token.empty()) {
    Log("<GET_KEY> Bf Get Key Fail!! Profile is Null(%s) \n", token);
    return false;
  }
  const bool ok = camera::SetSynchronizationPoint(
                      link, media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia,
                      profile_token, {.timeout_seconds = kKeyFrameTimeoutSeconds})
                      .Ok();
  if (ok) {
    if (media2) {
      Log("<GET_KEY> Af Get Key OK Profile(%s) M2 \n", token);
    } else {
      Log("<GET_KEY> Af Get Key OK Profile(%s) M1 \n", token);
    }
    return true;
  }
  Log("[ONVIF] SetSynchronizationPoint Failure token=%s\n", token);
  if (media2) {
    Log("<GET_KEY> Af Get Key Fail Profile(%s) M2 \n", token);
  } else {
    Log("<GET_KEY> Af Get Key Fail Profile(%s) M1 \n", token);
  }
  return false;
}

bool GetSnapshotUri(camera::CameraLink& link, bool media2, SnapshotUriRecord* record) {
  Log("[ONVIF] Get Snapshot Uri Start \n");
  if (record == nullptr) return false;
  const auto camera_time = link.GetCameraUtcTime();
  if (!camera_time) return false;
  const auto tokens = ProfileTokens(link, media2, *camera_time);
  if (!tokens) {
    Log("<ONVIF>GetProfiles FAil\n");
    return false;
  }
  std::string token;
  if (record->profile_choice == kSnapshotSecondProfile && tokens->size() >= 2) {
    token = (*tokens)[1];
  } else if (!tokens->empty()) {
    token = tokens->front();
  }
  const auto uri = SnapshotAddress(link, token);
  // An address longer than the record holds would reach the host cut, and so point elsewhere.
  if (!uri || uri->size() > kSnapshotUriLimit) {
    Log("[ONVIF] Get Snapshot Uri Fail\n");
    return false;
  }
  record->length = static_cast<int32_t>(uri->size());
  std::fill(std::begin(record->uri), std::end(record->uri), '\0');
  std::copy(uri->begin(), uri->end(), record->uri);
  return true;
}

}  // namespace quorix::media
