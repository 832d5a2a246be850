// The picture attributes of one connected camera: brightness, contrast, colour saturation and sharpness
// through the imaging service, in the video interface's four bytes and in the Extend command's items, and
// the image rotation, which some maker lines take over their own interfaces. Made for one host command over
// what the connection knows; the cache is the camera object's.
//
//   PictureAttributes attributes(connection, m_imagingCache);
//   if (attributes.GetVideoAttribute(item)) ...
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "camera/brand_rules.h"
#include "makers/client/stream_maker.h"
#include "media/settings/imaging/attribute_fill.h"
#include "media/settings/imaging/imaging_cache.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

// What the picture attributes take of the connection and its probe.
struct ImagingConnection {
  camera::CameraLink& link;
  bool media2 = false;
  std::string manufacturer;  // as the camera sent it
  std::string model;
  std::string video_source_token;
  std::span<const std::string> source_tokens;  // by camera index; a Media2 camera's sources
  AttributeRanges ranges;
  makers::MakerLogin login;  // the maker lines' own interfaces
  // The LAPI line's numbered command with the connection's host, login and port.
  std::function<bool(int32_t command, int32_t value, int32_t* out)> lapi_command;
  // The speed dome's parameter command with the connection's host and port.
  std::function<bool(int32_t command)> dome_command;
};

// What GetCameraAttribute learnt of the camera's first profile, for the camera object to keep.
struct FirstProfileTokens {
  std::optional<std::string> video_source_token;
  std::optional<std::string> audio_decoder_token;
  bool audio = false;  // the profile has an audio source and an audio encoder
};

class PictureAttributes {
 public:
  PictureAttributes(ImagingConnection connection, ImagingCache& cache);

  // The camera's own values of the first profile's source, unscaled.
  bool GetCameraAttribute(VIDEO_ATTRIBUTE* attribute, FirstProfileTokens* learnt);
  // The four values scaled to the camera's ranges.
  bool SetCameraAttribute(const VIDEO_ATTRIBUTE* attribute);
  // One attribute with its range, or the rotation with its modes; within the cache's period from the cache.
  bool GetVideoAttribute(VideoAttributeItem* item);
  bool SetVideoAttribute(VideoAttributeItem* item);
  // The rotation through the maker line's own client; true without a request for other cameras.
  bool SetMakerRotation(int32_t mode_index);

 private:
  bool Refresh(int32_t kind, int32_t camera_index);
  std::optional<AttributeAnswer> ReadRotation();
  bool SendRotationCommand(int32_t mode_index);
  // The source of a camera index: the per-index source when it has one, else the camera's own.
  std::string SourceOf(int32_t camera_index, const std::string& own_source) const;

  ImagingConnection m_connection;
  camera::BrandRules m_rules;
  ImagingCache& m_cache;
};

}  // namespace quorix::media::settings
