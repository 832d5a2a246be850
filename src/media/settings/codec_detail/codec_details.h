// The codec detail command of one connected camera: per stream, which codecs the camera offers and at
// which resolutions, from its encoder options through media2 or the Media service. A media2 camera's
// answers for its first two streams are kept in the camera object's cache for a few seconds.
//
//   CodecDetails details(connection, m_codecDetailCache);
//   if (details.GetCODEC_DETAIL3(record)) ...
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "media/settings/codec_detail/codec_detail_cache.h"
#include "quorix/profile_records.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

struct CodecDetailConnection {
  camera::CameraLink& link;
  bool media2 = false;
  int video_source_count = 1;
  std::span<const std::string> source_tokens;  // by camera index; a Media2 camera's sources
};

class CodecDetails {
 public:
  CodecDetails(const CodecDetailConnection& connection, CodecDetailCache& cache)
      : m_connection(connection), m_cache(cache) {}

  bool GetCODEC_DETAIL3(CODEC_DETAIL3* detail);

 private:
  bool QueryMedia2(CODEC_DETAIL3& detail, const char* camera_time);
  bool QueryMedia1(CODEC_DETAIL3& detail, const char* camera_time);
  // The camera's address as the log lines show it.
  std::string Ip() const;

  const CodecDetailConnection& m_connection;
  CodecDetailCache& m_cache;
};

}  // namespace quorix::media::settings
