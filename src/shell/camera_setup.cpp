// How a camera object sets up a connection: the host's record taken in, the reachability test and the probe
// on the set-up thread, the report to the host, and the records of what the probe learnt; and the probe of a
// temporary object for the web-configuration dialog.
#include <algorithm>
#include <cstring>

#include "base/base64.h"
#include "base/host_field.h"
#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "control/io/io_control.h"
#include "makers/dome/fish_eye_settings.h"
#include "platform/socket.h"
#include "quorix/camera_info.h"
#include "shell/camera_facts.h"
#include "shell/camera_info/camera_info.h"
#include "shell/camera_object.h"
#include "shell/connection_makers.h"
#include "shell/host_interfaces/host_interface_set.h"
#include "shell/probe/probe.h"
#include "ui/json/web_config/web_config_requests.h"

namespace quorix {
namespace {

constexpr std::size_t kMaxProfileToken = 254;

template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

// The bounds of the host's connection time-out, in seconds; a longer one in seconds means the default.
constexpr int kShortestTimeoutSeconds = 5;
constexpr int kLongestTimeoutSeconds = 100;
constexpr int kDefaultTimeoutSeconds = 30;
constexpr int kMsPerSecond = 1000;

// The connection's time-out in seconds: a value above 1000 is milliseconds; the result lies in 5..100.
int NormalisedTimeoutSeconds(int32_t timeout) {
  int t = timeout;
  if (t > kMsPerSecond) t = std::clamp(t / kMsPerSecond, kShortestTimeoutSeconds, kLongestTimeoutSeconds);
  if (t < kShortestTimeoutSeconds) t = kShortestTimeoutSeconds;
  if (t > kLongestTimeoutSeconds) t = kDefaultTimeoutSeconds;
  return t;
}

}  // namespace

// The I/O that the probe and the camera-information record ask for, over this connection's I/O component.
class CQuorix_ONVIF::ConnectionIo final : public IoDetailSource {
 public:
  explicit ConnectionIo(CQuorix_ONVIF& owner) : m_owner(owner) {}
  void LoadIoTokens() override {
    if (m_owner.m_io) m_owner.m_io->LoadIoTokens();
  }
  bool getiodetail(IoDetailInfo* record, const char* camera_time) override {
    return m_owner.getiodetail(record, camera_time);
  }

