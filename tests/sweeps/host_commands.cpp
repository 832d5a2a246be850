#include "sweeps/host_commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "quorix/camera_info.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/connect.h"
#include "quorix/device_records.h"
#include "quorix/extend_records.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/set_info_records.h"

namespace quorix::sweeps {
namespace {

template <typename Record>
Record& Scratch(HostCall& call) {
  static_assert(sizeof(Record) <= 256 * 1024);
  std::memset(call.scratch.data(), 0, call.scratch.size());
  return *reinterpret_cast<Record*>(call.scratch.data());
}

int32_t Connect(HostCall& call, int32_t) { return call.connect() == kConnectLoggedIn ? 1 : 0; }

// The camera as ONVIFSetInfo and QuorixSetInfo name it.
WebCfgDlgParam Camera(const HostCall& call) {
  WebCfgDlgParam camera{};
  std::strcpy(camera.host, "127.0.0.1");
  camera.port = call.port;
  std::strncpy(camera.user_name, call.user, sizeof camera.user_name - 1);
  std::strncpy(camera.password, call.password, sizeof camera.password - 1);
  return camera;
}

int32_t OnvifSetInfo(HostCall& call, int32_t command) {
  WebCfgDlgParam camera = Camera(call);
  std::memset(call.scratch.data(), 0, call.scratch.size());
  if (command == onvif_set_info::ONVIF_ENABLE_UNIVIEW_STREAMS) {
    EnableStreamsParam streams{.reserved_0 = 0, .camera = &camera, .value = 1};
    return call.exports.onvif_set_info(command, 0, 0, &streams, &camera);
  }
  // Room for the largest answer (all encoder options), and a count that the profile queries take.
  return call.exports.onvif_set_info(command, 4, 1, call.scratch.data(), &camera);
}

int32_t SetInfo(HostCall& call, int32_t command) {
  WebCfgDlgParam camera = Camera(call);
  std::memset(call.scratch.data(), 0, call.scratch.size());
  if (command == set_info::QUORI_ENABLE_UNIVIEW_STREAMS) {
    EnableStreamsParam streams{.reserved_0 = 0, .camera = &camera, .value = 1};
    return call.exports.set_info(command, &streams);
  }
  OnvifSetInfoParam param{
      .reserved_00 = 0, .camera = &camera, .output = call.scratch.data(), .value1 = 4, .value2 = 1};
  return call.exports.set_info(command, &param);
}

void FillRecord(int32_t command, std::byte* data) {
  namespace c = connection_extend;
  switch (command) {
    case c::TIME_SYNC: {
      auto& time = *reinterpret_cast<QuorixTimeInfo*>(data);
      time.time = {.year = 2026,
                   .month = 12,
                   .day_of_week = 0,
                   .day = 30,
                   .hour = 8,
                   .minute = 0,
                   .second = 0,
                   .milliseconds = 0};
      break;
    }
    case c::UPDATE_USER_PASSWORD: {
      auto& update = *reinterpret_cast<QuorixUserUpdate*>(data);
      update.mode = 1;
      std::strcpy(update.current_user_name, "operator");
      std::strcpy(update.user_name, "operator");
      std::strcpy(update.password, "Next-Pass-2");
      break;
    }
    case c::CREATE_USER:
    case c::SET_USER:
    case c::DELETE_USER: {
      auto& user = *reinterpret_cast<QuorixUserInfo*>(data);
      std::strcpy(user.user_name, "operator");
      std::strcpy(user.password, "Next-Pass-2");
      user.level = 1;
      break;
    }
    case c::SET_CAMERA_NAME: std::strcpy(reinterpret_cast<CameraNameParam*>(data)->host_name, "Gate"); break;
    case c::EVENT_SETTINGS: *reinterpret_cast<uint32_t*>(data) = 0xFFFFFFFF; break;
    default: break;
  }
}

template <typename Interface, Interface* QuorixObjectInterfaces::*Member>
int32_t Extend(HostCall& call, int32_t command) {
  std::memset(call.scratch.data(), 0, call.scratch.size());
  FillRecord(command, call.scratch.data());
  const auto size = static_cast<int32_t>(call.scratch.size());
  return (call.object->interfaces.*Member)->Extend(command, call.scratch.data(), size) ? 1 : 0;
}

constexpr auto kConnectionExtend = Extend<IQuorixConnection, &QuorixObjectInterfaces::connection>;
constexpr auto kVideoExtend = Extend<IQuorixVideo, &QuorixObjectInterfaces::video>;
constexpr auto kAudioExtend = Extend<IQuorixAudio, &QuorixObjectInterfaces::audio>;

int32_t PtzAction(HostCall& call, int32_t command) {
  const uint8_t bytes[] = {0, static_cast<uint8_t>(command), 1};
  auto& record = Scratch<PtzCommandRecord>(call);
  return call.object->interfaces.ptz->SetPTZAction(0, bytes, sizeof bytes, &record) ? 1 : 0;
}

int32_t Bool(bool value) { return value ? 1 : 0; }

// Switches something on and off again; the answer of switching it on. A host that disconnected the
// camera meanwhile has no object left to switch off.
template <typename Switch>
int32_t OnThenOff(const HostCall& call, Switch flip) {
  const bool on = flip(1);
  if (call.still_connected()) flip(0);
  return Bool(on);
}

// Slots, each with the words the host pushes.
const HostCommand kSlots[] = {
    {"Connection.GetCameraInfo", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.connection->GetCameraInfo(&Scratch<QuorixCameraInfo>(c), 0));
     }},
    {"Connection.IsConnected", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.connection->IsConnected(0)); }},
    {"Connection.GetCameraAccess", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.connection->GetCameraAccess(&Scratch<QuorixCameraAccess>(c), 0));
     }},
    {"Connection.GetCapability", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.connection->GetCapability(&Scratch<QuorixCapability>(c), 0));
     }},
    {"Connection.GetVersion", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.connection->GetVersion(&Scratch<int32_t>(c), 0, 0));
     }},
    {"Video.SetStreamMode", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.video->SetStreamMode(1, 0, 0)); }},
    {"Video.EnableVideo", true, Failure::kFalseUnlessBare200,
     [](HostCall& c, int32_t) {
       return OnThenOff(c, [&](int32_t f) { return c.object->interfaces.video->EnableVideo(f, 0, 0); });
     }},
    {"Video.EnableVideo2", true, Failure::kFalseUnlessBare200,
     [](HostCall& c, int32_t) {
       return OnThenOff(c, [&](int32_t f) { return c.object->interfaces.video->EnableVideo2(f, 0, 0); });
     }},
    // Answers false whatever the camera does; so does GotoPreset.
    {"Video.SetResolution", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.video->SetResolution((640u << 16) | 480u, 0, 0));
     }},
    {"Video.SetCameraAttribute", true, Failure::kFalse,
     [](HostCall& c, int32_t) {
       VIDEO_ATTRIBUTE attribute{};
       attribute.brightness = 100;
       return Bool(c.object->interfaces.video->SetCameraAttribute(attribute, 0, 0));
     }},
    {"Video.GetCameraAttribute", true, Failure::kFalse,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.video->GetCameraAttribute(&Scratch<VIDEO_ATTRIBUTE>(c), 0, 0, 0));
     }},
    {"Video.RequestKeyFrame", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.video->RequestKeyFrame(0, 0)); }},
    {"Video.SetStreamValue", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.video->SetStreamValue(0, 1, 1, 0)); }},
    {"Video.GetStreamValue", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.video->GetStreamValue(0, 1, &Scratch<int32_t>(c), 0));
     }},
    {"Audio.EnableAudio", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return OnThenOff(c, [&](int32_t f) { return c.object->interfaces.audio->EnableAudio(f, 0, 0); });
     }},
    {"Audio.Enable2WayAudio", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return OnThenOff(c, [&](int32_t f) {
         return c.object->interfaces.audio->Enable2WayAudio(static_cast<uint8_t>(f * 2), 0, 0);
       });
     }},
    {"Audio.Send2WayAudio", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       static const uint8_t kSilence[320] = {};
       QuorixAudioData audio{};
       audio.data = kSilence;
       audio.length = sizeof kSilence;
       return Bool(c.object->interfaces.audio->Send2WayAudio(&audio, 0));
     }},
    {"IO.GetIOCount", true, Failure::kFalse,
     [](HostCall& c, int32_t) {
       uint32_t relays = 0, idle_open = 0;
       return Bool(c.object->interfaces.io_ctrl->GetIOCount(0, &relays, &idle_open, 0, 0));
     }},
    {"IO.SetOutputPinValue", true, Failure::kFalse,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.io_ctrl->SetOutputPinValue(0, 1, 0, 0)); }},
    {"IO.GetIODetail", true, Failure::kFalseUnlessBare200,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.io_ctrl->GetIODetail(&Scratch<IoDetailInfo>(c), 0, 0));
     }},
    {"IO.SetIODetail", true, Failure::kFalse,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.io_ctrl->SetIODetail(&Scratch<IoDetailInfo>(c), 0, 0));
     }},
    {"IO.RefreshIO", true, Failure::kFalse,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.io_ctrl->RefreshIO(0, 0, 0)); }},
    {"IO.SetOutput", true, Failure::kFalse,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.io_ctrl->SetOutput(1, 0, 0)); }},
    {"IO.GetOutputStatus", true, Failure::kFalse,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.io_ctrl->GetOutputStatus(&Scratch<QuorixOutputStatus>(c), 0, 0));
     }},
    {"PTZ.GetDomeInfo", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.ptz->GetDomeInfo(&Scratch<QuorixDomeInfo>(c), 0, 0));
     }},
    {"PTZ.PTZControl", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.ptz->PTZControl(0, 1, 0, 0, 0, 1, 0)); }},
    {"PTZ.PTZCommand", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.ptz->PTZCommand(0, 1, 1, 0)); }},
    {"PTZ.GotoPreset", true, Failure::kHarmless,
     [](HostCall& c, int32_t) { return Bool(c.object->interfaces.ptz->GotoPreset(1, "1", 0, 0)); }},
    {"PTZ.GetPresetToken", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.ptz->GetPresetToken(1, &Scratch<char[500]>(c)[0], 0, 0));
     }},
    {"Account.ClearAccountInfo", true, Failure::kHarmless,
     [](HostCall& c, int32_t) {
       return Bool(c.object->interfaces.account->ClearAccountInfo(&Scratch<QuorixAccountInfo>(c), 0));
     }},
};

