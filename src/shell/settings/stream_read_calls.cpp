// The camera object's commands that read the current stream settings.
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "makers/maker_lines.h"
#include "media/settings/stream_read/stream_read_cache.h"
#include "media/settings/stream_read/stream_reader.h"
#include "quorix/video_settings.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"
#include "shell/connection_makers.h"

namespace quorix {

bool CQuorix_ONVIF::GetCurProfile(VsSetting3Query* query, int32_t /*stream*/) {
  if (query == nullptr || !m_link) return false;
  try {
    const camera::BrandRules rules(m_facts->manufacturer, m_facts->model,
                                   camera::PlatformFolders(m_services.own_folder));
    const makers::MakerLogin login = MakerLoginOfLink();
    media::settings::StreamReadCamera camera{
        .link = *m_link,
        .rules = rules,
        .manufacturer = m_facts->manufacturer,
        .media2 = m_facts->media2,
        .h265 = m_facts->h265,
        .video_source_count = m_facts->video_source_count,
        .camera_address = m_record.host,
        .host_camera_number = m_record.CamNum,
        .roads = {
            .lapi_command = [this, &login](int32_t command, int32_t value) -> std::optional<int32_t> {
              int32_t out = 0;
              if (!m_makers || !m_makers->Lapi().SendLapiCommand(login.host, login.user, login.password,
                                                                 command, value, &out, login.port)) {
                return std::nullopt;
              }
              return out;
            },
            .dome_rate_control = [this, &login](int32_t stream) -> std::optional<int32_t> {
              int mode = 0;
              if (!m_makers ||
                  !m_makers->SpeedDome().SendVornSpeedDomeCGI(
                      login.host.c_str(), makers::kDomeListRateControl, stream, &mode, login.port, "")) {
                return std::nullopt;
              }
              return mode;
            },
            .make_maker = [&login](makers::MakerLine line) { return makers::MakeStreamMaker(line, login); }}};
    return media::settings::GetCurProfile(camera, *m_streamReadCache, query);
  } catch (...) {
    return false;
  }
}

bool CQuorix_ONVIF::GetReso(RESO_SETTING* reso) {
  if (!m_link) return false;
  return media::settings::GetReso([this](VsSetting3Query& query) { return GetCurProfile(&query, 0); },
                                  m_record.host, reso);
}

bool CQuorix_ONVIF::GetReso2(RESO2_SETTING* reso) {
  if (!m_link) return false;
  return media::settings::GetReso2([this](VsSetting3Query& query) { return GetCurProfile(&query, 0); },
                                   m_link->Addresses().device, reso);
}

}  // namespace quorix
