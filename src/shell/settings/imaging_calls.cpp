// The camera object's picture attributes: the video interface's four values and the Extend items. The video
// interface's slots come without the object lock and take it here; the Extend switch holds it already.
#include <mutex>

#include "base/timed_lock.h"
#include "camera/camera_link.h"
#include "media/settings/imaging/imaging_cache.h"
#include "media/settings/imaging/picture_attributes.h"
#include "quorix/interface_records.h"
#include "quorix/profile_records.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"
#include "shell/connection_makers.h"

namespace quorix {
namespace {

// The probe leaves a range at 0..0 when the camera offered none.
media::settings::AttributeRange RangeOf(const SettingRange& range) {
  return {.min = range.min, .max = range.max, .known = range.min != 0 || range.max != 0};
}

media::settings::ImagingConnection ConnectionOf(camera::CameraLink& link, const CameraFacts& facts,
                                                ConnectionMakers* makers, makers::MakerLogin login) {
  media::settings::ImagingConnection connection{
      .link = link,
      .media2 = facts.media2,
      .manufacturer = facts.manufacturer,
      .model = facts.model,
      .video_source_token = facts.video_source_token,
      .source_tokens = facts.video_source_tokens,
      .ranges = {.brightness = RangeOf(facts.brightness),
                 .color_saturation = RangeOf(facts.color_saturation),
                 .contrast = RangeOf(facts.contrast),
                 .sharpness = RangeOf(facts.sharpness)},
      .login = std::move(login),
      .lapi_command = nullptr,
      .dome_command = nullptr};
  if (makers != nullptr) {
    const makers::MakerLogin& camera = connection.login;
    connection.lapi_command = [makers, camera](int32_t command, int32_t value, int32_t* out) {
      return makers->Lapi().SendLapiCommand(camera.host, camera.user, camera.password, command, value, out,
                                            camera.port);
    };
    connection.dome_command = [makers, camera](int32_t command) {
      int out = 0;
      return makers->SpeedDome().SendVornSpeedDomeCGI(camera.host.c_str(), command, 0, &out, camera.port, "");
    };
  }
  return connection;
}

}  // namespace

bool CQuorix_ONVIF::GetCameraAttribute(VIDEO_ATTRIBUTE* attribute) {
  UniqueLock lock(m_objectLock, std::defer_lock);
  if (!TryLockFor(lock, ObjectLockWait()) || !m_link) return false;
  media::settings::PictureAttributes attributes(
      ConnectionOf(*m_link, *m_facts, m_makers.get(), MakerLoginOfLink()), *m_imagingCache);
  media::settings::FirstProfileTokens learnt;
  const bool read = attributes.GetCameraAttribute(attribute, &learnt);
  if (learnt.video_source_token) m_facts->video_source_token = *learnt.video_source_token;
  if (learnt.audio_decoder_token) m_facts->audio_decoder_token = *learnt.audio_decoder_token;
  if (learnt.audio) m_facts->audio = true;
  return read;
}

bool CQuorix_ONVIF::SetCameraAttribute(const VIDEO_ATTRIBUTE* attribute, int32_t /*unused*/) {
  UniqueLock lock(m_objectLock, std::defer_lock);
  if (!TryLockFor(lock, ObjectLockWait()) || !m_link) return false;
  media::settings::PictureAttributes attributes(
      ConnectionOf(*m_link, *m_facts, m_makers.get(), MakerLoginOfLink()), *m_imagingCache);
  return attributes.SetCameraAttribute(attribute);
}

bool CQuorix_ONVIF::GetVideoAttribute(VideoAttributeItem* item) {
  if (!m_link) return false;
  media::settings::PictureAttributes attributes(
      ConnectionOf(*m_link, *m_facts, m_makers.get(), MakerLoginOfLink()), *m_imagingCache);
  return attributes.GetVideoAttribute(item);
}

bool CQuorix_ONVIF::SetVideoAttribute(VideoAttributeItem* item) {
  if (!m_link) return false;
  media::settings::PictureAttributes attributes(
      ConnectionOf(*m_link, *m_facts, m_makers.get(), MakerLoginOfLink()), *m_imagingCache);
  return attributes.SetVideoAttribute(item);
}

}  // namespace quorix
