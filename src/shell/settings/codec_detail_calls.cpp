// The camera object's codec detail command; the Extend switch holds the object lock.
#include "camera/camera_link.h"
#include "media/settings/codec_detail/codec_detail_cache.h"
#include "media/settings/codec_detail/codec_details.h"
#include "quorix/profile_records.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetCODEC_DETAIL3(CODEC_DETAIL3* detail) {
  if (!m_link) return false;
  const media::settings::CodecDetailConnection connection{.link = *m_link,
                                                          .media2 = m_facts->media2,
                                                          .video_source_count = m_facts->video_source_count,
                                                          .source_tokens = m_facts->video_source_tokens};
  media::settings::CodecDetails details(connection, *m_codecDetailCache);
  return details.GetCODEC_DETAIL3(detail);
}

}  // namespace quorix
