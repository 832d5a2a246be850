// The camera-information record and the access record, filled from what a connection learnt.
#include "shell/camera_info/camera_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace quorix::camera_info {
namespace {

class RecordingIo final : public IoDetailSource {
 public:
  void LoadIoTokens() override { ++loads; }
  bool getiodetail(IoDetailInfo* record, const char* /*camera_time*/) override {
    ++details;
    *record = detail;
    return answer;
  }
  int loads = 0;
  int details = 0;
  IoDetailInfo detail{};
  bool answer = true;
};

class CameraInfoTest : public testing::Test {
 protected:
  CameraInfoTest() {
    static std::atomic<int> next{0};
    static const unsigned run = std::random_device{}();
    m_folder = std::filesystem::temp_directory_path() /
               ("quorix-info-" + std::to_string(run) + "-" + std::to_string(next++));
    std::filesystem::create_directories(m_folder);
    sources.host = "10.0.0.5";
    sources.port = 8080;
    sources.folders = {.library = m_folder.string(), .host = m_folder.string(), .system = m_folder.string()};
    sources.io = &io;
    facts.manufacturer = "SimCam";
    facts.model = "SC-1000";
  }
  ~CameraInfoTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }

  QuorixCameraInfo Filled() {
    QuorixCameraInfo info{};
    EXPECT_TRUE(GetCameraInfo(facts, sources, &info));
    return info;
  }

  CameraFacts facts;
  RecordingIo io;
  InfoSources sources;

 private:
  std::filesystem::path m_folder;
};

TEST_F(CameraInfoTest, TheMakersLinesGetTheirModelIdentifierFirmwareNumberAndFlags) {
  struct Case {
    const char* manufacturer;
    const char* model;
    const char* firmware;
    uint32_t model_id;
    uint32_t firmware_number;
    bool maker_line;
  };
  const Case cases[] = {
      {"Kestravon_2", "KV-QDVR-16", "V1_05_201231_2", 231, 1173102, true},
      {"KESTRAVON_2", "KV-QXVR-8", "V1_05_201231_2", 232, 1173102, true},
      {"KESTRAVON_2", "KV-QDVR-QXVR", "", 231, 4274967296u, true},
      {"KESTRAVON_2", "KV-2812", "", 202, 4274967296u, true},
      {"KESTRAVON_4", "any", "", 204, 4274967296u, true},
      {"BRIMWATER_1", "any", "", 205, 4274967296u, true},
      {"KESTRAVON_6", "any", "", 206, 4274967296u, true},
      {"KESTRAVON_7", "any", "", 207, 4274967296u, true},
      {"KESTRAVON_9", "KV-SNVR8", "", 402, 4274967296u, true},
      {"KESTRAVON_9", "KV-IPC", "", 209, 4274967296u, true},
      // Holds the line's name but equals none of its texts: a number, and no identifier or flags.
      {"KESTRAVON_3", "any", "no number here", 0, 4274967296u, false},
      {"SimCam", "any", "V1_05_201231_2", 730, 0x20000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manufacturer) + " " + c.model);
    facts.manufacturer = c.manufacturer;
    facts.model = c.model;
    facts.firmware = c.firmware;
    facts.firmware_number = 0;
    const QuorixCameraInfo info = Filled();
    EXPECT_EQ(info.model_id, c.model_id);
    EXPECT_EQ(info.firmware_number, c.firmware_number);
    EXPECT_EQ(info.capability & kCapabilityMakerLine, c.maker_line ? kCapabilityMakerLine : 0u);
    EXPECT_EQ(info.capability2,
              c.maker_line ? (kCapability2MakerLine | kCapability2Always) : kCapability2Always);
    EXPECT_EQ(info.capability_byte & kCapabilityByteMakerLine, c.maker_line ? kCapabilityByteMakerLine : 0);
    EXPECT_NE(info.capability & kCapabilityAlways, 0u);
    // The makers' CGI commands read the number; other makers have none.
    EXPECT_EQ(facts.firmware_number, c.model_id == 730 ? 0u : c.firmware_number);
  }
}

