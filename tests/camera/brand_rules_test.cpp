// Which cameras the brand and model rules pick out, and what the installation's INI files make of them.
#include "camera/brand_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/module_path.h"

namespace quorix::camera {
namespace {

namespace fs = std::filesystem;

TEST(BrandMarkTest, BrandIdFollowsTheWholeLineNameAndOneModelIsTheDome) {
  struct Case {
    const char* manufacturer;  // as the probe hands it over, in capitals
    const char* model;
    std::int32_t brand_id;
    bool dome;
  };
  const Case cases[] = {
      {"KESTRAVON_1", "KV-1", 201, false},         {"KESTRAVON_2", "KV-1", 202, false},
      {"KESTRAVON_4", "KV-1", 204, false},         {"KESTRAVON_6", "KV-1", 206, false},
      {"KESTRAVON_7", "KV-1", 207, false},         {"KESTRAVON_8", "KV-1", 0, false},
      {"KESTRAVON_9", "KV-1", 0, false},           {"KESTRAVON_2X", "KV-DM2410-IR", 0, false},
      {"BRIMWATER_1", "KV-1", 0, false},           {"", "", 0, false},
      {"KESTRAVON_2", "KV-DM2410-IR", 202, true},  {"KESTRAVON_2", "KV-DM2410-IR2", 202, false},
      {"KESTRAVON_2", "kv-dm2410-ir", 202, false}, {"KESTRAVON_6", "KV-DM2410-IR", 206, false},
  };
  for (const auto& c : cases) {
    const auto mark = BrandMarkOf(c.manufacturer, c.model);
    EXPECT_EQ(mark.brand_id, c.brand_id) << c.manufacturer << " / " << c.model;
    EXPECT_EQ(mark.dome, c.dome) << c.manufacturer << " / " << c.model;
  }
  // The probe hands over the capitals of what the camera sent.
  EXPECT_EQ(BrandMarkOf(ToCapitals("Kestravon_7"), "KV-1").brand_id, 207);
  // BrandRules makes the capitals of the maker itself, so here the text may come as the camera
  // sent it.
  EXPECT_EQ(BrandRules("kestravon_2", "KV-DM2410-IR", {}).Mark().dome, true);
}

TEST(BrandRulesTest, LinesMatchByContainmentExceptKestravon9WhichMustBeWhole) {
  struct Case {
    const char* manufacturer;
    bool k2, k6, k7, k8, k9, uniview;
  };
  const Case cases[] = {
      {"KESTRAVON_9", false, false, false, false, true, false},
      {"kestravon_9", false, false, false, false, true, false},
      {"KESTRAVON_9X", false, false, false, false, false, false},
      {"KESTRAVON_2X", true, false, false, false, false, false},
      {"Kestravon_2", true, false, false, false, false, false},
      {"Kestravon_7", false, false, true, false, false, false},
      {"ACME kestravon_6 Ltd", false, true, false, false, false, false},
      {"KESTRAVON_8", false, false, false, true, false, false},
      {"Uniview Technologies", false, false, false, false, false, true},
      {"KESTRAVON_1", false, false, false, false, false, false},
      {"KESTRAVON", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    const BrandRules rules(c.manufacturer, "KV-1", {});
    SCOPED_TRACE(c.manufacturer);
    EXPECT_EQ(rules.IsKestravon2(), c.k2);
    EXPECT_EQ(rules.IsKestravon6(), c.k6);
    EXPECT_EQ(rules.IsKestravon7(), c.k7);
    EXPECT_EQ(rules.IsKestravon8(), c.k8);
    EXPECT_EQ(rules.IsKestravon9(), c.k9);
    EXPECT_EQ(rules.IsUniview(), c.uniview);
  }
}

// The rules differ in which text they look at, whether it must match whole or merely contain the
// name, and whether case counts. So kv-nvr16 fails kNvr but passes kNvrInCapitals, which compares
// the model's capitals. kKestravon2AsSent takes the maker untouched, unlike IsKestravon2.
TEST(BrandRulesTest, SingleModelRulesCompareTheTextTheyNameTheWayTheyName) {
  struct Case {
    const char* manufacturer;
    const char* model;
    ModelRule rule;
    bool expected;
  };
  const Case cases[] = {
      {"Grandstream", "GXV", ModelRule::kGrandstream, true},
      {"GRANDSTREAM NETWORKS", "GXV", ModelRule::kGrandstream, false},
      {"Any", "KV-NVR16", ModelRule::kNvr, true},
      {"Any", "kv-nvr16", ModelRule::kNvr, false},
      {"Any", "kv-nvr16", ModelRule::kNvrInCapitals, true},
      {"Any", "FE8174V", ModelRule::kFe8174, true},
      {"Any", "fe8174", ModelRule::kFe8174, false},
      {"Bosch", "DINION IP 4000i IR", ModelRule::kDinion4000, true},
      {"BOSCH", "DINION IP 4000i IR", ModelRule::kDinion4000, false},
      {"Bosch", "DINION IP 4000i IR2", ModelRule::kDinion4000, false},
      {"Kestravon_2", "KV-1", ModelRule::kKestravon2AsSent, true},
      {"KESTRAVON_2", "KV-1", ModelRule::kKestravon2AsSent, false},
      {"Any", "DS-2DF7286-AEL", ModelRule::kDs2df7286, true},
      {"Any", "DS-2DF7286-AELW", ModelRule::kDs2df7286, false},
      {"Any", "KV-QDVR-16", ModelRule::kQdvr, true},
      {"Any", "KV-QXVR-8", ModelRule::kQxvr, true},
      {"Any", "KV-QDVR-16", ModelRule::kQxvr, false},
      {"Any", "R-SNVR4", ModelRule::kSnvr, true},
      {"Any", "KV-FE1", ModelRule::kFishEye, true},
      {"Any", "kv-fe1", ModelRule::kFishEye, false},
      {"Any", "kv-fe1", ModelRule::kFishEyeInCapitals, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BrandRules(c.manufacturer, c.model, {}).Is(c.rule), c.expected)
        << c.manufacturer << " / " << c.model << " rule " << static_cast<int>(c.rule);
  }
}

// Three empty folders standing for the library's, the host program's and the Windows folder.
class BrandRulesFilesTest : public testing::Test {
 protected:
  // The random number keeps simultaneous runs apart and the test's name keeps the tests apart, so
  // no test finds a file that another one wrote.
  void SetUp() override {
    m_root =
        fs::temp_directory_path() / ("quorix-brand-rules-" + std::to_string(std::random_device{}()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto* dir : {"lib", "host", "sys"}) fs::create_directories(m_root / dir);
  }
  void TearDown() override { fs::remove_all(m_root); }

  // An earlier file of that name is replaced as a whole. Binary mode keeps the line ends as given,
  // where text mode on Windows would turn \r\n into \r\r\n. The stream is a temporary, closed at
  // the end of the statement, so the text is in the file before a rule reads it.
  void Write(const fs::path& relative, const char* text) const {
    fs::create_directories((m_root / relative).parent_path());
    std::ofstream(m_root / relative, std::ios::binary) << text;
  }
  RuleFolders Folders() const {
    return {.library = (m_root / "lib").string(),
            .host = (m_root / "host").string(),
            .system = (m_root / "sys").string()};
  }
  // Each call builds new rules. Tests call it again after writing a file, so their answers do not
  // depend on whether a file is read here or at the first question.
  BrandRules Rules() const { return BrandRules("KESTRAVON_2", "KV-1", Folders()); }

  fs::path m_root;
};

// Some entries lie outside the range that Num gives. PD keys run from 1 to Num, so Num=2 covers
// PD1 and PD2 but neither PD0 nor PD3; MD keys run from 0 to Num - 1, so Num=1 covers MD0 alone.
// The thermal list has no PD2, which makes a gap inside its range.
constexpr const char* kModelLists =
    "[2WAY_UDP]\r\n"
    "Num=2\r\n"
    "PD0=KV-0\r\n"
    "PD1=KV-1\r\n"
    "PD2=KV-2\r\n"
    "PD3=KV-3\r\n"
    "[THERMAL_CAM]\r\n"
    "Num=3\r\n"
    "PD1=TH-1\r\n"
    "PD3=TH-3\r\n"
    "[Prest1Base_MODEL]\r\n"
    "Num=1\r\n"
    "MD0=P-0\r\n"
    "MD1=P-1\r\n"
    "[LAPI_MODEL]\r\n"
    "Num=1\r\n"
    "MD0=IPC-NVR8\r\n"
    "MD1=IPC-NVR9\r\n";

// Listed names must match in case as well. The recorder names KV-QDVR, KV-QXVR and KV-QXVL are not
// in the file: they are built in and match anywhere in the model.
TEST_F(BrandRulesFilesTest, ModelListsReadOnlyTheirKeyRangeAndMatchWholeTexts) {
  Write("sys/KesQuorixList.ini", kModelLists);
  const auto rules = Rules();
  using ListRule = bool (BrandRules::*)(std::string_view) const;
  struct Case {
    ListRule list;
    const char* model;
    bool expected;
  };
  const Case cases[] = {
      {&BrandRules::Is2WayUdpModel, "KV-1", true},    {&BrandRules::Is2WayUdpModel, "KV-2", true},
      {&BrandRules::Is2WayUdpModel, "KV-0", false},  // PD keys start at 1
      {&BrandRules::Is2WayUdpModel, "KV-3", false},  // beyond Num
      {&BrandRules::Is2WayUdpModel, "kv-1", false},   {&BrandRules::Is2WayUdpModel, "KV-10", false},
      {&BrandRules::IsThermalModel, "TH-1", true},    {&BrandRules::IsThermalModel, "TH-3", true},
      {&BrandRules::IsThermalModel, "NONE", false},  // PD2 is a gap, and a gap matches nothing
      {&BrandRules::IsThermalModel, "", false},       {&BrandRules::IsLapiModel, "IPC-NVR8", true},
      {&BrandRules::IsLapiModel, "IPC-NVR9", false},  // MD keys end at Num - 1
      {&BrandRules::IsLapiModel, "KV-QDVR-16", true}, {&BrandRules::IsLapiModel, "KV-QXVR-8", true},
      {&BrandRules::IsLapiModel, "X-KV-QXVL", true},  {&BrandRules::IsLapiModel, "NONE", false},
  };
  for (const auto& c : cases) EXPECT_EQ((rules.*c.list)(c.model), c.expected) << c.model;
}

// A missing file leaves the lists empty instead of failing, and the word NONE is no match for an
// entry that is not there.
TEST_F(BrandRulesFilesTest, WithoutTheListFileOnlyTheBuiltInRecordersAreListed) {
  const auto rules = Rules();
  EXPECT_FALSE(rules.Is2WayUdpModel("NONE"));
  EXPECT_FALSE(rules.IsThermalModel("KV-1"));
  EXPECT_FALSE(rules.IsLapiModel("IPC-NVR8"));
  EXPECT_TRUE(rules.IsLapiModel("KV-QDVR"));
  EXPECT_FALSE(rules.IsPreset1BaseModel("NONE", "", 0));
}

// Either the text is listed, with MD0 the only key in range, or the first token is exactly 1 and
// there are at least two presets. The token is compared as text, so 01 does not count, and a
// single preset with token 1 is not enough.
TEST_F(BrandRulesFilesTest, Preset1BaseHoldsForListedTextsAndForPresetsStartingAtToken1) {
  Write("sys/KesQuorixList.ini", kModelLists);
  const auto rules = Rules();
  struct Case {
    const char* text;
    const char* first_token;
    std::size_t count;
    bool expected;
  };
  const Case cases[] = {
      {"P-0", "", 0, true},   {"P-1", "", 0, false},   {"ANY", "1", 2, true}, {"ANY", "1", 1, false},
      {"ANY", "2", 5, false}, {"ANY", "01", 2, false}, {"ANY", "", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules.IsPreset1BaseModel(c.text, c.first_token, c.count), c.expected)
        << c.text << " first token " << c.first_token << " of " << c.count;
  }
}

// Without the file the answer is unknown, but once it exists a missing section or key reads as 0.
// Only a value that is there and is neither 1 nor 0, an empty one included, gives -1.
TEST_F(BrandRulesFilesTest, MetadataDisableReadsOneOrZeroAndAnythingElseIsUnknown) {
  EXPECT_EQ(Rules().GetMetadataDisable("KESTRAVON_2"), -1);  // no file

  Write("host/ONVIF_METADATA.ini",
        "[YES]\r\nDisable=yes\r\n[ON]\r\nDisable=1\r\n[OFF]\r\nDisable=0\r\n"
        "[EMPTY]\r\nDisable=\r\n[OTHER]\r\nEnable=1\r\n");
  const std::pair<const char*, int> cases[] = {
      {"YES", -1}, {"ON", 1}, {"OFF", 0}, {"EMPTY", -1}, {"OTHER", 0}, {"MISSING", 0},
  };
  const auto rules = Rules();
  for (const auto& [section, expected] : cases)
    EXPECT_EQ(rules.GetMetadataDisable(section), expected) << section;
}

// The long name has 40 characters and comes back as its first 31. A missing section gives no name,
// just as a missing file does.
TEST_F(BrandRulesFilesTest, ExtraPtzNameIsAnyNameButNoneOrEmptyCutToTheHostsField) {
  EXPECT_EQ(Rules().GetExtraPtzName("KV-DM1"), std::nullopt);  // no file

  Write("host/PTZSetup_new/ONVIF_Extra.ini",
        "[KV-DM1]\r\nName=DomeA\r\n[KV-DM2]\r\nName=NONE\r\n[KV-DM3]\r\n"
        "Name=0123456789012345678901234567890123456789\r\n[KV-DM4]\r\nName=\r\n");
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"KV-DM1", "DomeA"},      {"KV-DM2", std::nullopt}, {"KV-DM3", "0123456789012345678901234567890"},
      {"KV-DM4", std::nullopt}, {"KV-DM5", std::nullopt},
  };
  const auto rules = Rules();
  for (const auto& [section, expected] : cases)
    EXPECT_EQ(rules.GetExtraPtzName(section), expected) << section;
}

// Only the place and the existence of the file count: an empty one is enough, while the same name
// directly in the host folder is ignored.
TEST_F(BrandRulesFilesTest, AutoTrackingFileIsLookedForUnderTheHostsPtzFolder) {
  EXPECT_FALSE(Rules().AutoTrackingFileExists());
  Write("host/ONVIF_ATRACKING.ini", "");
  EXPECT_FALSE(Rules().AutoTrackingFileExists());
  Write("host/PTZSetup_new/ONVIF_ATRACKING.ini", "");
  EXPECT_TRUE(Rules().AutoTrackingFileExists());
}

TEST_F(BrandRulesFilesTest, OnvifOptionsTakeTheirDefaultsUntilTheFileSetsThem) {
  const auto library = Folders().library;
  EXPECT_TRUE(Rules().GetSeiUniview());
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kWsGetTime), 1);
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kAutoAddPtzNode), 0);
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kStreamTransport), -1);

  Write("lib/ONVIF.ini",
        "[Debug]\r\nWSGetTime=0\r\n[SEI]\r\nUNIVIEW=0\r\n[PTZConfig]\r\nAutoAddPTZNode=1\r\n"
        "[PROTOCAL]\r\ntype=2\r\n");
  EXPECT_FALSE(Rules().GetSeiUniview());
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kWsGetTime), 0);
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kAutoAddPtzNode), 1);
  EXPECT_EQ(ReadOnvifOption(library, OnvifOption::kStreamTransport), 2);

  // This replaces the whole file, so only the one key remains. The value 2 still reads as on; of
  // the values tried, 0 alone turns it off.
  Write("lib/ONVIF.ini", "[SEI]\r\nUNIVIEW=2\r\n");
  EXPECT_TRUE(Rules().GetSeiUniview());
}

// The library folder is passed through as given, while the host folder comes from the running
// program, here the test itself.
TEST(RuleFoldersTest, HostFolderIsTheRunningProgramsFolder) {
  const auto folders = PlatformFolders("lib");
  EXPECT_EQ(folders.library, "lib");
  EXPECT_EQ(fs::path(folders.host), fs::path(platform::HostProgramPath()).parent_path());
  EXPECT_EQ(folders.system, platform::SystemFolder());
  EXPECT_EQ(GetOnvifIniPath("lib"), std::string("lib") + platform::PathSeparator() + "ONVIF.ini");
}

}  // namespace
}  // namespace quorix::camera
