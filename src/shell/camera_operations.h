// What the host-interface objects and the Extend command switches ask of the camera object. The camera
// object implements it; each host record is passed on as the host gave it, and its layout belongs to the
// operation that reads it. An operation whose component the camera object does not have answers false.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/thread_annotations.h"
#include "quorix/rtsp_client.h"

struct HostEventSettings;
struct IoDetailInfo;
struct LapiFileParam;
struct PtzCommandRecord;
struct QuorixAudioData;
struct QuorixCameraAccess;
struct QuorixCameraInfo;
struct QuorixConnectInfo;
struct QuorixDomeInfo;
struct QuorixFishEyeInfo;
struct QuorixOutputStatus;
struct VIDEO_ATTRIBUTE;

// Host records that only the operations behind the switches read.
struct CODEC_DETAIL3;
struct LapiPassThroughParam;
struct PresetCmdRecord;
struct ProfileArrayHolder;  // count and entries pointer of the profile array
struct ProfileEntry;
struct ProfileIniBuffer;
struct ProfileList;
struct ProfileVideoList;
struct QuorixFirmwareInfo;
struct QuorixNetworkInfo;
struct QuorixTimeInfo;
struct QuorixUserList;
struct QuorixUserUpdate;
struct RESO2_SETTING;
struct RESO_SETTING;
struct SnapshotUriRecord;
struct VS_SETTING3;
struct VideoAttributeItem;
struct VideoSourceCountInfo;
struct VsSetting3Query;

namespace quorix {

// How long a numbered command waits for the object lock while no connection has given its time-out.
inline constexpr std::chrono::seconds kDefaultObjectLockWait{5};

// The login that the fish-eye reader takes, made from the connection record (196 bytes).
struct FishEyeParam {
  char host[64];  // the first 63 characters of the connection's host
  int32_t port;
  char user_name[64];
  char password[64];
};
static_assert(sizeof(FishEyeParam) == 196);

class CameraOperations {
 public:
  virtual ~CameraOperations() = default;

  // --- The object's state as the interfaces see it.
  // Held by the Extend switches, the stream value, and everything else that excludes them.
  virtual RecursiveTimedMutex& ObjectLock() = 0;
  // How long a numbered command waits for the object lock before it gives up: the connection's time-out.
  virtual std::chrono::milliseconds ObjectLockWait() const { return kDefaultObjectLockWait; }
  // Set once the set-up's probe succeeded, cleared at disconnection.
  virtual bool LoggedIn() const = 0;
  // The copy of the host's connection record; its texts are terminated within their fields.
  virtual const QuorixConnectInfo& ConnectionRecord() const = 0;
  // The object's address as its own log lines print it.
  virtual const void* ObjectAddress() const = 0;
  // Model text of the camera's device information, and the profile token that the host asked for.
  virtual std::string ModelText() const = 0;
  virtual std::string RequestedProfileToken() const = 0;
  // The profile flag table of the probe, or null when the probe made none.
  virtual void* ProfileFlagTable() = 0;
  // Each slot enters before it reaches the object and leaves when it is done; a false Enter means the
  // object is being disconnected. An object that is never disconnected needs no count.
  virtual bool EnterSlot() { return true; }
  virtual void LeaveSlot() {}

  // --- Connection interface.
  virtual bool GetCameraInfo(QuorixCameraInfo* info) = 0;
  virtual bool GetCameraAccess(QuorixCameraAccess* access) = 0;

  // --- Video interface: the host's two video switches, its requested picture size, and the stream value
  // that the receiver reads through a pointer.
  virtual void SetGetStream(uint8_t /*on*/) {}
  virtual void SetSecondVideoSwitch(uint8_t /*on*/) {}
  virtual bool StartStopVideo(uint8_t /*start*/) { return false; }
  virtual void SetRequestedPictureSize(int32_t /*width*/, int32_t /*height*/) {}
  virtual bool SetCameraAttribute(const VIDEO_ATTRIBUTE* /*attribute*/, int32_t /*unused*/) { return false; }
  virtual bool GetCameraAttribute(VIDEO_ATTRIBUTE* /*attribute*/) { return false; }
  virtual bool RequestKeyFrame() { return false; }
  // The host's stream value, set and read by the host's threads at any time.
  virtual std::atomic<int32_t>& StreamValue() = 0;
  // Where the running receiver reads the value that it is handed; under the object lock only.
  virtual int32_t& PassedStreamValue() = 0;
  // Passes an option to the stream receiver; false while no stream is loaded. The receiver may go at any
  // moment, so nobody outside the camera object holds it.
  virtual bool ReceiverSetInfo(KsrSetInfoCode /*code*/, void* /*data*/) { return false; }
  // The host's audio switch for the stream; false while no stream is loaded.
  virtual bool ReceiverEnableAudio(int32_t /*on*/) { return false; }

  // --- Audio interface.
  virtual bool Aud2WayEnable(uint8_t /*mode*/) { return false; }
  virtual bool Convert2WayAudioData(QuorixAudioData* /*audio*/) { return false; }
  virtual bool EnableAudioBackChannel(uint8_t /*on*/) { return false; }

  // --- I/O interface.
  // Adds 1 + 2^(16+i) to `relays` for each relay output i, and to `idle_open` when its idle state is open;
  // relays from the 17th on add 1 and no bit.
  virtual bool GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open) = 0;
  // The host's output status: the count of idle-open relays in the low word and a bit per such relay among
  // the first 16 in the high word; false when the camera refuses.
  virtual bool GetOutputStatus(QuorixOutputStatus* status) = 0;
  virtual bool SetRelayState(uint32_t pin, int32_t trigger) = 0;
  // `detail` may be null (the kept counts are then reset); `time_text` null means the token finds its time.
  virtual bool getiodetail(IoDetailInfo* detail, const char* time_text) = 0;
  virtual bool SetIODetail(IoDetailInfo* detail) = 0;

