// The per-camera object. The host holds it as an IQuorixObject, the JSON client as a WebInterface, the
// web-configuration dialog library as a COnvifDlgCallBack. It owns one connection at a time: a CameraLink
// made afresh by each set-up, the set-up thread, and the host's callbacks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/thread_annotations.h"
#include "platform/library_thread.h"
#include "platform/microphone.h"
#include "quorix/connect.h"
#include "quorix/object.h"
#include "quorix/web.h"
#include "shell/camera_operations.h"
#include "shell/slot_gate.h"

namespace quorix {

// What the object owns; each component's header is read by the sources that reach it.
namespace camera {
class CameraLink;
struct LinkSettings;
}  // namespace camera
namespace camera_info {
struct InfoSources;
}  // namespace camera_info
namespace control {
class DeviceControl;
class IoControl;
class PtzControl;
}  // namespace control
namespace makers {
class DigestCounter;
struct MakerLogin;
}  // namespace makers
namespace media {
class CEventCallBack;
class DualStreamPreTest;
class EventPuller;
class LiveStream;
class TwoWayAudio;
struct TwoWayAudioSupport;
namespace settings {
class CodecDetailCache;
class ImagingCache;
class ProfileState;
class StreamReadCache;
}  // namespace settings
}  // namespace media
namespace platform {
class SocketCancel;
}  // namespace platform
namespace ui::json {
class EncoderOptionsCache;
class JsonChannel;
class WebConfigRequests;
}  // namespace ui::json
class ConnectionMakers;
class IoDetailSource;
struct CameraFacts;
struct HostInterfaceSet;

// What every camera object takes from the module that makes it.
struct CameraObjectServices {
  std::string own_folder;
  std::function<bool()> use_camera_clock = [] { return true; };
  // The RTSP client library's factories; without them no stream can be loaded.
  CreateKSRFunc create_receiver = nullptr;
  ReleaseKSRFunc release_receiver = nullptr;
  // The computer's microphone for two-way audio; tests put their own in place.
  platform::MicrophoneOpener open_microphone = platform::OpenMicrophone;
};

class CQuorix_ONVIF final : public IQuorixObject,
                            public COnvifDlgCallBack,
                            public WebInterface,
                            public CameraOperations {
 public:
  explicit CQuorix_ONVIF(CameraObjectServices services);
  ~CQuorix_ONVIF() override;
  CQuorix_ONVIF(const CQuorix_ONVIF&) = delete;
  CQuorix_ONVIF& operator=(const CQuorix_ONVIF&) = delete;

  // IQuorixObject and WebInterface share their destructor slot: either destroys the whole object.
  void QUORIX_THISCALL Destroy(uint32_t flags) override;
  bool QUORIX_THISCALL SetEventCallback(CQuorixObjectCallback* callback) override;

  // COnvifDlgCallBack and WebInterface: the two JSON channels.
  bool QUORIX_THISCALL OnDialogRequest(const char* text, int32_t length, int32_t request,
                                       int32_t unused4) override;
  void QUORIX_THISCALL Reserved1(int32_t unused1, int32_t unused2, int32_t unused3) override;
  void QUORIX_THISCALL SetCallback(WebInterfaceCallBack* callback) override;
  bool QUORIX_THISCALL Request(const char* text, int32_t length, int32_t context) override;
  void QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                 int32_t unused5) override;

  // Copies the host's record, keeps the callback and starts the set-up thread; false when it cannot start.
  bool InitConnect(const QuorixConnectInfo* record, CQuorixConnectCallback* callback);
  // Ends the connection without waiting out the camera's time-outs; the object stays ready for the next.
  int Disconnect();
  // Whether the caller runs on the set-up thread, as the host's report does.
  bool OnSetupThread() const { return m_setupThreadId.load() == std::this_thread::get_id(); }

  // Tests the camera's port with a TCP connect within `timeout_ms`; the system's error code on failure.
  bool detectDeviceIsAliveUseWinSock(const std::string& host, int port, int timeout_ms, int* error);

