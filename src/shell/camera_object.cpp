#include "shell/camera_object.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/log.h"
#include "base/timed_lock.h"
#include "camera/camera_link.h"
#include "control/device/device_control.h"
#include "control/io/io_control.h"
#include "control/ptz/ptz_control.h"
#include "makers/dome/fish_eye_settings.h"
#include "media/audio/two_way_audio.h"
#include "media/events/event_puller.h"
#include "media/settings/codec_detail/codec_detail_cache.h"
#include "media/settings/imaging/imaging_cache.h"
#include "media/settings/profiles/profile_state.h"
#include "media/settings/stream_read/stream_read_cache.h"
#include "media/streaming/key_frame.h"
#include "media/streaming/live_stream.h"
#include "media/streaming/stream_callback.h"
#include "media/streaming/stream_pretest.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "quorix/destroy.h"
#include "quorix/extend_records.h"
#include "shell/camera_facts.h"
#include "shell/connection_makers.h"
#include "shell/host_interfaces/host_interface_set.h"
#include "ui/json/channel/json_channel.h"
#include "ui/json/common/encoder_options_cache.h"
#include "ui/json/web_config/web_config_requests.h"

namespace quorix {
namespace {

// The record of an object that no connection has taken yet.
constexpr char kIdleHost[] = "127.0.0.1";
constexpr int32_t kIdlePort = 4321;
constexpr int32_t kIdleTimeoutSeconds = 15;

}  // namespace

// The back channel of two-way audio over the live stream's receiver.
class CQuorix_ONVIF::StreamBackChannel final : public media::BackChannel {
 public:
  explicit StreamBackChannel(media::LiveStream& stream) : m_stream(stream) {}
  bool HasReceiver() override { return m_stream.HasReceiver(); }
  bool SetInfo(KsrSetInfoCode code, void* data) override { return m_stream.SetReceiverInfo(code, data); }

