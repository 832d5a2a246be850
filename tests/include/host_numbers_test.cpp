// The host sends command numbers. The numbers below are the host's decimal ones, so that a
// slip in a header's hexadecimal shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "quorix/commands.h"

namespace {

// Checks command numbers, grouped by the namespace that declares them, against decimal values
// written by hand. NUMBER turns a constant into a row that carries its name, and ExpectNumbers
// goes through the rows of one list, comparing each value and also requiring that no two are
// equal. Each list is judged on its own, so one number may serve in several command sets.
struct Number {
  const char* name;
  int32_t actual;
  int32_t expected;
};

// The constant's spelling serves as both label and value. Brace initialisation rejects, while
// compiling, a constant that does not fit int32_t.
#define NUMBER(name, expected) \
  Number { #name, name, expected }

void ExpectNumbers(std::initializer_list<Number> numbers) {
  // Made anew for each call, because numbers do repeat between lists: TIME_SYNC is 115 for both
  // the connection and the video, and 365 stands in three lists.
  std::set<int32_t> seen;
  for (const Number& number : numbers) {
    EXPECT_EQ(number.actual, number.expected) << number.name;
    // The header's value goes into the set, not the expected one. If QUORI_ENABLE_UNIVIEW_STREAMS
    // became 366, its own row would fail above, and the next row, whose value is 366 too, would be
    // reported here as sharing it.
    EXPECT_TRUE(seen.insert(number.actual).second) << number.name << " shares its number";
  }
}

TEST(HostNumbers, QuorixSetInfoCommands) {
  using namespace quorix::set_info;
  ExpectNumbers({NUMBER(QUORI_WEB_CONFIG_DIALOG, 281), NUMBER(QUORI_PREVIEW_DIALOG, 283),
                 NUMBER(QUORI_ENABLE_UNIVIEW_STREAMS, 365), NUMBER(QUORI_ONVIF_GET_PROFILE_AND_IMAGE, 366),
                 NUMBER(QUORI_ONVIF_GET_PROFILE_NAME, 367)});
}

TEST(HostNumbers, OnvifSetInfoCommands) {
  using namespace quorix::onvif_set_info;
  // The endings B, C, E, F and 11 match the numbers in hexadecimal: ONVIF_ANSWER_ONE_11 is 0x11,
  // so 17, while decimal 11 is ONVIF_CHECK_DEVICE_B.
  ExpectNumbers({NUMBER(ONVIF_GET_MODEL_NAME, 1), NUMBER(ONVIF_GET_IMAGE_SETTING, 2),
                 NUMBER(ONVIF_GET_IMAGE_SETTING_NODLG, 3), NUMBER(ONVIF_GET_PROFILE_NAME, 4),
                 NUMBER(ONVIF_GET_VIDEO_SOURCE_NUM, 5), NUMBER(ONVIF_GET_PROFILE_AND_IMAGE, 7),
                 NUMBER(ONVIF_GET_SPECIFIC_PROFILE_NAME, 8), NUMBER(ONVIF_GET_DEVICE_INFO, 9),
                 NUMBER(ONVIF_GET_ALL_ENCODER_OPTIONS, 10), NUMBER(ONVIF_CHECK_DEVICE_B, 11),
                 NUMBER(ONVIF_CHECK_DEVICE_C, 12), NUMBER(ONVIF_TEST_DIGEST_LOGIN, 13),
                 NUMBER(ONVIF_ANSWER_ONE_E, 14), NUMBER(ONVIF_ANSWER_ONE_F, 15),
                 NUMBER(ONVIF_SET_ICR_MODE, 16), NUMBER(ONVIF_ANSWER_ONE_11, 17),
                 NUMBER(ONVIF_SET_FACTORY_DEFAULT, 18), NUMBER(ONVIF_SYSTEM_REBOOT, 19),
                 NUMBER(ONVIF_ENABLE_UNIVIEW_STREAMS, 365)});
}

TEST(HostNumbers, ConnectionExtendCommands) {
  using namespace quorix::connection_extend;
  // The using directive ends with the test, which keeps this SYSTEM_REBOOT, 64, apart from the
  // video one, 109.
  ExpectNumbers({NUMBER(SYSTEM_REBOOT, 64),
                 NUMBER(TIME_SYNC, 115),
                 NUMBER(GET_CAMERA_TIME, 116),
                 NUMBER(UPDATE_USER_PASSWORD, 246),
                 NUMBER(GET_MODEL_TEXT, 287),
                 NUMBER(GET_NETWORK_SETTINGS, 321),
                 NUMBER(SET_NETWORK_SETTINGS, 322),
                 NUMBER(SET_CAMERA_NAME, 323),
                 NUMBER(FIRMWARE_UPDATE, 324),
                 NUMBER(GET_USERS, 359),
                 NUMBER(CREATE_USER, 360),
                 NUMBER(DELETE_USER, 361),
                 NUMBER(SET_USER, 362),
                 NUMBER(STREAM_DISABLE_MASK, 368),
                 NUMBER(EXPORT_CONFIGURATION, 369),
                 NUMBER(IMPORT_CONFIGURATION, 370),
                 NUMBER(GET_DIAGNOSIS_FILE, 371),
                 NUMBER(EVENT_SETTINGS, 376),
                 NUMBER(STRICT_MODE, 379),
                 NUMBER(GET_PROFILE_FLAGS, 384),
                 NUMBER(NOTHING, 385),
                 NUMBER(LAPI_PASS_THROUGH, 386),
                 NUMBER(RTSP_BUFFER_TIME, 387),
                 NUMBER(GET_VIDEO_SOURCE_COUNT, 388),
                 NUMBER(PRESET_COMMAND, 390),
                 NUMBER(EXTERNAL_SEI, 399)});
}

TEST(HostNumbers, VideoAndAudioExtendCommands) {
  using namespace quorix::video_extend;
  // REQUEST_KEY_FRAME and GET_RESO each have a second command with its own number, 336 and 174.
  // LAPI_COMMAND at 210001 does not fit 16 bits, so a narrower type for the numbers would cut it.
  ExpectNumbers({NUMBER(REQUEST_KEY_FRAME, 22),
                 NUMBER(GET_VIDEO_ATTRIBUTE, 91),
                 NUMBER(SET_VIDEO_ATTRIBUTE, 92),
                 NUMBER(SYSTEM_REBOOT, 109),
                 NUMBER(SET_RESO, 111),
                 NUMBER(GET_RESO, 112),
                 NUMBER(TIME_SYNC, 115),
                 NUMBER(GET_CAMERA_TIME, 116),
                 NUMBER(FACTORY_RESET, 166),
                 NUMBER(CMD_VS_GET_FISH_EYES_SETTING, 169),
                 NUMBER(GET_RESO2, 174),
                 NUMBER(GET_CODEC_DETAIL3, 191),
                 NUMBER(CMD_VS_GET_ONVIF_PROFILE, 317),
                 NUMBER(GET_ENCODER_OPTIONS, 318),
                 NUMBER(SET_CUR_PROFILE, 327),
                 NUMBER(GET_CUR_PROFILE, 328),
                 NUMBER(GET_PROFILE_INI, 335),
                 NUMBER(REQUEST_KEY_FRAME2, 336),
                 NUMBER(GET_PROFILE_VIDEO_LIST, 338),
                 NUMBER(QUORI_CMD_GET_SNAPHOT_URL, 355),
                 NUMBER(ENABLE_ALL_STREAMS, 365),
                 NUMBER(GET_PROFILE_LIST, 381),
                 NUMBER(LAPI_COMMAND, 210001)});
  // Stands outside the list because it belongs to another command set: its value is checked, but
  // not whether a video command has the same one.
  EXPECT_EQ(quorix::audio_extend::CMD_VS_START_2WAY_AUDIO_DATA_MODE, 164);
}

}  // namespace
