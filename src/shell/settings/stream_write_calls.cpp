// The camera object's commands that write stream settings.
#include <memory>
#include <string>
#include <utility>

#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "makers/maker_lines.h"
#include "media/settings/codec_detail/codec_detail_cache.h"
#include "media/settings/stream_read/stream_read_cache.h"
#include "media/settings/stream_write/stream_writer.h"
#include "quorix/video_settings.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"
#include "shell/connection_makers.h"

namespace quorix {
namespace {

// The connection's makers' roads as the stream writer takes them, all with the connection's login.
class ConnectionStreamRoads final : public media::settings::StreamWriteMakers {
 public:
  ConnectionStreamRoads(ConnectionMakers* makers, makers::MakerLogin login)
      : m_makers(makers), m_login(std::move(login)) {}

  bool SetCaptureMode(int32_t width, int32_t height, int32_t* frame_rate) override {
    return m_makers != nullptr &&
           m_makers->Lapi().SetUniviewCaptureMode(m_login.host, m_login.user, m_login.password, width, height,
                                                  frame_rate, m_login.port);
  }
  bool SendLapiCommand(int32_t command, int32_t stream) override {
    int32_t out = 0;
    return m_makers != nullptr &&
           m_makers->Lapi().SendLapiCommand(m_login.host, m_login.user, m_login.password, command, stream,
                                            &out, m_login.port);
  }
  bool SendDomeUpdate(const std::string& update) override {
    int out = 0;
    return m_makers != nullptr &&
           m_makers->SpeedDome().SendVornSpeedDomeCGI(m_login.host.c_str(), makers::kDomeUpdate, 0, &out,
                                                      m_login.port, update.c_str());
  }
  std::unique_ptr<makers::StreamMaker> MakeStreamMaker(makers::MakerLine line) override {
    return makers::MakeStreamMaker(line, m_login);
  }

 private:
  ConnectionMakers* m_makers;
  makers::MakerLogin m_login;
};

// What the writer is told of the connection's camera.
media::settings::StreamWriteFacts FactsOf(const CameraFacts& facts, const QuorixConnectInfo& record,
                                          const std::string& own_folder, const void* object) {
  return {.manufacturer = facts.manufacturer,
          .model = facts.model,
          .folders = camera::PlatformFolders(own_folder),
          .media2 = facts.media2,
          .video_source_count = facts.video_source_count,
          .camera_address = record.host,
          .object = object};
}

// The caches of what the readers kept of the camera's streams.
struct ReadCaches {
  media::settings::StreamReadCache& streams;
  media::settings::CodecDetailCache& codec_details;
};

template <class Write>
bool WriteStreams(camera::CameraLink* link, ConnectionMakers* connection_makers, makers::MakerLogin login,
                  media::settings::StreamWriteFacts facts, ReadCaches caches, Write&& write) {
  if (link == nullptr) return false;
  try {
    ConnectionStreamRoads roads(connection_makers, std::move(login));
    media::settings::StreamSettingsWriter writer(*link, std::move(facts), roads);
    const bool written = write(writer);
    // What the camera holds now is no longer what the readers kept.
    if (written) {
      caches.streams.EndPeriod();
      caches.codec_details.EndPeriod();
    }
    return written;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool CQuorix_ONVIF::SetCurProfile(VS_SETTING3* settings) {
  return WriteStreams(
      m_link.get(), m_makers.get(), MakerLoginOfLink(),
      FactsOf(*m_facts, m_record, m_services.own_folder, this), {*m_streamReadCache, *m_codecDetailCache},
      [&](media::settings::StreamSettingsWriter& writer) { return writer.SetCurProfile(settings); });
}

bool CQuorix_ONVIF::SetReso(RESO_SETTING* reso) {
  return WriteStreams(m_link.get(), m_makers.get(), MakerLoginOfLink(),
                      FactsOf(*m_facts, m_record, m_services.own_folder, this),
                      {*m_streamReadCache, *m_codecDetailCache},
                      [&](media::settings::StreamSettingsWriter& writer) { return writer.SetReso(reso); });
}

}  // namespace quorix