 private:
  media::LiveStream& m_stream;
};

CQuorix_ONVIF::CQuorix_ONVIF(CameraObjectServices services)
    : m_services(std::move(services)),
      m_facts(std::make_unique<CameraFacts>()),
      m_lapiDigestCount(std::make_unique<makers::DigestCounter>(0, NonceCountFormat::kDecimal)),
      m_eventCallback(std::make_unique<media::CEventCallBack>(media::AnrInfoFolder())),
      m_stream(std::make_unique<media::LiveStream>(m_services.create_receiver, m_services.release_receiver,
                                                   *m_eventCallback)),
      m_backChannel(std::make_unique<StreamBackChannel>(*m_stream)),
      m_audioSupport(std::make_unique<media::TwoWayAudioSupport>()),
      m_audio(std::make_unique<media::TwoWayAudio>(
          *m_backChannel,
          media::TwoWayAudioServices{.support =
                                         [this] {
                                           const LockGuard lock(m_audioSupportLock);
                                           return *m_audioSupport;
                                         },
                                     .host_text = [this] { return std::string(m_record.host); },
                                     .open_microphone = m_services.open_microphone})),
      m_profileState(std::make_unique<media::settings::ProfileState>()),
      m_streamReadCache(std::make_unique<media::settings::StreamReadCache>()),
      m_imagingCache(std::make_unique<media::settings::ImagingCache>()),
      m_codecDetailCache(std::make_unique<media::settings::CodecDetailCache>()),
      m_encoderOptions(std::make_shared<ui::json::EncoderOptionsCache>()) {
  std::strncpy(m_record.host, kIdleHost, sizeof m_record.host - 1);
  m_record.port = kIdlePort;
  m_record.cgi_timeout_ms = kMinCgiTimeoutMs;
  m_record.Timeout = kIdleTimeoutSeconds;
}

CQuorix_ONVIF::~CQuorix_ONVIF() {
  try {
    m_jsonChannel.reset();
    if (m_reachability) m_reachability->Cancel();
    StopPullThread();
    if (m_link) m_link->Abort().Abort();
    StopConnectThread();
    const std::string device = m_link ? m_link->Addresses().device : std::string();
    m_audio->SwitchOff();
    if (m_stream->HasReceiver()) Log("[ONVIF] RTSP Stop %s\n", device.c_str());
    m_stream->Release();
    Log("[ONVIF] RTSP bf delete m_eventCallback %s\n", device.c_str());
    m_eventCallback->ClearHostCallback();
    Log("[ONVIF] RTSP af m_eventCallback %s\n", device.c_str());
  } catch (...) {
    // A destructor gives nothing back; the thread has been waited for above or never ran.
  }
}

void CQuorix_ONVIF::Destroy(uint32_t flags) {
  if ((flags & kDestroyFree) != 0) {
    const std::unique_ptr<CQuorix_ONVIF> owned(this);
  } else {
    this->~CQuorix_ONVIF();
  }
}

bool CQuorix_ONVIF::SetEventCallback(CQuorixObjectCallback* callback) {
  try {
    const LockGuard lock(m_objectLock);
    return m_eventCallback->SetHostCallback(callback);
  } catch (...) {
    return false;
  }
}

bool CQuorix_ONVIF::OnDialogRequest(const char* text, int32_t, int32_t request, int32_t) {
  try {
    // Only command 0x119's temporary object has the dialog open; the length is the text's own.
    return m_webConfig && m_webConfig->OnDialogRequest(text, request);
  } catch (...) {
    Log("<OnvifDlg> request %d catch Err\n", static_cast<int>(request));
    return false;
  }
}
void CQuorix_ONVIF::Reserved1(int32_t, int32_t, int32_t) {}

ui::json::JsonChannel& CQuorix_ONVIF::JsonMethods() {
  const LockGuard lock(m_jsonChannelLock);
  if (!m_jsonChannel) {
    m_jsonChannel = std::make_unique<ui::json::JsonChannel>(ui::json::JsonChannelServices{
        .use_camera_clock = m_services.use_camera_clock, .encoder_options = m_encoderOptions});
  }
  return *m_jsonChannel;
}

void CQuorix_ONVIF::SetCallback(WebInterfaceCallBack* callback) {
  try {
    JsonMethods().SetCallback(callback);
  } catch (...) {
    // Nothing leaves an interface slot.
  }
}

bool CQuorix_ONVIF::Request(const char* text, int32_t length, int32_t context) {
  try {
    return JsonMethods().Request(text, length, context);
  } catch (...) {
    return true;
  }
}

void CQuorix_ONVIF::Reserved3(int32_t, int32_t, int32_t) {}
bool CQuorix_ONVIF::Reserved4(int32_t, int32_t, int32_t, int32_t, int32_t) { return true; }

std::string CQuorix_ONVIF::ModelText() const { return m_facts->model; }

std::atomic<int32_t>& CQuorix_ONVIF::StreamValue() { return m_stream->StreamValue(); }
int32_t& CQuorix_ONVIF::PassedStreamValue() { return m_stream->PassedStreamValue(); }
bool CQuorix_ONVIF::ReceiverSetInfo(KsrSetInfoCode code, void* data) {
  return m_stream->SetReceiverInfo(code, data);
}
bool CQuorix_ONVIF::ReceiverEnableAudio(int32_t on) { return m_stream->EnableReceiverAudio(on); }
void CQuorix_ONVIF::SetStreamDisableMask(int32_t mask) { m_stream->SetStreamDisableMask(mask); }
void CQuorix_ONVIF::SetStrictMode(int32_t mode) { m_stream->SetStrictMode(mode); }
void CQuorix_ONVIF::SetRtspBufferTime(int32_t milliseconds) { m_stream->SetRtspBufferTime(milliseconds); }
void CQuorix_ONVIF::SetExternalSei(int32_t sei) { m_stream->SetExternalSei(sei); }

bool CQuorix_ONVIF::Aud2WayEnable(uint8_t mode) { return m_audio->Aud2WayEnable(mode); }
bool CQuorix_ONVIF::Convert2WayAudioData(QuorixAudioData* audio) {
  return m_audio->Convert2WayAudioData(audio);
}
bool CQuorix_ONVIF::EnableAudioBackChannel(uint8_t on) { return m_audio->EnableAudioBackChannel(on); }

void* CQuorix_ONVIF::ProfileFlagTable() {
  return m_facts->profile_flags ? &m_facts->profile_flags->Header() : nullptr;
}

bool CQuorix_ONVIF::GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open) {
  return m_io && m_io->GetRelayOutputCount(relays, idle_open);
}