  // --- PTZ interface. `channel` is the host's camera index + 1; `record` may be null.
  virtual bool GetDomeInfo(QuorixDomeInfo* /*dome*/) { return false; }
  virtual bool SendPTZCommand(int32_t /*command*/, int32_t /*value*/, int32_t /*channel*/,
                              PtzCommandRecord* /*record*/) {
    return false;
  }
  virtual bool AreaZoomInOut(PtzCommandRecord* /*record*/) { return false; }
  virtual bool CombinedMove(int32_t /*code*/, int32_t /*pan*/, int32_t /*tilt*/, int32_t /*zoom*/) {
    return false;
  }
  virtual bool SendPTZCgi(uint16_t /*command*/, std::string* /*reply*/) { return false; }
  virtual bool PresetNumberToName(int32_t /*number*/, char* /*name*/) { return false; }

  // --- Connection Extend commands.
  // Device SystemReboot on the connection's device proxy after a WS-Security header; true when accepted.
  virtual bool SendSystemReboot() { return false; }
  // Device SetScopes with these scopes on the connection's device proxy after a WS-Security header.
  virtual bool SetScopes(const std::vector<std::string>& /*scopes*/) { return false; }
  virtual bool TimeSync(QuorixTimeInfo* /*time*/) { return false; }
  virtual bool GetCameraTime(QuorixTimeInfo* /*time*/) { return false; }
  virtual bool UpdateUserPwd(QuorixUserUpdate* /*update*/) { return false; }
  virtual bool GetNetworkSettings(QuorixNetworkInfo* /*network*/) { return false; }
  virtual bool setIPAddress(QuorixNetworkInfo* /*network*/) { return false; }
  virtual bool FirmwareUpdate(QuorixFirmwareInfo* /*firmware*/) { return false; }
  virtual bool GetUsers(QuorixUserList* /*users*/) { return false; }
  virtual bool CreateUsers(const char* /*user_name*/, const char* /*password*/, int32_t /*level*/) {
    return false;
  }
  virtual bool DeleteUsers(const char* /*user_name*/) { return false; }
  virtual bool SetUser(const char* /*user_name*/, const char* /*password*/, int32_t /*level*/) {
    return false;
  }
  // Stream options for the next receiver: each sets its flag and keeps the value.
  virtual void SetStreamDisableMask(int32_t /*mask*/) {}
  virtual void SetStrictMode(int32_t /*mode*/) {}
  virtual void SetRtspBufferTime(int32_t /*milliseconds*/) {}
  virtual void SetExternalSei(int32_t /*sei*/) {}
  virtual bool ExportUniviewConfiguration(LapiFileParam* /*file*/) { return false; }
  virtual bool ImportUniviewConfiguration(const std::string& /*path*/) { return false; }
  virtual bool GetUniviewDiagnosisFile(LapiFileParam* /*file*/) { return false; }
  virtual bool LapiPassThrough(LapiPassThroughParam* /*request*/) { return false; }
  // A zero mask stops the event pull thread and is called without the object lock.
  virtual bool Enable_Onvif_Event2(HostEventSettings* /*settings*/) { return false; }
  virtual bool Get_OnVif_VideoSource_Count(VideoSourceCountInfo* /*count*/, const char* /*time_text*/) {
    return false;
  }
  virtual bool setNewPresetCmd(PresetCmdRecord* /*preset*/) { return false; }

  // --- Video Extend commands.
  virtual bool GetVideoAttribute(VideoAttributeItem* /*item*/) { return false; }
  virtual bool SetVideoAttribute(VideoAttributeItem* /*item*/) { return false; }
  virtual bool SystemReboot() { return false; }
  virtual bool SetReso(RESO_SETTING* /*reso*/) { return false; }
  virtual bool GetReso(RESO_SETTING* /*reso*/) { return false; }
  virtual bool GetReso2(RESO2_SETTING* /*reso*/) { return false; }
  virtual bool FactoryReset() { return false; }
  virtual bool OnGetFishEyesSetting(const FishEyeParam& /*login*/, QuorixFishEyeInfo* /*fish_eye*/) {
    return false;
  }
  virtual bool GetCODEC_DETAIL3(CODEC_DETAIL3* /*detail*/) { return false; }
  virtual bool GetOnvifProfiles(ProfileArrayHolder* /*profiles*/, uint8_t* /*media2_found*/) { return false; }
  virtual bool GetEncoderOptionsForHost(ProfileEntry* /*entry*/) { return false; }
  virtual bool SetCurProfile(VS_SETTING3* /*settings*/) { return false; }
  virtual bool GetCurProfile(VsSetting3Query* /*query*/, int32_t /*stream*/) { return false; }
  virtual bool GetProfileIni(ProfileIniBuffer* /*buffer*/) { return false; }
  virtual bool GetProfileVideoList(ProfileVideoList* /*list*/) { return false; }
  virtual bool GetSnapshotUri(SnapshotUriRecord* /*record*/) { return false; }
  virtual bool GetProfileList(ProfileList* /*list*/, uint8_t* /*flag*/) { return false; }
  virtual bool SendLapiCommand(const char* /*host*/, const char* /*user_name*/, const char* /*password*/,
                               int32_t /*command*/, int32_t /*value*/, int32_t* /*out*/, int32_t /*port*/) {
    return false;
  }
};

}  // namespace quorix
