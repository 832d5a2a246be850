#include "shell/extend/video_extend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>

#include "base/log.h"
#include "base/thread_annotations.h"
#include "base/timed_lock.h"
#include "quorix/commands.h"
#include "quorix/connect.h"
#include "quorix/extend_records.h"
#include "quorix/fish_eye.h"

namespace quorix::extend {
namespace {

namespace cmd = video_extend;
using Camera = CameraOperations;

constexpr auto kLockWait = std::chrono::milliseconds(500);
// Commands of the LAPI dispatcher that the video switch sends itself.
constexpr int32_t kLapiEnableAllStreams = 64;
// The LAPI of these commands is reached on port 80 whatever port the connection's own requests use: the
// host-given command's address may be another camera's, and the line serves its streams' switch there.
constexpr int32_t kLapiCommandPort = 80;

template <size_t N>
void CopyCut(char (&to)[N], const std::string& from) {
  const size_t length = std::min(from.size(), N - 1);
  std::memcpy(to, from.data(), length);
  std::memset(to + length, 0, N - length);
}

bool KeyFrame(Camera& camera, void*) { return camera.RequestKeyFrame(); }

bool FishEye(Camera& camera, void* data) {
  const QuorixConnectInfo& connection = camera.ConnectionRecord();
  FishEyeParam login{};
  CopyCut(login.host, FieldText(connection.host));
  login.port = connection.port;
  CopyCut(login.user_name, FieldText(connection.user_name));
  CopyCut(login.password, FieldText(connection.password));
  QuorixFishEyeInfo fish_eye{};
  const bool found = camera.OnGetFishEyesSetting(login, &fish_eye);
  *static_cast<QuorixFishEyeInfo*>(data) = found ? fish_eye : QuorixFishEyeInfo{};
  return found;
}

bool OnvifProfiles(Camera& camera, void* data) {
  const uint32_t start = TickNow();
  uint8_t media2_found = 0;
  const bool result = camera.GetOnvifProfiles(static_cast<ProfileArrayHolder*>(data), &media2_found);
  Log("<ONVIF_TICK> CMD_VS_GET_ONVIF_PROFILE  Tick(%d)\n", ElapsedMs(start));
  return result;
}

bool CurrentProfile(Camera& camera, void* data) {
  return camera.GetCurProfile(static_cast<VsSetting3Query*>(data), 0);
}

bool SnapshotUri(Camera& camera, void* data) {
  const bool result = camera.GetSnapshotUri(static_cast<SnapshotUriRecord*>(data));
  Log("[ONVIF] QUORI_CMD_GET_SNAPHOT_URL\n");
  return result;
}

bool ProfileListQuery(Camera& camera, void* data) {
  uint8_t flag = 0;
  return camera.GetProfileList(static_cast<ProfileList*>(data), &flag);
}

// The connected camera's own address and login, on the LAPI's port.
bool EnableAllStreams(Camera& camera, void* data) {
  const auto* streams = static_cast<const LapiStreamsParam*>(data);
  const QuorixConnectInfo& connection = camera.ConnectionRecord();
  int32_t out = streams->out_value;
  return camera.SendLapiCommand(FieldText(connection.host).c_str(), FieldText(connection.user_name).c_str(),
                                FieldText(connection.password).c_str(), kLapiEnableAllStreams,
                                streams->enable, &out, kLapiCommandPort);
}

// The host names the camera and the login itself; texts longer than the connection's own fields are
// refused.
bool LapiCommand(Camera& camera, void* data) {
  const auto* request = static_cast<const LapiCommandParam*>(data);
  const QuorixConnectInfo& fields = camera.ConnectionRecord();
  const auto host = TextIn(request->host, sizeof(fields.host));
  const auto user_name = TextIn(request->user_name, sizeof(fields.user_name));
  const auto password = TextIn(request->password, sizeof(fields.password));
  if (!host || !user_name || !password) return false;
  int32_t out = -1;
  return camera.SendLapiCommand(host->c_str(), user_name->c_str(), password->c_str(), request->command,
                                request->value, &out, kLapiCommandPort);
}

constexpr ExtendRow kRows[] = {
    {cmd::REQUEST_KEY_FRAME, kNoData, KeyFrame},
    {cmd::REQUEST_KEY_FRAME2, kNoData, KeyFrame},
    {cmd::GET_VIDEO_ATTRIBUTE, kNeedsData, PassRecord<VideoAttributeItem, &Camera::GetVideoAttribute>},
    {cmd::SET_VIDEO_ATTRIBUTE, kNeedsData, PassRecord<VideoAttributeItem, &Camera::SetVideoAttribute>},
    {cmd::SYSTEM_REBOOT, kNoData, [](Camera& camera, void*) { return camera.SystemReboot(); }},
    {cmd::SET_RESO, kNeedsData, PassRecord<RESO_SETTING, &Camera::SetReso>},
    {cmd::GET_RESO, kNeedsData, PassRecord<RESO_SETTING, &Camera::GetReso>},
    {cmd::TIME_SYNC, kNeedsData, PassRecord<QuorixTimeInfo, &Camera::TimeSync>},
    {cmd::GET_CAMERA_TIME, kNeedsData, PassRecord<QuorixTimeInfo, &Camera::GetCameraTime>},
    {cmd::FACTORY_RESET, kNoData, [](Camera& camera, void*) { return camera.FactoryReset(); }},
    {cmd::CMD_VS_GET_FISH_EYES_SETTING, kNeedsData, FishEye},
    {cmd::GET_RESO2, kNeedsData, PassRecord<RESO2_SETTING, &Camera::GetReso2>},
    {cmd::GET_CODEC_DETAIL3, kNeedsData, PassRecord<CODEC_DETAIL3, &Camera::GetCODEC_DETAIL3>},
    {cmd::CMD_VS_GET_ONVIF_PROFILE, kNeedsData, OnvifProfiles},
    {cmd::GET_ENCODER_OPTIONS, kNeedsData, PassRecord<ProfileEntry, &Camera::GetEncoderOptionsForHost>},
    {cmd::SET_CUR_PROFILE, kNeedsData, PassRecord<VS_SETTING3, &Camera::SetCurProfile>},
    {cmd::GET_CUR_PROFILE, kNeedsData, CurrentProfile},
    {cmd::GET_PROFILE_INI, kNeedsData, PassRecord<ProfileIniBuffer, &Camera::GetProfileIni>},
    {cmd::GET_PROFILE_VIDEO_LIST, kNeedsData, PassRecord<ProfileVideoList, &Camera::GetProfileVideoList>},
    {cmd::QUORI_CMD_GET_SNAPHOT_URL, kNeedsData, SnapshotUri},
    {cmd::ENABLE_ALL_STREAMS, kNeedsData, EnableAllStreams},
    {cmd::GET_PROFILE_LIST, kNeedsData, ProfileListQuery},
    {cmd::LAPI_COMMAND, kNeedsData, LapiCommand},
};

}  // namespace

bool VideoExtend(CameraOperations& camera, int32_t id, void* data) {
  const uint32_t start = TickNow();
  const std::string host = HostText(camera);
  Log("<ONVIF_VIDEO_EXTEND>Bf id(%d) ip(%s) object(%x) \n", id, host.c_str(), LogAddress(camera));
  UniqueLock lock(camera.ObjectLock(), std::defer_lock);
  if (!TryLockFor(lock, kLockWait)) {
    Log("<ONVIF_VIDEO_EXTEND> Af Lock Fail!! id(%d) ip(%s) object(%x) res(%d) Tick(%d) \n", id, host.c_str(),
        LogAddress(camera), 0, ElapsedMs(start));
    Log("<ONVIF_VIDEO_EXTEND> Af id(%d) ip(%s) object(%x) res(%d) Tick(%d) \n", id, host.c_str(),
        LogAddress(camera), 0, ElapsedMs(start));
    return false;
  }
  if (!camera.LoggedIn()) return false;
  const ExtendRow* row = FindRow(kRows, id);
  const bool result = row != nullptr && RunRow(*row, camera, data);
  lock.unlock();
  Log("<ONVIF_VIDEO_EXTEND> Af id(%d) ip(%s) object(%x) res(%d) Tick(%d) \n", id, host.c_str(),
      LogAddress(camera), result ? 1 : 0, ElapsedMs(start));
  return result;
}

}  // namespace quorix::extend