bool CQuorix_ONVIF::GetOutputStatus(QuorixOutputStatus* status) {
  return m_io && m_io->GetOutputStatus(status);
}

bool CQuorix_ONVIF::SetRelayState(uint32_t pin, int32_t trigger) {
  return m_io && m_io->SetRelayState(pin, trigger);
}

bool CQuorix_ONVIF::getiodetail(IoDetailInfo* detail, const char* time_text) {
  return m_io && m_io->getiodetail(detail, time_text);
}

bool CQuorix_ONVIF::SetIODetail(IoDetailInfo* detail) { return m_io && m_io->SetIODetail(detail); }

void CQuorix_ONVIF::SetGetStream(uint8_t on) {
  const LockGuard lock(m_objectLock);
  m_stream->SetGetStream(on);
}

void CQuorix_ONVIF::SetSecondVideoSwitch(uint8_t on) {
  const LockGuard lock(m_objectLock);
  m_stream->SetSecondVideoSwitch(on);
}

bool CQuorix_ONVIF::StartStopVideo(uint8_t start) {
  // Behind a stalled camera's exchange the host's call gives up within the connection's time-out.
  UniqueLock lock(m_objectLock, std::defer_lock);
  if (!TryLockFor(lock, ObjectLockWait())) return false;
  return m_stream->StartStopVideo(start);
}

bool CQuorix_ONVIF::RequestKeyFrame() {
  return m_link && media::RequestKeyFrame(*m_link, m_facts->media2, m_requestedProfile);
}

bool CQuorix_ONVIF::GetSnapshotUri(SnapshotUriRecord* record) {
  return m_link && media::GetSnapshotUri(*m_link, m_facts->media2, record);
}

bool CQuorix_ONVIF::SendPTZCommand(int32_t command, int32_t value, int32_t channel,
                                   PtzCommandRecord* record) {
  return m_ptz && m_ptz->SendPTZCommand(command, value, channel, record);
}

bool CQuorix_ONVIF::CombinedMove(int32_t code, int32_t pan, int32_t tilt, int32_t zoom) {
  return m_ptz && m_ptz->CombinedMove(code, pan, tilt, zoom);
}

bool CQuorix_ONVIF::AreaZoomInOut(PtzCommandRecord* record) { return m_ptz && m_ptz->AreaZoomInOut(record); }
bool CQuorix_ONVIF::GetDomeInfo(QuorixDomeInfo* dome) { return m_ptz && m_ptz->GetDomeInfo(dome); }

bool CQuorix_ONVIF::SendPTZCgi(uint16_t command, std::string* reply) {
  return m_ptz && m_ptz->SendPTZCgi(command, reply);
}

bool CQuorix_ONVIF::PresetNumberToName(int32_t number, char* name) {
  return m_ptz && m_ptz->PresetNumberToName(number, name);
}

bool CQuorix_ONVIF::setNewPresetCmd(PresetCmdRecord* preset) {
  return m_ptz && m_ptz->setNewPresetCmd(preset);
}

bool CQuorix_ONVIF::SendSystemReboot() { return m_device && m_device->Reboots().SendSystemReboot(); }
bool CQuorix_ONVIF::SetScopes(const std::vector<std::string>& scopes) {
  return m_device && m_device->Reboots().SetScopes(scopes);
}

bool CQuorix_ONVIF::SystemReboot() { return m_device && m_device->Reboots().SystemReboot(); }
bool CQuorix_ONVIF::FactoryReset() { return m_device && m_device->Reboots().FactoryReset(); }
bool CQuorix_ONVIF::TimeSync(QuorixTimeInfo* time) { return m_device && m_device->Clock().TimeSync(time); }
bool CQuorix_ONVIF::GetCameraTime(QuorixTimeInfo* time) {
  return m_device && m_device->Clock().GetCameraTime(time);
}

