/*
 * Passes finished encoder writes on to the camera's request functions with the caller's token
 * time, and reports for Media2 and Media whether the token was there beside the outcome.
 */
#include "media/settings/stream_write/encoder_requests.h"

#include "camera/questions/encoder_commands.h"

namespace quorix::media::settings {
namespace {

// Both fields come from one outcome: token_added is false only when the token was refused, so a
// request that failed in another way still has it true.
EncoderSent SentOf(const onvif::SoapOutcome& outcome) {
  return {.token_added = !outcome.TokenRefused(), .outcome = outcome};
}

}  // namespace

EncoderSent SendMedia2Encoder(camera::CameraLink& link, const Media2EncoderWrite& write,
                              const char* camera_time) {
  return SentOf(camera::SetVideoEncoderConfiguration(link, write, {.camera_time = camera_time}));
}

EncoderSent SendMediaEncoder(camera::CameraLink& link, const camera::MediaEncoderWrite& write,
                             const char* camera_time) {
  return SentOf(camera::SetVideoEncoderConfiguration(link, write, {.camera_time = camera_time}));
}

onvif::SoapOutcome SendPlusEncoder(camera::CameraLink& link, const PlusEncoderWrite& write,
                                   const char* camera_time) {
  return camera::SetPlusVideoEncoderConfiguration(link, write, {.camera_time = camera_time});
}

}  // namespace quorix::media::settings