  // CameraOperations: what the host-interface objects forward to.
  RecursiveTimedMutex& ObjectLock() override RETURN_CAPABILITY(m_objectLock) { return m_objectLock; }
  std::chrono::milliseconds ObjectLockWait() const override {
    return std::chrono::seconds(m_lockWaitSeconds.load());
  }
  bool LoggedIn() const override { return m_loggedIn.load(); }
  const QuorixConnectInfo& ConnectionRecord() const override { return m_record; }
  const void* ObjectAddress() const override { return this; }
  std::string ModelText() const override;
  std::string RequestedProfileToken() const override { return m_requestedProfile; }
  void* ProfileFlagTable() override;
  bool EnterSlot() override { return m_slots.Enter(); }
  void LeaveSlot() override { m_slots.Leave(); }
  bool GetCameraInfo(QuorixCameraInfo* info) override;
  bool GetCameraAccess(QuorixCameraAccess* access) override;
  std::atomic<int32_t>& StreamValue() override;
  int32_t& PassedStreamValue() override;
  bool ReceiverSetInfo(KsrSetInfoCode code, void* data) override;
  bool ReceiverEnableAudio(int32_t on) override;

  // Live video: the host's two switches, then a start or stop under the object lock.
  void SetGetStream(uint8_t on) override;
  void SetSecondVideoSwitch(uint8_t on) override;
  bool StartStopVideo(uint8_t start) override;
  bool RequestKeyFrame() override;
  bool GetSnapshotUri(SnapshotUriRecord* record) override;
  // Options for the next stream receiver; the Extend switch holds the object lock.
  void SetStreamDisableMask(int32_t mask) override;
  void SetStrictMode(int32_t mode) override;
  void SetRtspBufferTime(int32_t milliseconds) override;
  void SetExternalSei(int32_t sei) override;

  // PTZ: the component's own lock serialises these, never the object lock.
  bool SendPTZCommand(int32_t command, int32_t value, int32_t channel, PtzCommandRecord* record) override;
  bool CombinedMove(int32_t code, int32_t pan, int32_t tilt, int32_t zoom) override;
  bool AreaZoomInOut(PtzCommandRecord* record) override;
  bool GetDomeInfo(QuorixDomeInfo* dome) override;
  bool SendPTZCgi(uint16_t command, std::string* reply) override;
  bool PresetNumberToName(int32_t number, char* name) override;
  bool setNewPresetCmd(PresetCmdRecord* preset) override;

  // The device's own settings.
  bool SendSystemReboot() override;
  bool SetScopes(const std::vector<std::string>& scopes) override;
  bool SystemReboot() override;
  bool FactoryReset() override;
  bool TimeSync(QuorixTimeInfo* time) override;
  bool GetCameraTime(QuorixTimeInfo* time) override;
  bool UpdateUserPwd(QuorixUserUpdate* update) override;
  bool GetUsers(QuorixUserList* users) override;
  bool CreateUsers(const char* user_name, const char* password, int32_t level) override;
  bool DeleteUsers(const char* user_name) override;
  bool SetUser(const char* user_name, const char* password, int32_t level) override;
  bool GetNetworkSettings(QuorixNetworkInfo* network) override;
  bool setIPAddress(QuorixNetworkInfo* network) override;
  bool FirmwareUpdate(QuorixFirmwareInfo* firmware) override;
  // The makers' own interfaces: the LAPI component's commands and maintenance, and the fish-eye record.
  bool SendLapiCommand(const char* host, const char* user_name, const char* password, int32_t command,
                       int32_t value, int32_t* out, int32_t port) override;
  bool ExportUniviewConfiguration(LapiFileParam* file) override;
  bool ImportUniviewConfiguration(const std::string& path) override;
  bool GetUniviewDiagnosisFile(LapiFileParam* file) override;
  bool LapiPassThrough(LapiPassThroughParam* request) override;
  bool OnGetFishEyesSetting(const FishEyeParam& login, QuorixFishEyeInfo* fish_eye) override;