bool CQuorix_ONVIF::UpdateUserPwd(QuorixUserUpdate* update) {
  return m_device && m_device->Users().UpdateUserPwd(update);
}

bool CQuorix_ONVIF::GetUsers(QuorixUserList* users) { return m_device && m_device->Users().GetUsers(users); }

bool CQuorix_ONVIF::CreateUsers(const char* user_name, const char* password, int32_t level) {
  return m_device && m_device->Users().CreateUsers(user_name, password, level);
}

bool CQuorix_ONVIF::DeleteUsers(const char* user_name) {
  return m_device && m_device->Users().DeleteUsers(user_name);
}

bool CQuorix_ONVIF::SetUser(const char* user_name, const char* password, int32_t level) {
  return m_device && m_device->Users().SetUser(user_name, password, level);
}

bool CQuorix_ONVIF::GetNetworkSettings(QuorixNetworkInfo* network) {
  return m_device && m_device->Network().GetNetworkSettings(network);
}

bool CQuorix_ONVIF::setIPAddress(QuorixNetworkInfo* network) {
  return m_device && m_device->Network().setIPAddress(network);
}

bool CQuorix_ONVIF::FirmwareUpdate(QuorixFirmwareInfo* firmware) {
  return m_device && m_device->Firmware().FirmwareUpdate(firmware);
}

void CQuorix_ONVIF::AttachControl() {
  control::PtzFacts ptz{.profile_token = m_facts->profile_token,
                        .ptz_configuration_token = m_facts->ptz_configuration_token,
                        .pan_tilt_velocity_space = m_facts->pan_tilt_velocity_space,
                        .zoom_velocity_space = m_facts->zoom_velocity_space,
                        .video_source_token = m_facts->video_source_token,
                        .imaging = m_facts->imaging,
                        .ptz_enabled = m_facts->ptz,
                        .dome = m_facts->dome,
                        .manufacturer = m_facts->manufacturer,
                        .model = m_facts->model,
                        .max_presets = m_facts->max_presets,
                        .iris_value = m_facts->iris,
                        .iris_min = m_facts->iris_min,
                        .iris_max = m_facts->iris_max,
                        .iris_step = m_facts->iris_steps,
                        .presets = {},
                        .cgi_timeout_ms = static_cast<int>(m_record.cgi_timeout_ms),
                        .firmware_number = m_facts->firmware_number,
                        .folders = camera::PlatformFolders(m_services.own_folder)};
  for (const StoredPreset& preset : m_facts->presets) ptz.presets.push_back({preset.name, preset.token});
  m_makers = std::make_unique<ConnectionMakers>(
      MakerConnection{.login = MakerLoginOfLink(),
                      .manufacturer = m_facts->manufacturer,
                      .model = m_facts->model,
                      .firmware_number = static_cast<int32_t>(m_facts->firmware_number),
                      .cgi_timeout_ms = static_cast<int32_t>(m_record.cgi_timeout_ms),
                      .abort = &m_link->Abort()},
      *m_lapiDigestCount);
  m_ptz = std::make_unique<control::PtzControl>(*m_link, std::move(ptz), m_makers.get());
  m_makers->AttachPtz(m_ptz.get());
  m_device = std::make_unique<control::DeviceControl>(
      *m_link, control::DeviceFacts{.manufacturer = m_facts->manufacturer, .model = m_facts->model},
      m_makers.get());
}

makers::MakerLogin CQuorix_ONVIF::MakerLoginOfLink() const {
  makers::MakerLogin login;
  if (m_link) {
    const auto& settings = m_link->Settings();
    login = {
        .host = settings.host, .port = settings.port, .user = settings.user, .password = settings.password};
  }
  login.onvif_ini = camera::GetOnvifIniPath(m_services.own_folder);
  return login;
}

bool CQuorix_ONVIF::SendLapiCommand(const char* host, const char* user_name, const char* password,
                                    int32_t command, int32_t value, int32_t* out, int32_t port) {
  if (host == nullptr || user_name == nullptr || password == nullptr || !m_makers) return false;
  return m_makers->Lapi().SendLapiCommand(host, user_name, password, command, value, out, port);
}