// Numbered commands whose failure is a plain false; the rest of each switch is harmless (it answers from
// what the connection learnt, or says nothing of the camera).
constexpr int32_t kConnectionFalse[] = {connection_extend::SYSTEM_REBOOT,
                                        connection_extend::TIME_SYNC,
                                        connection_extend::GET_NETWORK_SETTINGS,
                                        connection_extend::SET_CAMERA_NAME,
                                        connection_extend::GET_USERS,
                                        connection_extend::CREATE_USER,
                                        connection_extend::SET_USER,
                                        connection_extend::DELETE_USER,
                                        connection_extend::GET_VIDEO_SOURCE_COUNT};
// The camera's clock falls back to the computer's when the camera cannot tell it, as tokens do.
constexpr int32_t kConnectionOther[] = {connection_extend::GET_CAMERA_TIME,
                                        connection_extend::UPDATE_USER_PASSWORD,
                                        connection_extend::GET_MODEL_TEXT,
                                        connection_extend::SET_NETWORK_SETTINGS,
                                        connection_extend::FIRMWARE_UPDATE,
                                        connection_extend::STREAM_DISABLE_MASK,
                                        connection_extend::EXPORT_CONFIGURATION,
                                        connection_extend::IMPORT_CONFIGURATION,
                                        connection_extend::GET_DIAGNOSIS_FILE,
                                        connection_extend::EVENT_SETTINGS,
                                        connection_extend::STRICT_MODE,
                                        connection_extend::GET_PROFILE_FLAGS,
                                        connection_extend::NOTHING,
                                        connection_extend::LAPI_PASS_THROUGH,
                                        connection_extend::RTSP_BUFFER_TIME,
                                        connection_extend::PRESET_COMMAND,
                                        connection_extend::EXTERNAL_SEI};
