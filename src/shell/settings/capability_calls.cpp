// The camera object's capability-text command.
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "media/settings/capability/profile_capability.h"
#include "quorix/profile_ini.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetProfileIni(ProfileIniBuffer* buffer) {
  if (buffer == nullptr || !m_link) return false;
  try {
    const camera::BrandRules rules(m_facts->manufacturer, m_facts->model,
                                   camera::PlatformFolders(m_services.own_folder));
    media::settings::CapabilityCamera camera{.link = *m_link,
                                             .rules = rules,
                                             .media2 = m_facts->media2,
                                             .two_way_audio = m_facts->two_way_audio,
                                             .video_source_count = m_facts->video_source_count,
                                             .imaging_source_token = m_facts->imaging_options_source_token,
                                             .maker_login = MakerLoginOfLink()};
    return media::settings::GetProfileIni(camera, buffer);
  } catch (...) {
    return false;
  }
}

}  // namespace quorix