bool CQuorix_ONVIF::ExportUniviewConfiguration(LapiFileParam* file) {
  return file != nullptr && m_makers && m_makers->Lapi().ExportUniviewConfiguration(file);
}

bool CQuorix_ONVIF::ImportUniviewConfiguration(const std::string& path) {
  LapiFileParam file{};
  if (!m_makers || path.size() >= sizeof file.path) return false;
  std::copy(path.begin(), path.end(), file.path);
  return m_makers->Lapi().ImportUniviewConfiguration(&file);
}

bool CQuorix_ONVIF::GetUniviewDiagnosisFile(LapiFileParam* file) {
  return file != nullptr && m_makers && m_makers->Lapi().GetUniviewDiagnosisFile(file);
}

bool CQuorix_ONVIF::LapiPassThrough(LapiPassThroughParam* request) {
  return request != nullptr && m_makers && m_makers->Lapi().LapiPassThrough(request);
}

bool CQuorix_ONVIF::OnGetFishEyesSetting(const FishEyeParam& login, QuorixFishEyeInfo* fish_eye) {
  if (fish_eye == nullptr) return false;
  static_assert(sizeof(makers::FishEyeLogin) == sizeof(FishEyeParam));
  makers::FishEyeLogin camera{};
  std::memcpy(&camera, &login, sizeof camera);
  std::optional<QuorixFishEyeInfo> streamed;
  if (m_eventCallback->FishEyeReceived()) streamed = m_eventCallback->FishEye();
  return makers::OnGetFishEyesSetting(m_facts->manufacturer, camera, streamed, fish_eye);
}

bool CQuorix_ONVIF::PrepareStreamPreTest() {
  m_preTest.reset();
  // The test reads the Media answer's encoders, which a camera probed through Media2 did not give.
  if (!m_link || m_facts->profiles_from_media2) return false;
  m_preTest = std::make_unique<media::DualStreamPreTest>(
      m_services.create_receiver, m_services.release_receiver, m_record.user_name, m_record.password);
  media::PreTestConnection connection{.link = m_link.get(), .host = m_record.host, .profiles = {}};
  for (const camera::MediaProfile& profile : m_facts->profiles) {
    if (!profile.present) continue;
    const auto& encoder = profile.video_encoder;
    const camera::Resolution* size = encoder && encoder->resolution ? &*encoder->resolution : nullptr;
    connection.profiles.push_back(
        {.token = profile.token,
         .video_source_token = profile.video_source ? profile.video_source->source_token : std::string(),
         .has_resolution = size != nullptr,
         .encoding = encoder ? camera::MediaEncodingNumber(encoder->encoding) : 0,
         .width = size ? size->width : 0,
         .height = size ? size->height : 0});
  }
  return media::PrepareStreamPreTest(*m_preTest, connection, &m_facts->video_source_token);
}

bool CQuorix_ONVIF::Enable_Onvif_Event2(HostEventSettings* settings) {
  if (settings == nullptr) return false;
  Log("<ONVIF_EVENT> Enable_Onvif_Event2 bitMask(%d) \n", static_cast<int>(settings->mask));
  m_ulEventMask = settings->mask;
  if (settings->mask == 0) return StopPullThread();
  Log("<ONVIF_EVENT> CreatePullThread IP(%s) Object(%x) \n", m_link ? m_link->Addresses().device.c_str() : "",
      LogAddress(this));
  return CreatePullThread();
}

bool CQuorix_ONVIF::CreatePullThread() {
  const LockGuard lock(m_pullerLock);
  if (m_events) m_events->CreatePullThread();
  return true;
}

bool CQuorix_ONVIF::StopPullThread() {
  const LockGuard lock(m_pullerLock);
  if (m_events) m_events->StopPullThread();
  return true;
}