TEST_F(CameraInfoTest, TheRecordIsWrittenWithinItsFields) {
  facts.manufacturer = std::string(31, 'M');  // too long for the record's field: not written
  facts.camera_name = std::string(300, 'c');
  facts.camera_count = 40;
  facts.mac = {1, 2, 3, 4, 5, 6};
  io.detail.input_count = 20;
  io.detail.output_count = 3;
  std::memset(io.detail.output_names[0], 'o', sizeof io.detail.output_names[0]);  // no terminator
  std::memcpy(io.detail.output_names[1], "Relay 2", sizeof "Relay 2");

  QuorixCameraInfo info;
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_TRUE(GetCameraInfo(facts, sources, &info));

  const std::string name31(31, 'c');
  EXPECT_EQ(std::string(info.camera_name), name31);
  EXPECT_EQ(std::string(info.cameras[15].name), name31);
  EXPECT_EQ(info.cameras[15].index, 15);
  EXPECT_EQ(info.channels[15].number, 16);
  EXPECT_EQ(info.camera_count, 40);
  EXPECT_EQ(info.input_count, 16);
  EXPECT_EQ(info.output_count, 3);
  EXPECT_STREQ(info.input_names[0], "Input 1");
  EXPECT_STREQ(info.input_names[15], "Input 16");
  EXPECT_EQ(std::string(info.output_names[0]), std::string(31, 'o'));
  EXPECT_STREQ(info.output_names[1], "Relay 2");
  EXPECT_EQ(info.mac_address[5], 6);
  EXPECT_EQ(info.mask_9e4, 0xFFFF0000u);
  EXPECT_EQ(info.mask_a08, 0xFFu);
  EXPECT_EQ(info.reserved_0a, 0);
  // What the record does not say stays as the host left it.
  EXPECT_EQ(static_cast<uint8_t>(info.manufacturer[0]), 0xAB);
  EXPECT_EQ(info.reserved_41c[0], 0xAB);
  EXPECT_EQ(info.reserved_75c[15], 0xAB);
  EXPECT_EQ(info.reserved_96c[0], 0xAB);
  EXPECT_EQ(info.cameras[15].reserved_04[0], 0xAB);
  EXPECT_EQ(info.access.camera_mask, 0xABABABABu) << "the access record is the set-up's, not this filler's";
  EXPECT_EQ(info.socket_error, 0xABABABABu);
  EXPECT_EQ(io.loads, 1);
  EXPECT_FALSE(GetCameraInfo(facts, sources, nullptr));
}

TEST_F(CameraInfoTest, WithoutTheIoAnswerNoInputsOrOutputsAreReported) {
  io.answer = false;
  io.detail.input_count = 4;
  EXPECT_EQ(Filled().input_count, 0);

  io.answer = true;
  facts.query_io = false;  // this maker's I/O is answered empty
  EXPECT_EQ(Filled().input_count, 0);
  EXPECT_EQ(io.details, 1);
}

TEST_F(CameraInfoTest, AudioPtzThermalAndFishEyeFields) {
  facts.two_way_audio = true;
  facts.audio = true;
  facts.ptz = true;
  facts.model = "TC-FE1";
  WriteFile("KesQuorixList.ini", "[THERMAL_CAM]\nNum=1\nPD1=TC-FE1\n");
  QuorixCameraInfo info = Filled();
  EXPECT_EQ(info.two_way_audio, 1);
  EXPECT_EQ(info.audio, 1);
  EXPECT_EQ(info.two_way_audio_format, 0x10701u);
  EXPECT_EQ(info.two_way_audio_codec, 0x12);
  EXPECT_NE(info.capability & kCapabilityPtz, 0u);
  EXPECT_NE(info.capability_byte & kCapabilityByteThermal, 0);
  EXPECT_EQ(info.fish_eye, 1u) << "other makers' fish-eye pictures are corrected by the host";

  facts.manufacturer = "KESTRAVON_4";
  sources.fish_eye_front_correction = [] { return true; };
  EXPECT_EQ(Filled().fish_eye, 0u) << "this camera corrects its picture itself";
  sources.fish_eye_front_correction = [] { return false; };
  EXPECT_EQ(Filled().fish_eye, 1u);

  facts.ptz = false;
  facts.model = "TC-2";
  info.capability = kCapabilityPtz;
  info.capability_byte = kCapabilityByteThermal;
  info.fish_eye = 7;
  ASSERT_TRUE(GetCameraInfo(facts, sources, &info));
  EXPECT_EQ(info.capability & kCapabilityPtz, 0u);
  EXPECT_EQ(info.capability_byte & kCapabilityByteThermal, 0);
  EXPECT_EQ(info.fish_eye, 7u) << "a model without FE leaves the field";
}

TEST_F(CameraInfoTest, TheAccessRecordMasksTheCamerasThatAreOn) {
  QuorixCameraAccess access;
  facts.ptz_mask = facts.ptz_mask2 = 0xFFFF;
  facts.audio = true;
  ASSERT_TRUE(GetCameraAccess(facts, sources, &access));
  EXPECT_EQ(access.camera_mask, 1u);
  EXPECT_EQ(access.enabled_04, 1u);
  EXPECT_EQ(access.enabled_08, 1u);
  EXPECT_EQ(access.ptz_mask, 0xFFFFu);
  EXPECT_EQ(access.ptz_mask2, 0xFFFFu);
  EXPECT_EQ(access.audio, 1u);
  EXPECT_EQ(access.two_way_audio, 0u);

  facts.camera_count = 8;
  for (const int on : {0, 2, 3, 7}) facts.channel_on[on] = 1;
  ASSERT_TRUE(GetCameraAccess(facts, sources, &access));
  EXPECT_EQ(access.camera_mask, 0x8Du);

  facts.camera_count = 40;
  ASSERT_TRUE(GetCameraAccess(facts, sources, &access));
  EXPECT_EQ(access.camera_mask, 0u);
  EXPECT_FALSE(GetCameraAccess(facts, sources, nullptr));
}