constexpr int32_t kVideoFalse[] = {video_extend::SYSTEM_REBOOT,
                                   video_extend::TIME_SYNC,
                                   video_extend::SET_VIDEO_ATTRIBUTE,
                                   video_extend::GET_VIDEO_ATTRIBUTE,
                                   video_extend::GET_RESO,
                                   video_extend::FACTORY_RESET,
                                   video_extend::GET_RESO2,
                                   video_extend::GET_CODEC_DETAIL3,
                                   video_extend::CMD_VS_GET_ONVIF_PROFILE,
                                   video_extend::GET_CUR_PROFILE,
                                   video_extend::GET_PROFILE_VIDEO_LIST,
                                   video_extend::QUORI_CMD_GET_SNAPHOT_URL,
                                   video_extend::GET_PROFILE_LIST};
// Changes that a bare HTTP 200 completes.
constexpr int32_t kVideoFalseUnlessBare200[] = {video_extend::SET_RESO, video_extend::SET_CUR_PROFILE};
constexpr int32_t kVideoOther[] = {video_extend::GET_CAMERA_TIME,
                                   video_extend::REQUEST_KEY_FRAME,
                                   video_extend::CMD_VS_GET_FISH_EYES_SETTING,
                                   video_extend::GET_ENCODER_OPTIONS,
                                   video_extend::GET_PROFILE_INI,
                                   video_extend::REQUEST_KEY_FRAME2,
                                   video_extend::ENABLE_ALL_STREAMS,
                                   video_extend::LAPI_COMMAND};