 private:
  CQuorix_ONVIF& m_owner;
};

bool CQuorix_ONVIF::InitParameter() {
  if (!m_interfaces) m_interfaces = std::make_unique<HostInterfaceSet>(nullptr);
  interfaces = m_interfaces->Pointers();
  const auto& made = *m_interfaces;
  return made.connection && made.video && made.audio && made.io_ctrl && made.motion && made.ptz &&
         made.network && made.account && made.rs485;
}

bool CQuorix_ONVIF::GetCameraInfo(QuorixCameraInfo* info) {
  if (info == nullptr || !m_link) return false;
  ConnectionIo io(*this);
  return camera_info::GetCameraInfo(*m_facts, InfoSourcesOf(&io), info);
}

bool CQuorix_ONVIF::GetCameraAccess(QuorixCameraAccess* access) {
  if (access == nullptr || !m_link) return false;
  return camera_info::GetCameraAccess(*m_facts, InfoSourcesOf(nullptr), access);
}

camera_info::InfoSources CQuorix_ONVIF::InfoSourcesOf(IoDetailSource* io) {
  camera_info::InfoSources sources{.host = m_link->Settings().host,
                                   .port = m_link->Settings().port,
                                   .folders = camera::PlatformFolders(m_services.own_folder),
                                   .io = io};
  sources.lapi_get = [this](const std::string& address) {
    return LapiGetBody(MakerLoginOfLink(), *m_lapiDigestCount, address);
  };
  sources.fish_eye_front_correction = [this] { return makers::IsFishEyeFrontCorrection(MakerLoginOfLink()); };
  return sources;
}

std::unique_ptr<camera::CameraLink> CQuorix_ONVIF::LinkOfRecord() const {
  return std::make_unique<camera::CameraLink>(
      camera::LinkSettings{.host = m_record.host,
                           .port = m_record.port,
                           .user = m_record.user_name,
                           .password = m_record.password,
                           .soap_timeout_seconds = NormalisedTimeoutSeconds(m_record.Timeout)},
      m_services.use_camera_clock);
}

bool CQuorix_ONVIF::InitConnect(const QuorixConnectInfo* record, CQuorixConnectCallback* callback) {
  if (record == nullptr || !Terminated(record->host) || !Terminated(record->user_name) ||
      !Terminated(record->password)) {
    return false;
  }
  m_record = *record;
  m_lockWaitSeconds = NormalisedTimeoutSeconds(m_record.Timeout);
  Log("<ONVIF_INIT_CONNECT> Bf IP(%s) CamNum(%d) Object(%x)\n", m_record.host, m_record.CamNum,
      LogAddress(this));

  m_requestedProfile.clear();
  if (record->profile_token != nullptr) {
    m_requestedProfile.assign(record->profile_token, strnlen(record->profile_token, kMaxProfileToken));
    Log("<ONVIF_INIT_CONNECT_PROFILE> IP(%s) Profile(%s) Object(%x) \n", m_record.host,
        m_requestedProfile.c_str(), LogAddress(this));
  }
  m_record.profile_token = nullptr;  // the host's text is not ours to keep

  const std::string host = m_record.host;
  m_ipv6 = std::count(host.begin(), host.end(), ':') >= 2;
  if (m_ipv6) {
    const std::string bracketed = "[" + host + "]";
    std::memset(m_record.host, 0, sizeof m_record.host);
    std::memcpy(m_record.host, bracketed.data(), std::min(bracketed.size(), sizeof m_record.host - 1));
  }

  if (!InitParameter()) {
    Log("<ONVIF_INIT_CONNECT> Af IP(%s) init parameter fail !!\n", m_record.host);
    return false;
  }

  // Everything the set-up thread reads is in place before it starts, so that no report is lost.
  m_record.cgi_timeout_ms = std::clamp(m_record.cgi_timeout_ms, kMinCgiTimeoutMs, kMaxCgiTimeoutMs);
  m_basicCredential = Base64Encode(std::string(m_record.user_name) + ":" + m_record.password);
  m_link = LinkOfRecord();
  m_reachability = std::make_unique<platform::SocketCancel>();
  m_connectCallback = callback;
  if (callback == nullptr) {
    Log("<ONVIF_INIT_CONNECT> Af Create Thread Fail!! IP(%s) Object(%x) \n", m_record.host, LogAddress(this));
    return false;
  }

  {
    // Each set-up has a thread of its own, whose one report is this connection's; the last connection's
    // thread has ended with its disconnection, and is only forgotten here.
    const LockGuard guard(m_setupThreadLock);
    m_setupThread.Join();
    if (!m_setupThread.Start([this] { DoSNCC(); })) {
      Log("<ONVIF_INIT_CONNECT> Af Create Thread Fail!! IP(%s) Object(%x) \n", m_record.host,
          LogAddress(this));
      return false;
    }
  }
  Log("<ONVIF_INIT_CONNECT> Af IP(%s) Object(%x) \n", m_record.host, LogAddress(this));
  return true;
}

void CQuorix_ONVIF::Report(int32_t code, QuorixCameraInfo* info) {
  // Only now that the set-up has written what it learnt do the interfaces reach the camera object: a slot
  // that a host thread enters before, on these pointers or on the last connection's, answers as without
  // a camera instead of reading what the set-up is still writing.
  if (m_interfaces) m_interfaces->Attach(this);
  CQuorixConnectCallback* callback = m_connectCallback.load();
  if (callback == nullptr) return;
  try {
    callback->OnConnectStatus(code, kConnectKindCamera, this, info);
  } catch (...) {
    // The host's exception ends at the boundary.
  }
}

void CQuorix_ONVIF::DoSNCC() {
  m_setupThreadId = std::this_thread::get_id();
  bool reported = false;
  try {
    QuorixCameraInfo info{};
    m_loggedIn = false;
    if (!m_ipv6) {
      int error = 0;
      // The host's time-out bounds the connect; the system's own minutes never apply.
      const int wait_ms = NormalisedTimeoutSeconds(m_record.Timeout) * kMsPerSecond;
      if (!detectDeviceIsAliveUseWinSock(m_record.host, m_record.port, wait_ms, &error)) {
        Log("[ONVIF QRX] detectDeviceIsAliveUseWinSock fail\n");
        info.socket_error = static_cast<uint32_t>(error);
        reported = true;
        Report(kConnectFailed, &info);
        return;
      }
    }
    int32_t code = kConnectFailed;
    {
      // The report goes out after the lock is released: a host may call back into this object from inside
      // it, on this thread or on one it waits for.
      const LockGuard lock(m_objectLock);
      if (m_connectCallback.load() == nullptr || !m_link) return;
      code = ProbeAndAttach(&info);
    }
    reported = true;
    Report(code, &info);
  } catch (...) {
    Log("<ONVIF> GtDeviceInfo catch Err\n");
    // A set-up that broke off after the probe still ends in its one report, a failed one; what it had
    // attached goes with the disconnection.
    if (!reported) {
      m_loggedIn = false;
      QuorixCameraInfo failed{};
      Report(kConnectFailed, &failed);
    }
  }
}

int32_t CQuorix_ONVIF::ProbeAndAttach(QuorixCameraInfo* info) {
  const int result = ProbeCamera();
  if (result == probe::kProbeLoggedIn) {
    ConnectionIo io(*this);
    camera_info::FillConnectedCameraInfo(*m_facts, InfoSourcesOf(&io), info);
    AttachMedia();
    AttachControl();
    m_loggedIn = true;
    return kConnectLoggedIn;
  }
  *info = QuorixCameraInfo{};
  if (result == probe::kProbeNotAuthorised) return kConnectNotAuthorised;
  if (result == probe::kProbeFirstLogin) return kConnectFirstLogin;
  Log("<ONVIF>Get_ONVIF_Info Fail 2\n");
  return kConnectFailed;
}

int CQuorix_ONVIF::ProbeCamera() {
  probe::ProbeEnvironment environment;
  environment.folders = camera::PlatformFolders(m_services.own_folder);
  environment.requested_profile = m_requestedProfile;
  environment.object_id = reinterpret_cast<uintptr_t>(this);
  environment.maker_active_status = [this](const camera::LinkSettings&) {
    return MakerActivationState(MakerLoginOfLink());
  };
  environment.maker_presets =
      [this](const camera::LinkSettings&) -> std::optional<std::vector<StoredPreset>> {
    auto presets = ReadLapiPresets(MakerLoginOfLink(), *m_lapiDigestCount);
    if (!presets) return std::nullopt;
    std::vector<StoredPreset> stored;
    for (const makers::LapiPreset& preset : *presets)
      stored.push_back(MakeStoredPreset(preset.name, preset.token));
    return stored;
  };
  // The I/O component needs the camera's maker, which the probe learns first.
  environment.identified = [this](const CameraFacts& facts) {
    m_io = std::make_unique<control::IoControl>(*m_link,
                                                control::IoCameraFacts{facts.manufacturer, facts.query_io});
  };
  ConnectionIo io(*this);
  probe::ProbeOutcome outcome = probe::RunProbe(*m_link, m_record, environment, io);
  m_record.Timeout = outcome.facts.timeout_seconds;
  *m_facts = std::move(outcome.facts);
  return outcome.result;
}

void CQuorix_ONVIF::ProbeForWebConfig(const camera::LinkSettings& camera) {
  const LockGuard lock(m_objectLock);
  CopyToField(m_record.host, camera.host);
  CopyToField(m_record.user_name, camera.user);
  CopyToField(m_record.password, camera.password);
  m_record.port = camera.port;
  m_record.port2 = camera.port;
  m_link = LinkOfRecord();
  try {
    const int result = ProbeCamera();
    Log("<OnvifDlg> probe of %s: %d\n", m_record.host, result);
  } catch (...) {
    Log("<OnvifDlg> GtDeviceInfo catch Err\n");
  }
}

void CQuorix_ONVIF::BeginWebConfig(int32_t host_stream_type, KesOnvifDlgFunc answer) {
  if (!m_link) return;
  m_webConfig = std::make_unique<ui::json::WebConfigRequests>(
      ui::json::WebConfigServices{.link = *m_link,
                                  .video_source_token = m_facts->video_source_token,
                                  .host_stream_type = host_stream_type,
                                  .answer = answer,
                                  .encoder_options = m_encoderOptions,
                                  .run_stream_pre_test = [this] { return PrepareStreamPreTest(); }});
}

int32_t CQuorix_ONVIF::EndWebConfig() {
  const int32_t result = m_webConfig ? m_webConfig->RetInfo() : -1;
  m_webConfig.reset();
  return result;
}

bool CQuorix_ONVIF::detectDeviceIsAliveUseWinSock(const std::string& host, int port, int timeout_ms,
                                                  int* error) {
  int failure = 0;
  platform::SocketHandle socket = platform::ConnectTcp(host, port, timeout_ms, platform::AddressFamily::kAny,
                                                       m_reachability.get(), &failure);
  if (socket == platform::kInvalidSocket) {
    if (error != nullptr) *error = failure;
    return false;
  }
  platform::ShutdownAndClose(socket);
  return true;
}

bool CQuorix_ONVIF::StopConnectThread() {
  const LockGuard guard(m_setupThreadLock);
  m_setupThread.Join();
  return true;
}

}  // namespace quorix