TEST_F(CameraInfoTest, ARecorderOfTheLineNamesItsCamerasOverLapi) {
  facts.manufacturer = "Kestravon_2";
  facts.model = "kv-nvr16";
  facts.profile_flags = std::make_unique<ProfileFlagTable>();
  std::string asked;
  std::optional<std::string> answer =
      R"({"Response":{"Data":{"Nums":8,"DetailInfos":[{"Status":1},{"Status":0},{"Status":1},{"Status":1},)"
      R"({"Status":0},{"Status":0},{"Status":0},{"Status":1}]}}})";
  sources.lapi_get = [&](const std::string& address) {
    asked = address;
    return answer;
  };
  ASSERT_TRUE(OnVif_GetCam(facts, sources));
  EXPECT_EQ(asked, "http://10.0.0.5:8080//LAPI//V1.0//Channels//System//ChannelDetailInfos");
  EXPECT_EQ(facts.camera_count, 8);
  EXPECT_EQ(facts.profile_flags->Header().count, 8);
  QuorixCameraAccess access;
  GetCameraAccess(facts, sources, &access);
  EXPECT_EQ(access.camera_mask, 0x8Du);
}

TEST_F(CameraInfoTest, ARecordersAnswerOutOfRangeOrUnreadableCountsOneCamera) {
  facts.manufacturer = "UNIVIEW";
  facts.model = "NVR301";
  std::string infos;
  for (int i = 0; i < 600; ++i) infos += std::string(i ? "," : "") + (i == 511 ? R"({"Status":2})" : "{}");
  std::optional<std::string> answer = R"({"Response":{"Data":{"Nums":600,"DetailInfos":[)" + infos + "]}}}";
  sources.lapi_get = [&](const std::string&) { return answer; };
  OnVif_GetCam(facts, sources);
  EXPECT_EQ(facts.camera_count, 1);
  EXPECT_EQ(facts.channel_on[0], 1);
  EXPECT_EQ(facts.channel_on[511], 1) << "the statuses are read for the first 512 entries";
  EXPECT_EQ(facts.channel_on[1], 0);

  for (const std::optional<std::string>& unreadable :
       {std::optional<std::string>(), std::optional<std::string>("not json"),
        std::optional<std::string>(R"({"Response":{"Data":{"Nums":"8"}}})"),
        std::optional<std::string>(R"([{"Response":1}])"), std::optional<std::string>(R"({"Response":[1]})"),
        std::optional<std::string>(R"({"Response":{"Data":)" + std::string(5000, '[') + "}}")}) {
    CameraFacts fresh;
    fresh.manufacturer = "UNIVIEW";
    fresh.model = "NVR301";
    answer = unreadable;
    OnVif_GetCam(fresh, sources);
    EXPECT_EQ(fresh.camera_count, 1);
    EXPECT_EQ(fresh.channel_on[0], 0);
  }
}

TEST_F(CameraInfoTest, OtherCamerasCountTheirVideoSources) {
  bool asked = false;
  sources.lapi_get = [&](const std::string&) {
    asked = true;
    return std::optional<std::string>();
  };
  facts.video_source_count = 4;
  OnVif_GetCam(facts, sources);
  EXPECT_FALSE(asked);
  EXPECT_EQ(facts.camera_count, 4);
  EXPECT_EQ(facts.channel_on[3], 1);
  EXPECT_EQ(facts.channel_on[4], 0);

  CameraFacts single;
  OnVif_GetCam(single, sources);
  EXPECT_EQ(single.camera_count, 1);
  EXPECT_EQ(single.channel_on[0], 0) << "one camera turns no channel on";
}

TEST_F(CameraInfoTest, SeiFollowsTheMakerAndTheModelNumber) {
  struct Case {
    const char* manufacturer;
    const char* model;
    bool sei;
  };
  const Case cases[] = {
      {"KESTRAVON_2", "KV-2812", true},       {"KESTRAVON_2", "KV-DM3810-IR", true},
      {"KESTRAVON_2", "KV-DM2410-IR", false}, {"kestravon_2", "kv-fe1", true},
      {"KESTRAVON_2", "KV-1", false},         {"Uniview", "IPC2122", true},
      {"SimCam", "KV-2812", false},
  };
  for (const Case& c : cases) {
    facts.manufacturer = c.manufacturer;
    facts.model = c.model;
    SetSeiByManufacturer(facts, sources);
    EXPECT_EQ(facts.sei, c.sei) << c.manufacturer << " " << c.model;
  }
  WriteFile("ONVIF.ini", "[SEI]\nUNIVIEW=0\n");
  facts.manufacturer = "Uniview";
  SetSeiByManufacturer(facts, sources);
  EXPECT_FALSE(facts.sei);
}

TEST_F(CameraInfoTest, TheConnectedRecordCarriesTheAccessRecord) {
  facts.video_source_count = 2;
  facts.two_way_audio = true;
  QuorixCameraInfo info{};
  FillConnectedCameraInfo(facts, sources, &info);
  EXPECT_EQ(info.access.camera_mask, 0x3u);
  EXPECT_EQ(info.access.two_way_audio, 1u);
  EXPECT_EQ(info.camera_count, 2);
  EXPECT_EQ(info.two_way_audio, 1);
}

}  // namespace
}  // namespace quorix::camera_info
