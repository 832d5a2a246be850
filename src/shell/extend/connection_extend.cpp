#include "shell/extend/connection_extend.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

#include "base/log.h"
#include "base/thread_annotations.h"
#include "base/timed_lock.h"
#include "quorix/commands.h"
#include "quorix/events.h"
#include "quorix/extend_records.h"

namespace quorix::extend {
namespace {

namespace cmd = connection_extend;
using Camera = CameraOperations;

// A camera's model text of one character or none is no model name.
constexpr size_t kShortestModelText = 2;
constexpr uint32_t kModelTextMarker = 0xF0000000;
// The device-name scope of ONVIF Core.
constexpr char kNameScope[] = "onvif://www.onvif.org/name/";

bool ModelText(Camera& camera, void* data) {
  const std::string model = camera.ModelText();
  if (model.size() < kShortestModelText) return false;
  auto* record = static_cast<ModelTextParam*>(data);
  record->value_copy = record->value;
  const size_t length = std::min(model.size(), sizeof(record->model) - 1);
  std::fill(std::begin(record->model), std::end(record->model), '\0');
  std::copy_n(model.begin(), length, record->model);
  record->marker = kModelTextMarker;
  return true;
}

bool CameraName(Camera& camera, void* data) {
  const auto name = TextIn(static_cast<CameraNameParam*>(data)->host_name);
  return name && camera.SetScopes({kNameScope + *name});
}

// A user's name and password, each terminated within its field, go on with the user's level.
template <bool (Camera::*Operation)(const char*, const char*, int32_t)>
bool UserLogin(Camera& camera, void* data) {
  const auto* user = static_cast<const QuorixUserInfo*>(data);
  const auto name = TextIn(user->user_name);
  const auto password = TextIn(user->password);
  return name && password && (camera.*Operation)(name->c_str(), password->c_str(), user->level);
}

bool DeleteUser(Camera& camera, void* data) {
  const auto name = TextIn(static_cast<const QuorixUserInfo*>(data)->user_name);
  return name && camera.DeleteUsers(name->c_str());
}

bool ImportConfiguration(Camera& camera, void* data) {
  const auto path = TextIn(static_cast<const LapiFileParam*>(data)->path);
  return path && camera.ImportUniviewConfiguration(*path);
}

// An option of the next stream receiver; the answer is true.
template <void (Camera::*Setter)(int32_t)>
bool StreamOption(Camera& camera, void* data) {
  (camera.*Setter)(static_cast<const ExtendValueParam*>(data)->value);
  return true;
}

bool RtspBufferTime(Camera& camera, void* data) {
  const int32_t milliseconds = static_cast<const ExtendValueParam*>(data)->value;
  camera.SetRtspBufferTime(milliseconds);
  Log("<BUFF> EnableRTSPBufTime Time(%d) Object(%x) Profile(%s)\n ", milliseconds, LogAddress(camera),
      camera.RequestedProfileToken().c_str());
  return true;
}

bool ExternalSei(Camera& camera, void* data) {
  const int32_t sei = *static_cast<const int32_t*>(data);
  camera.SetExternalSei(sei);
  Log("<SEI> Onvif Enable Object(%x) SEI(%d) \n", LogAddress(camera), sei);
  return true;
}

bool ProfileFlags(Camera& camera, void* data) {
  if (void* table = camera.ProfileFlagTable()) *static_cast<void**>(data) = table;
  return true;
}

bool VideoSourceCount(Camera& camera, void* data) {
  return camera.Get_OnVif_VideoSource_Count(static_cast<VideoSourceCountInfo*>(data), nullptr);
}

constexpr ExtendRow kRows[] = {
    {cmd::SYSTEM_REBOOT, kNoData, [](Camera& camera, void*) { return camera.SendSystemReboot(); }},
    {cmd::TIME_SYNC, kNeedsData, PassRecord<QuorixTimeInfo, &Camera::TimeSync>},
    {cmd::GET_CAMERA_TIME, kNeedsData, PassRecord<QuorixTimeInfo, &Camera::GetCameraTime>},
    {cmd::UPDATE_USER_PASSWORD, kNeedsData, PassRecord<QuorixUserUpdate, &Camera::UpdateUserPwd>},
    {cmd::GET_MODEL_TEXT, kNeedsData, ModelText},
    {cmd::GET_NETWORK_SETTINGS, kNeedsData, PassRecord<QuorixNetworkInfo, &Camera::GetNetworkSettings>},
    {cmd::SET_NETWORK_SETTINGS, kNeedsData, PassRecord<QuorixNetworkInfo, &Camera::setIPAddress>},
    {cmd::SET_CAMERA_NAME, kNeedsData, CameraName},
    {cmd::FIRMWARE_UPDATE, kNeedsData, PassRecord<QuorixFirmwareInfo, &Camera::FirmwareUpdate>},
    {cmd::GET_USERS, kNeedsData, PassRecord<QuorixUserList, &Camera::GetUsers>},
    {cmd::CREATE_USER, kNeedsData, UserLogin<&Camera::CreateUsers>},
    {cmd::DELETE_USER, kNeedsData, DeleteUser},
    {cmd::SET_USER, kNeedsData, UserLogin<&Camera::SetUser>},
    {cmd::STREAM_DISABLE_MASK, kNeedsData, StreamOption<&Camera::SetStreamDisableMask>},
    {cmd::EXPORT_CONFIGURATION, kNeedsData, PassRecord<LapiFileParam, &Camera::ExportUniviewConfiguration>},
    {cmd::IMPORT_CONFIGURATION, kNeedsData, ImportConfiguration},
    {cmd::GET_DIAGNOSIS_FILE, kNeedsData, PassRecord<LapiFileParam, &Camera::GetUniviewDiagnosisFile>},
    // Only masks other than 0 come here; a zero mask is served before the table, without the lock.
    {cmd::EVENT_SETTINGS, kNeedsData, PassRecord<HostEventSettings, &Camera::Enable_Onvif_Event2>},
    {cmd::STRICT_MODE, kNeedsData, StreamOption<&Camera::SetStrictMode>},
    {cmd::GET_PROFILE_FLAGS, kNeedsData, ProfileFlags},
    {cmd::NOTHING, kNoData, [](Camera&, void*) { return true; }},
    {cmd::LAPI_PASS_THROUGH, kNeedsData, PassRecord<LapiPassThroughParam, &Camera::LapiPassThrough>},
    {cmd::RTSP_BUFFER_TIME, kNeedsData, RtspBufferTime},
    {cmd::GET_VIDEO_SOURCE_COUNT, kNeedsData, VideoSourceCount},
    {cmd::PRESET_COMMAND, kNeedsData, PassRecord<PresetCmdRecord, &Camera::setNewPresetCmd>},
    {cmd::EXTERNAL_SEI, kNeedsData, ExternalSei},
};

// Event settings leave early when they have no record, and switch events off without the object lock:
// stopping waits for the pull thread, which may itself be waiting for the object. Anything else goes on
// to the table. Unchecked: it lets the caller's lock go on two paths of three, which no annotation says.
template <typename Lock>
std::optional<bool> EventSettingsWithoutLock(Camera& camera, Lock& lock, void* data, const std::string& host,
                                             uint32_t start) NO_THREAD_SAFETY_ANALYSIS {
  auto* settings = static_cast<HostEventSettings*>(data);
  if (settings == nullptr) {
    lock.unlock();
    Log("<ONVIF_SETINFO_EXTEND> Af id(%d) ip(%s) object(%x) pExtendData ==NULL \n", cmd::EVENT_SETTINGS,
        host.c_str(), LogAddress(camera));
    return false;
  }
  if (settings->mask != 0) return std::nullopt;
  lock.unlock();
  camera.Enable_Onvif_Event2(settings);
  Log("<ONVIF_SETINFO_EXTEND> Af id(%d) ip(%s) dwBitMask =0  object(%x) Tick(%d) \n", cmd::EVENT_SETTINGS,
      host.c_str(), LogAddress(camera), ElapsedMs(start));
  return true;
}

}  // namespace

bool ConnectionExtend(CameraOperations& camera, int32_t id, void* data) {
  const uint32_t start = TickNow();
  // A camera that stalls may hold the lock for a whole exchange; a command behind it gives up in its
  // own time rather than queue without a bound.
  UniqueLock lock(camera.ObjectLock(), std::defer_lock);
  if (!TryLockFor(lock, camera.ObjectLockWait())) {
    Log("<ONVIF_SETINFO_EXTEND> Af Lock Fail!! id(%d) object(%x) Tick(%d) \n", id, LogAddress(camera),
        ElapsedMs(start));
    return false;
  }
  const std::string host = HostText(camera);
  Log("<ONVIF_SETINFO_EXTEND> Bf id(%d) ip(%s) object(%x) \n", id, host.c_str(), LogAddress(camera));
  if (id == cmd::EVENT_SETTINGS) {
    if (const auto early = EventSettingsWithoutLock(camera, lock, data, host, start)) return *early;
  }
  const ExtendRow* row = FindRow(kRows, id);
  const bool result = row != nullptr && RunRow(*row, camera, data);
  lock.unlock();
  Log("<ONVIF_SETINFO_EXTEND> Af id(%d) ip(%s) res(%d) object(%x) Tick(%d) \n", id, host.c_str(),
      result ? 1 : 0, LogAddress(camera), ElapsedMs(start));
  return result;
}

}  // namespace quorix::extend
