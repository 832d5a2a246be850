// Command numbers of the two numbered-command exports and of the three Extend switches.
#pragma once

#include <cstdint>

// QuorixSetInfo(command, data).
namespace quorix::set_info {
constexpr int32_t QUORI_WEB_CONFIG_DIALOG = 0x119;            // data: WebCfgDlgParam
constexpr int32_t QUORI_PREVIEW_DIALOG = 0x11B;               // data: WebCfgDlgParam
constexpr int32_t QUORI_ENABLE_UNIVIEW_STREAMS = 0x16D;       // data: EnableStreamsParam
constexpr int32_t QUORI_ONVIF_GET_PROFILE_AND_IMAGE = 0x16E;  // data: OnvifSetInfoParam
constexpr int32_t QUORI_ONVIF_GET_PROFILE_NAME = 0x16F;       // data: OnvifSetInfoParam
}  // namespace quorix::set_info

// ONVIFSetInfo(command, value1, value2, pData1, pData2).
namespace quorix::onvif_set_info {
constexpr int32_t ONVIF_GET_MODEL_NAME = 1;
constexpr int32_t ONVIF_GET_IMAGE_SETTING = 2;
constexpr int32_t ONVIF_GET_IMAGE_SETTING_NODLG = 3;
constexpr int32_t ONVIF_GET_PROFILE_NAME = 4;
constexpr int32_t ONVIF_GET_VIDEO_SOURCE_NUM = 5;
constexpr int32_t ONVIF_GET_PROFILE_AND_IMAGE = 7;
constexpr int32_t ONVIF_GET_SPECIFIC_PROFILE_NAME = 8;
constexpr int32_t ONVIF_GET_DEVICE_INFO = 9;
constexpr int32_t ONVIF_GET_ALL_ENCODER_OPTIONS = 10;
constexpr int32_t ONVIF_CHECK_DEVICE_B = 0xB;  // only the common part
constexpr int32_t ONVIF_CHECK_DEVICE_C = 0xC;  // only the common part
constexpr int32_t ONVIF_TEST_DIGEST_LOGIN = 0xD;
constexpr int32_t ONVIF_ANSWER_ONE_E = 0xE;  // answers 1
constexpr int32_t ONVIF_ANSWER_ONE_F = 0xF;  // answers 1
constexpr int32_t ONVIF_SET_ICR_MODE = 0x10;
constexpr int32_t ONVIF_ANSWER_ONE_11 = 0x11;  // answers 1
constexpr int32_t ONVIF_SET_FACTORY_DEFAULT = 0x12;
constexpr int32_t ONVIF_SYSTEM_REBOOT = 0x13;
constexpr int32_t ONVIF_ENABLE_UNIVIEW_STREAMS = 0x16D;
}  // namespace quorix::onvif_set_info

// IQuorixConnection::Extend.
namespace quorix::connection_extend {
constexpr int32_t SYSTEM_REBOOT = 0x40;
constexpr int32_t TIME_SYNC = 0x73;
constexpr int32_t GET_CAMERA_TIME = 0x74;
constexpr int32_t UPDATE_USER_PASSWORD = 0xF6;
constexpr int32_t GET_MODEL_TEXT = 0x11F;  // data: ModelTextParam
constexpr int32_t GET_NETWORK_SETTINGS = 0x141;
constexpr int32_t SET_NETWORK_SETTINGS = 0x142;
constexpr int32_t SET_CAMERA_NAME = 0x143;  // data: CameraNameParam
constexpr int32_t FIRMWARE_UPDATE = 0x144;
constexpr int32_t GET_USERS = 0x167;
constexpr int32_t CREATE_USER = 0x168;           // data: QuorixUserInfo
constexpr int32_t DELETE_USER = 0x169;           // data: QuorixUserInfo
constexpr int32_t SET_USER = 0x16A;              // data: QuorixUserInfo
constexpr int32_t STREAM_DISABLE_MASK = 0x170;   // data: ExtendValueParam
constexpr int32_t EXPORT_CONFIGURATION = 0x171;  // data: LapiFileParam
constexpr int32_t IMPORT_CONFIGURATION = 0x172;  // data: LapiFileParam
constexpr int32_t GET_DIAGNOSIS_FILE = 0x173;    // data: LapiFileParam
constexpr int32_t EVENT_SETTINGS = 0x178;        // data: HostEventSettings
constexpr int32_t STRICT_MODE = 0x17B;           // data: ExtendValueParam
constexpr int32_t GET_PROFILE_FLAGS = 0x180;     // data: void*, receives the table
constexpr int32_t NOTHING = 0x181;
constexpr int32_t LAPI_PASS_THROUGH = 0x182;
constexpr int32_t RTSP_BUFFER_TIME = 0x183;  // data: ExtendValueParam
constexpr int32_t GET_VIDEO_SOURCE_COUNT = 0x184;
constexpr int32_t PRESET_COMMAND = 0x186;
constexpr int32_t EXTERNAL_SEI = 0x18F;  // data: int32_t
}  // namespace quorix::connection_extend

// IQuorixVideo::Extend.
namespace quorix::video_extend {
constexpr int32_t REQUEST_KEY_FRAME = 0x16;
constexpr int32_t GET_VIDEO_ATTRIBUTE = 0x5B;
constexpr int32_t SET_VIDEO_ATTRIBUTE = 0x5C;
constexpr int32_t SYSTEM_REBOOT = 0x6D;
constexpr int32_t SET_RESO = 0x6F;
constexpr int32_t GET_RESO = 0x70;
constexpr int32_t TIME_SYNC = 0x73;
constexpr int32_t GET_CAMERA_TIME = 0x74;
constexpr int32_t FACTORY_RESET = 0xA6;
constexpr int32_t CMD_VS_GET_FISH_EYES_SETTING = 0xA9;  // data: QuorixFishEyeInfo
constexpr int32_t GET_RESO2 = 0xAE;
constexpr int32_t GET_CODEC_DETAIL3 = 0xBF;
constexpr int32_t CMD_VS_GET_ONVIF_PROFILE = 0x13D;
constexpr int32_t GET_ENCODER_OPTIONS = 0x13E;
constexpr int32_t SET_CUR_PROFILE = 0x147;
constexpr int32_t GET_CUR_PROFILE = 0x148;
constexpr int32_t GET_PROFILE_INI = 0x14F;
constexpr int32_t REQUEST_KEY_FRAME2 = 0x150;
constexpr int32_t GET_PROFILE_VIDEO_LIST = 0x152;
constexpr int32_t QUORI_CMD_GET_SNAPHOT_URL = 0x163;
constexpr int32_t ENABLE_ALL_STREAMS = 0x16D;  // data: LapiStreamsParam
constexpr int32_t GET_PROFILE_LIST = 0x17D;
constexpr int32_t LAPI_COMMAND = 0x33451;  // data: LapiCommandParam
}  // namespace quorix::video_extend

// IQuorixAudio::Extend.
namespace quorix::audio_extend {
constexpr int32_t CMD_VS_START_2WAY_AUDIO_DATA_MODE = 0xA4;  // data: int32_t, non-zero for on
}  // namespace quorix::audio_extend