  // The web-configuration dialog of command 0x119, on the calling thread of a temporary object: the camera
  // of `camera` (whose texts the caller has found terminated within their fields) is probed, then the
  // dialog library's requests are answered through `answer` until EndWebConfig. The probe's outcome is not
  // examined: the dialog shows whatever it learnt.
  void ProbeForWebConfig(const camera::LinkSettings& camera);
  void BeginWebConfig(int32_t host_stream_type, KesOnvifDlgFunc answer);
  // The dialog's result (-1 when it gave none); the requests are no longer answered.
  int32_t EndWebConfig();

  // Opens the camera's first two profiles at once and compares their first frames with their encoders; the
  // web-configuration dialog's pre-test. The object keeps the last test until the next or its destruction.
  bool PrepareStreamPreTest();

  // Events: on from construction (mask 0xFFFF) until the host clears the mask.
  bool Enable_Onvif_Event2(HostEventSettings* settings) override;
  bool CreatePullThread();
  bool StopPullThread();

  // Two-way audio.
  bool Aud2WayEnable(uint8_t mode) override;
  bool Convert2WayAudioData(QuorixAudioData* audio) override;
  bool EnableAudioBackChannel(uint8_t on) override;
  bool GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open) override;
  bool GetOutputStatus(QuorixOutputStatus* status) override;
  bool SetRelayState(uint32_t pin, int32_t trigger) override;
  bool getiodetail(IoDetailInfo* detail, const char* time_text) override;
  bool SetIODetail(IoDetailInfo* detail) override;

  // Profiles, the capability text, and the stream and picture settings; each file of src/shell/settings/
  // hands one concern to its component.
  bool GetOnvifProfiles(ProfileArrayHolder* profiles, uint8_t* media2_found) override;
  bool GetEncoderOptionsForHost(ProfileEntry* entry) override;
  bool GetProfileList(ProfileList* list, uint8_t* flag) override;
  bool GetProfileVideoList(ProfileVideoList* list) override;
  bool Get_OnVif_VideoSource_Count(VideoSourceCountInfo* count, const char* time_text) override;
  bool GetProfileIni(ProfileIniBuffer* buffer) override;
  bool GetCurProfile(VsSetting3Query* query, int32_t stream) override;
  bool GetReso(RESO_SETTING* reso) override;
  bool GetReso2(RESO2_SETTING* reso) override;
  bool SetCurProfile(VS_SETTING3* settings) override;
  bool SetReso(RESO_SETTING* reso) override;
  bool GetCameraAttribute(VIDEO_ATTRIBUTE* attribute) override;
  bool SetCameraAttribute(const VIDEO_ATTRIBUTE* attribute, int32_t unused) override;
  bool GetVideoAttribute(VideoAttributeItem* item) override;
  bool SetVideoAttribute(VideoAttributeItem* item) override;
  bool GetCODEC_DETAIL3(CODEC_DETAIL3* detail) override;

 private:
  class ConnectionIo;
  class StreamBackChannel;

  bool InitParameter();
  void DoSNCC();
  // A connection to the camera of the record copy.
  std::unique_ptr<camera::CameraLink> LinkOfRecord() const;
  // Runs the probe over m_link and keeps what it learnt; the probe's result. Under the object lock.
  int ProbeCamera();
  // Probes, and on a login fills `info` and hands the components what was learnt; the code to report.
  // Under the object lock.
  int32_t ProbeAndAttach(QuorixCameraInfo* info);
  // Hand the components what this connection's probe learnt; under the object lock.
  void AttachMedia();
  void AttachControl();
  bool StopConnectThread();
  // The connection's host, port and login as the makers' clients take them.
  makers::MakerLogin MakerLoginOfLink() const;
  // What the record fillers read of this connection: its address, folders and I/O, and the questions that
  // only a maker's own interface answers.
  camera_info::InfoSources InfoSourcesOf(IoDetailSource* io);
  void Report(int32_t code, QuorixCameraInfo* info);

  // The bounds of the maker-CGI time-out that a connection's record may ask for.
  static constexpr uint32_t kMinCgiTimeoutMs = 15000;
  static constexpr uint32_t kMaxCgiTimeoutMs = 50000;

  const CameraObjectServices m_services;

  QuorixConnectInfo m_record{};
  std::string m_requestedProfile;
  bool m_ipv6 = false;
  std::string m_basicCredential;
  std::atomic<CQuorixConnectCallback*> m_connectCallback{nullptr};
  // Made by each set-up and dropped by the disconnection: all that is known of the camera behind it.
  std::unique_ptr<camera::CameraLink> m_link;
  std::unique_ptr<control::IoControl> m_io;
  std::unique_ptr<ConnectionMakers> m_makers;  // made before, and dropped after, the components using it
  std::unique_ptr<control::PtzControl> m_ptz;
  std::unique_ptr<control::DeviceControl> m_device;
  std::unique_ptr<CameraFacts> m_facts;  // never null; emptied by the disconnection
  std::unique_ptr<HostInterfaceSet> m_interfaces;

  Mutex m_setupThreadLock;
  platform::LibraryThread m_setupThread GUARDED_BY(m_setupThreadLock);
  std::atomic<std::thread::id> m_setupThreadId{};
  // Made afresh by each set-up; Disconnect cancels it to end a reachability test that is still connecting.
  std::unique_ptr<platform::SocketCancel> m_reachability;

  // The LAPI Digest count runs on over the object's connections.
  std::unique_ptr<makers::DigestCounter> m_lapiDigestCount;

  RecursiveTimedMutex m_objectLock;
  // The connection's time-out, in seconds.
  std::atomic<int> m_lockWaitSeconds{static_cast<int>(kDefaultObjectLockWait.count())};
  // The host's slots running on the object; Disconnect waits for them before it frees their components.
  SlotGate m_slots;
  std::atomic<bool> m_loggedIn{false};

  // The object callback that the stream receiver calls, passing on to the host's; and the live stream.
  std::unique_ptr<media::CEventCallBack> m_eventCallback;
  std::unique_ptr<media::LiveStream> m_stream;
  std::unique_ptr<media::DualStreamPreTest> m_preTest;

  std::atomic<uint32_t> m_ulEventMask{0xFFFF};
  Mutex m_pullerLock;  // the puller is made by the set-up and dropped by the disconnection
  std::unique_ptr<media::EventPuller> m_events GUARDED_BY(m_pullerLock);

  // Two-way audio reaches the stream's receiver through the back channel; what the probe learnt of the
  // camera's audio is copied for the host's threads.
  std::unique_ptr<StreamBackChannel> m_backChannel;
  Mutex m_audioSupportLock;
  std::unique_ptr<media::TwoWayAudioSupport> m_audioSupport PT_GUARDED_BY(m_audioSupportLock);
  std::unique_ptr<media::TwoWayAudio> m_audio;

  // What the settings commands keep for the life of the object.
  std::unique_ptr<media::settings::ProfileState> m_profileState;
  std::unique_ptr<media::settings::StreamReadCache> m_streamReadCache;
  std::unique_ptr<media::settings::ImagingCache> m_imagingCache;
  std::unique_ptr<media::settings::CodecDetailCache> m_codecDetailCache;

  // The JSON channels: the options answers that both keep, and the method channel, made by its first use
  // and ended before anything else goes.
  std::shared_ptr<ui::json::EncoderOptionsCache> m_encoderOptions;
  Mutex m_jsonChannelLock;
  std::unique_ptr<ui::json::JsonChannel> m_jsonChannel GUARDED_BY(m_jsonChannelLock);
  ui::json::JsonChannel& JsonMethods() EXCLUDES(m_jsonChannelLock);
  // The web-configuration requests, while command 0x119 has the dialog open.
  std::unique_ptr<ui::json::WebConfigRequests> m_webConfig;
};

}  // namespace quorix