void CQuorix_ONVIF::AttachMedia() {
  const camera::ServiceAddresses& addresses = m_link->Addresses();
  m_eventCallback->SetIdentity({.camera_number = m_record.CamNum,
                                .host = m_record.host,
                                .device_service = addresses.device,
                                .manufacturer = m_facts->manufacturer,
                                .brand_id = m_facts->brand_id,
                                .mac = m_facts->mac,
                                .mac2 = m_facts->mac2});
  std::string profile_name;
  for (const camera::MediaProfile& profile : m_facts->profiles) {
    if (profile.present && profile.token == m_facts->profile_token) {
      profile_name = profile.name;
      break;
    }
  }
  m_stream->Attach({.link = m_link.get(),
                    .object = this,
                    .host = m_record.host,
                    .port = m_record.port,
                    .user_name = m_record.user_name,
                    .password = m_record.password,
                    .use_flag = m_record.useFlag,
                    .set_index = m_record.SetIndex,
                    .use_flag2 = m_record.useFlag2,
                    .media2 = m_facts->media2,
                    .manufacturer = m_facts->manufacturer,
                    .model = m_facts->model,
                    .mac = m_facts->mac,
                    .forced_transport = m_facts->forced_transport,
                    .sei_by_manufacturer = m_facts->sei,
                    .rule_folders = camera::PlatformFolders(m_services.own_folder),
                    .profile_token = &m_facts->profile_token,
                    .profile_name = std::move(profile_name),
                    .event_mask = [this] { return m_ulEventMask.load(); },
                    .start_event_pull = [this] { CreatePullThread(); }});
  {
    const LockGuard lock(m_audioSupportLock);
    *m_audioSupport = {.two_way_audio = m_facts->two_way_audio,
                       .g711_bitrates = m_facts->g711_bitrates,
                       .g711_sample_rates = m_facts->g711_sample_rates};
  }
  if (addresses.events.empty()) return;
  const LockGuard lock(m_pullerLock);
  m_events = std::make_unique<media::EventPuller>(
      *m_link,
      media::EventPullerContext{
          .host = m_record.host,
          .device_address = addresses.device,
          .event_address = addresses.events,
          .object = reinterpret_cast<uintptr_t>(this),
          .manufacturer = m_facts->manufacturer,
          .video_source_count = m_facts->video_source_count,
          .profile_token = m_requestedProfile,
          .callback = [this] { return m_eventCallback->HostCallback(); },
          .find_input_token = [this](const char* token,
                                     int32_t* index) { return m_io && m_io->FindInputToken(token, index); },
          .find_relay_token = [this](const char* token,
                                     int32_t* index) { return m_io && m_io->FindRelayToken(token, index); }});
}

int CQuorix_ONVIF::Disconnect() {
  const uint32_t started = platform::Clock().TickCountMs();
  Log("<ONVIF_DISCONNECT> Bf Disconnect Object(%x) IP(%s) \n", LogAddress(this), m_record.host);
  if (m_reachability) m_reachability->Cancel();
  StopPullThread();
  if (m_link) m_link->Abort().Abort();
  StopConnectThread();
  // The abort ended the slots' waits for the camera; what they still do ends without it.
  m_slots.CloseAndWait();
  {
    const LockGuard lock(m_objectLock);
    m_audio->SwitchOff();
    m_stream->Detach();
    interfaces = QuorixObjectInterfaces{};
    if (m_interfaces) m_interfaces->Attach(nullptr);
    // The receiver's threads have ended with it; after this no call reaches the host's callback.
    m_eventCallback->ClearHostCallback();
    m_loggedIn = false;
  }
  {
    const LockGuard lock(m_pullerLock);
    m_events.reset();
  }
  {
    const LockGuard lock(m_audioSupportLock);
    *m_audioSupport = {};
  }
  m_requestedProfile.clear();
  m_ptz.reset();
  m_device.reset();
  m_makers.reset();
  m_io.reset();
  *m_facts = CameraFacts{};
  m_link.reset();
  m_slots.Open();
  Log("<ONVIF_DISCONNECT> Af Disconnect Object(%x) IP(%s) Tick(%d)\n", LogAddress(this), m_record.host,
      static_cast<int>(platform::Clock().TickCountMs() - started));
  return 0;
}

}  // namespace quorix