constexpr int32_t kOnvifSetInfo[] = {onvif_set_info::ONVIF_GET_MODEL_NAME,
                                     onvif_set_info::ONVIF_GET_IMAGE_SETTING,
                                     onvif_set_info::ONVIF_GET_IMAGE_SETTING_NODLG,
                                     onvif_set_info::ONVIF_GET_PROFILE_NAME,
                                     onvif_set_info::ONVIF_GET_VIDEO_SOURCE_NUM,
                                     onvif_set_info::ONVIF_GET_PROFILE_AND_IMAGE,
                                     onvif_set_info::ONVIF_GET_SPECIFIC_PROFILE_NAME,
                                     onvif_set_info::ONVIF_GET_DEVICE_INFO,
                                     onvif_set_info::ONVIF_GET_ALL_ENCODER_OPTIONS,
                                     onvif_set_info::ONVIF_CHECK_DEVICE_B,
                                     onvif_set_info::ONVIF_CHECK_DEVICE_C,
                                     onvif_set_info::ONVIF_TEST_DIGEST_LOGIN,
                                     onvif_set_info::ONVIF_ANSWER_ONE_E,
                                     onvif_set_info::ONVIF_ANSWER_ONE_F,
                                     onvif_set_info::ONVIF_SET_ICR_MODE,
                                     onvif_set_info::ONVIF_ANSWER_ONE_11,
                                     onvif_set_info::ONVIF_SET_FACTORY_DEFAULT,
                                     onvif_set_info::ONVIF_SYSTEM_REBOOT,
                                     onvif_set_info::ONVIF_ENABLE_UNIVIEW_STREAMS};
constexpr int32_t kSetInfo[] = {set_info::QUORI_ENABLE_UNIVIEW_STREAMS,
                                set_info::QUORI_ONVIF_GET_PROFILE_AND_IMAGE,
                                set_info::QUORI_ONVIF_GET_PROFILE_NAME};
// Every byte command of SetPTZAction that the switch knows lies below this.
constexpr int32_t kPtzCommands = 100;
// The byte commands whose answer is the camera's: preset recall, automatic exposure and the preset list.
constexpr int32_t kPtzFalse[] = {9, 19, 87};

void AddNumbered(std::vector<HostCommand>& rows, const char* prefix, std::span<const int32_t> numbers,
                 Failure failure, bool connected, int32_t (*call)(HostCall&, int32_t)) {
  for (const int32_t number : numbers) {
    rows.push_back({.name = std::string(prefix) + std::to_string(number),
                    .connected = connected,
                    .failure = failure,
                    .call = call,
                    .argument = number});
  }
}

std::vector<HostCommand> MakeTable() {
  std::vector<HostCommand> rows;
  rows.push_back({.name = "QuorixConnect", .connected = false, .failure = Failure::kFalse, .call = Connect});
  AddNumbered(rows, "QuorixSetInfo.", kSetInfo, Failure::kHarmless, false, SetInfo);
  AddNumbered(rows, "ONVIFSetInfo.", kOnvifSetInfo, Failure::kHarmless, false, OnvifSetInfo);
  rows.insert(rows.end(), std::begin(kSlots), std::end(kSlots));
  AddNumbered(rows, "Connection.Extend.", kConnectionFalse, Failure::kFalse, true, kConnectionExtend);
  AddNumbered(rows, "Connection.Extend.", kConnectionOther, Failure::kHarmless, true, kConnectionExtend);
  AddNumbered(rows, "Video.Extend.", kVideoFalse, Failure::kFalse, true, kVideoExtend);
  AddNumbered(rows, "Video.Extend.", kVideoFalseUnlessBare200, Failure::kFalseUnlessBare200, true,
              kVideoExtend);
  AddNumbered(rows, "Video.Extend.", kVideoOther, Failure::kHarmless, true, kVideoExtend);
  const int32_t audio[] = {audio_extend::CMD_VS_START_2WAY_AUDIO_DATA_MODE};
  AddNumbered(rows, "Audio.Extend.", audio, Failure::kHarmless, true, kAudioExtend);
  for (int32_t command = 0; command < kPtzCommands; ++command) {
    const int32_t one[] = {command};
    const bool asks_camera = std::ranges::find(kPtzFalse, command) != std::end(kPtzFalse);
    AddNumbered(rows, "PTZ.SetPTZAction.", one, asks_camera ? Failure::kFalse : Failure::kHarmless, true,
                PtzAction);
  }
  return rows;
}

}  // namespace

const std::vector<HostCommand>& HostCommands() {
  static const std::vector<HostCommand> rows = MakeTable();
  return rows;
}

}  // namespace quorix::sweeps
