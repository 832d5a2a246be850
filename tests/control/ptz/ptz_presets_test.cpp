// Presets: the token each camera expects for the host's number, storing and re-reading the list, the host's
// preset record, and names by number.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "control/ptz/ptz_fixture.h"
#include "quorix/preset_records.h"

namespace quorix::control::testing {
namespace {

// The order of the tokens matters, because a number from the host can pick a preset by its place,
// counted from 1. Names get a P in front so that a name sent in place of a token is noticed.
std::vector<PtzPreset> Stored(std::initializer_list<const char*> tokens) {
  std::vector<PtzPreset> presets;
  for (const char* token : tokens) presets.push_back({.name = std::string("P") + token, .token = token});
  return presets;
}

// Without a special maker or model, a number within the stored list takes the token at that place:
// 2 of A, B, C gives B. Past the end it is sent less one, 7 as 6, unless the list is numbered from
// 1, where 3 stays 3. With no list, 0 becomes -1; there is no lower limit. VIVOTEK puts the number
// less one into its own form of token, and the last three rows send the number as it is, two of
// them because of the model alone.
TEST_F(PtzTest, GoToPresetSendsTheTokenThatTheCameraExpects) {
  struct Case {
    const char* manufacturer;
    const char* model;
    std::vector<PtzPreset> stored;
    int32_t number;
    const char* token;
  };
  const Case cases[] = {
      {"VIVOTEK", "IP8", {}, 3, "camctrl_c0_preset_i2"},
      {"SimCam", "SC-1000", {}, 1, "0"},
      {"SimCam", "SC-1000", {}, 0, "-1"},
      {"SimCam", "SC-1000", Stored({"A", "B", "C"}), 2, "B"},
      {"SimCam", "SC-1000", Stored({"A", "B", "C"}), 7, "6"},
      {"SimCam", "SC-1000", Stored({"0", "1", "2"}), 2, "1"},
      {"SimCam", "SC-1000", Stored({"1", "2"}), 3, "3"},  // numbered from 1
      {"KESTRAVON_2", "kv-dm3000", Stored({"0", "4"}), 5, "5"},
      {"KESTRAVON_2", "IPC-1", Stored({"0", "4"}), 5, "4"},
      {"Hikvision", "DS-2", {}, 3, "3"},
      {"SimCam", "KV-DM100", {}, 3, "3"},
      {"SimCam", "SIBH-20", {}, 3, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.manufacturer << " " << c.model << " preset " << c.number);
    // Maker, model and stored list are given at the start, so every row needs a start of its own.
    Start({.manufacturer = c.manufacturer, .model = c.model, .presets = c.stored});
    // The result is ignored: the camera is not given these presets, and the token it was asked for
    // is what counts.
    m_ptz->SendPTZCommand(9, c.number, 1, nullptr);
    const Sent go = Last("GotoPreset");
    EXPECT_EQ(go.Text("PresetToken"), c.token);
    EXPECT_EQ(go.Text("ProfileToken"), kProfile);
    EXPECT_DOUBLE_EQ(go.Attribute("PanTilt", "x"), 1.0);
    EXPECT_DOUBLE_EQ(go.Attribute("Zoom", "x"), 1.0);
  }
}

// The list passed to Start is the one stored on the host's side; the presets set on the node are
// the camera's own. Both are needed: the first turns the number into a token, the second decides
// whether the camera accepts it.
TEST_F(PtzTest, GoToPresetMovesTheCameraAndAnswersItsAcceptance) {
  Start({.presets = Stored({"1", "2"})});
  ChangeNode([](sim::PtzNode& node) {
    node.presets = {{.token = "1", .name = "Door", .pan = 0.5, .tilt = 0.25, .zoom = 0.1},
                    {.token = "2", .name = "Gate", .pan = -0.5, .tilt = 0, .zoom = 0}};
  });
  EXPECT_TRUE(m_ptz->SendPTZCommand(9, 1, 1, nullptr));
  EXPECT_DOUBLE_EQ(Node().pan, 0.5);
  EXPECT_DOUBLE_EQ(Node().tilt, 0.25);
  // 5 is past the stored list, which is numbered from 1, so it goes out unchanged as token 5 and
  // the camera refuses it.
  EXPECT_FALSE(m_ptz->SendPTZCommand(9, 5, 1, nullptr)) << "a preset the camera lacks";
  EXPECT_TRUE(Logged("<Preset_GO> PTZ GOToPreset Failure Token(5) PrestNum(5) \n"));
}

// For this model the go is sent to Profile_1 although the connection uses Profile_2, and the
// number is the token as it stands. The log line still names Profile_2. The second go shows that
// Profile_1 is used again.
TEST_F(PtzTest, ModelsOfTheFirstProfileGoToTheirPresetsThereFromThenOn) {
  Start({.model = "ISIS-MSD5000-30"});
  ChangeNode([](sim::PtzNode& node) {
    node.presets = {{.token = "4", .name = "Four"}, {.token = "2", .name = "Two"}};
  });
  EXPECT_TRUE(m_ptz->SendPTZCommand(9, 4, 1, nullptr));
  EXPECT_EQ(Last("GotoPreset").Text("ProfileToken"), "Profile_1");
  EXPECT_EQ(Last("GotoPreset").Text("PresetToken"), "4");
  EXPECT_TRUE(Logged("<Preset_GO> ISIS GOToPreset OK Profile(Profile_2) PresetToken(4) PrestNum(4) \n"));
  m_ptz->SendPTZCommand(9, 2, 1, nullptr);
  EXPECT_EQ(Last("GotoPreset").Text("ProfileToken"), "Profile_1");
}

TEST_F(PtzTest, AListedModelNumbersItsPresetsFromOne) {
  const auto system =
      std::filesystem::temp_directory_path() / ("ptz-presets-" + std::to_string(std::random_device{}()));
  // The random part of the name keeps runs at the same time from sharing, and removing, one
  // folder.
  std::filesystem::create_directories(system);
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before Start is given the folder. Without the entry for SC-77, number 2 would pick the second
  // stored token, B.
  std::ofstream(system / "KesQuorixList.ini") << "[Prest1Base_MODEL]\nNum=1\nMD0=SC-77\n";
  Start({.model = "SC-77",
         .presets = Stored({"A", "B"}),
         .folders = {.library = {}, .host = {}, .system = system.string()}});
  m_ptz->SendPTZCommand(9, 2, 1, nullptr);
  EXPECT_EQ(Last("GotoPreset").Text("PresetToken"), "2") << "no search of the stored list";
  std::filesystem::remove_all(system);
}

TEST_F(PtzTest, SetPresetStoresThePositionAndReReadsTheList) {
  Start();
  ChangeNode([](sim::PtzNode& node) {
    node.presets = {{.token = "1", .name = "Door"}};
    node.next_preset = 10;
    // A position other than the default, so the check on the new preset shows that the current
    // position was stored.
    node.pan = 0.75;
  });
  EXPECT_FALSE(m_ptz->SendPTZCommand(8, 7, 1, nullptr)) << "storing answers false";
  const Sent set = Last("SetPreset");
  EXPECT_FALSE(set.Has("PresetToken")) << "beyond the camera's list: a new preset";
  EXPECT_EQ(set.Text("PresetName"), "7");
  const auto node = Node();
  ASSERT_EQ(node.presets.size(), 2u);
  EXPECT_DOUBLE_EQ(node.presets[1].pan, 0.75);
  const auto stored = m_ptz->Presets();
  ASSERT_EQ(stored.size(), 2u);
  // Compared with the token on the node and not with 7: for a new preset the camera chooses the
  // token, so the host can learn it only by reading the list again.
  EXPECT_EQ(stored[1].token, node.presets[1].token);
  EXPECT_EQ(stored[1].name, "7");

  // A place within the camera's list overwrites that preset.
  m_ptz->SetPresetCmd(1);
  EXPECT_EQ(Last("SetPreset").Text("PresetToken"), "1");
  EXPECT_EQ(Node().presets.size(), 2u);
}

// Storing sends the plain number less one, 3 as 2, and not the longer form of token that going to
// a preset uses for this maker.
TEST_F(PtzTest, SetPresetOfAMakerTakesItsToken) {
  Start({.manufacturer = "VIVOTEK"});
  m_ptz->SetPresetCmd(3);
  EXPECT_EQ(Last("SetPreset").Text("PresetToken"), "2");
  EXPECT_EQ(Bodies("GetPresets").size(), 1u) << "the list is still re-read after a refusal";
}

// The nameless preset stands right after one with a name, so a text left from the previous element
// would show up in it. Names are cut to 31 characters, here from 40.
TEST_F(PtzTest, ReadingThePresetsReplacesTheStoredListWithoutCarryingTextsOver) {
  Start({.presets = Stored({"old"})});
  ChangeNode([](sim::PtzNode& node) {
    node.presets = {{.token = "1", .name = "Door"},
                    {.token = "2", .name = ""},
                    {.token = "3", .name = std::string(40, 'n')},
                    {.token = "4", .name = "Gate"},
                    {.token = "5", .name = "Yard"}};
  });
  EXPECT_TRUE(m_ptz->SendPTZCommand(87, 0, 1, nullptr));
  const auto stored = m_ptz->Presets();
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[0].name, "Door");
  EXPECT_EQ(stored[1].name, "") << "a preset without a name does not take the one before";
  EXPECT_EQ(stored[2].name, std::string(31, 'n'));
  EXPECT_EQ(stored[4].token, "5");

  // A failed read and an empty list are different results: the failure answers false and keeps the
  // five presets, while a successful read of no presets answers true and empties the list.
  m_camera->SetFault("GetPresets", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  EXPECT_FALSE(m_ptz->SendPTZCommand(87, 0, 1, nullptr));
  EXPECT_EQ(m_ptz->Presets().size(), 5u);
  m_camera->ClearFaults();
  ChangeNode([](sim::PtzNode& node) { node.presets.clear(); });
  EXPECT_TRUE(m_ptz->SendPTZCommand(87, 0, 1, nullptr));
  EXPECT_TRUE(m_ptz->Presets().empty());
}

// Gives its tests a connected camera with three presets chosen for their edges: an ordinary one,
// one without a name, and one whose texts are longer than the fields of the host's record.
class PresetRecordTest : public PtzTest {
 protected:
  void SetUp() override {
    Start();
    ChangeNode([](sim::PtzNode& node) {
      node.presets = {{.token = "1", .name = "Door", .pan = 0.5},
                      {.token = "2", .name = ""},
                      {.token = std::string(200, 't'), .name = std::string(200, 'n')}};
      node.next_preset = 10;
    });
    // Texts longer than the schemas allow, to show where the host's record cuts them.
    m_camera->WithState([](sim::CameraState& state) { state.conforming = false; });
  }
  // The record points into m_entries, so a test can change the elements after building it. The
  // array has four elements, so the capacity must not exceed 4. Capacity 0 gives a record without
  // an array.
  PresetCmdRecord Record(int32_t command, uint32_t capacity) {
    PresetCmdRecord record{};
    record.command = command;
    record.capacity = capacity;
    record.entries = capacity ? m_entries.data() : nullptr;
    return record;
  }
  std::array<PresetCmdEntry, 4> m_entries{};
};

// Elements keep the place the preset has in the camera's list. The nameless second one leaves a
// gap, so the count is 2 while the filled elements are 0 and 2; a host has to look at used and not
// just read the first count elements.
TEST_F(PresetRecordTest, ListingFillsTheHostsArrayWithTerminatedTexts) {
  // With a pattern behind them, the texts end correctly only if the call writes the terminator
  // itself, and untouched bytes can be recognised.
  std::memset(m_entries.data(), 0x5A, sizeof m_entries);
  PresetCmdRecord record = Record(kPresetList, 3);
  EXPECT_TRUE(m_ptz->setNewPresetCmd(&record));
  EXPECT_EQ(record.result, 1);
  EXPECT_EQ(record.count, 2) << "the preset without a name is left out";
  EXPECT_EQ(m_entries[0].used, 1);
  EXPECT_EQ(m_entries[0].reserved_04, 0);
  EXPECT_STREQ(m_entries[0].token, "1");
  EXPECT_STREQ(m_entries[0].name, "Door");
  EXPECT_STREQ(m_entries[0].profile_token, kProfile);
  EXPECT_EQ(m_entries[1].used, 0x5A5A5A5A) << "left untouched";
  // The 200 characters are cut to 127, and the terminator follows them.
  EXPECT_EQ(std::string(m_entries[2].token), std::string(127, 't'));
  EXPECT_EQ(std::string(m_entries[2].name), std::string(127, 'n'));
  EXPECT_EQ(m_entries[2].reserved_188[0], 0x5A);
  EXPECT_EQ(m_camera->RequestCount("GetSystemDateAndTime"), 1u) << "the token is dated by the camera";
}

// The needed size is 3 and not 2, because the nameless preset takes up a place too. The 7 marks
// the first element: nothing may be written when the list does not fit, not even the part that
// would.
TEST_F(PresetRecordTest, ListingIntoTooSmallAnArrayAsksForTheNeededSize) {
  m_entries[0].used = 7;
  PresetCmdRecord record = Record(kPresetList, 2);
  EXPECT_FALSE(m_ptz->setNewPresetCmd(&record));
  EXPECT_EQ(record.count, 3);
  EXPECT_EQ(record.result, 0);
  EXPECT_EQ(m_entries[0].used, 7);
  PresetCmdRecord no_array = Record(kPresetList, 0);
  // Claims room for nine elements while the pointer is null, so the capacity alone must not lead
  // to a write.
  no_array.capacity = 9;
  EXPECT_FALSE(m_ptz->setNewPresetCmd(&no_array));
  EXPECT_FALSE(m_ptz->setNewPresetCmd(nullptr));
}

// One record and one element serve all the steps, and each step builds on the camera's state after
// the one before, so their order matters.
TEST_F(PresetRecordTest, GoToSetAndRemoveActOnTheFirstElement) {
  PresetCmdRecord record = Record(kPresetGoto, 1);
  std::strcpy(m_entries[0].token, "1");
  std::strcpy(m_entries[0].profile_token, kProfile);
  EXPECT_TRUE(m_ptz->setNewPresetCmd(&record));
  EXPECT_DOUBLE_EQ(Node().pan, 0.5);

  // Moves the camera off the 0.5 stored in preset 1, so the overwritten preset can be told from
  // the old one.
  ChangeNode([](sim::PtzNode& node) { node.pan = -0.25; });
  record.command = kPresetSet;
  std::strcpy(m_entries[0].name, "Renamed");
  m_entries[0].profile_token[0] = '\0';  // the connection's profile
  EXPECT_TRUE(m_ptz->setNewPresetCmd(&record));
  EXPECT_EQ(Last("SetPreset").Text("ProfileToken"), kProfile);
  EXPECT_EQ(Node().presets[0].name, "Renamed");
  EXPECT_DOUBLE_EQ(Node().presets[0].pan, -0.25);

  // The profile token is still empty from the step before, so the new preset is stored on the
  // connection's profile as well.
  m_entries[0].token[0] = '\0';
  std::strcpy(m_entries[0].name, "New");
  EXPECT_TRUE(m_ptz->setNewPresetCmd(&record));
  EXPECT_EQ(Last("SetPreset").Text("PresetToken"), "<none>") << "no token asks for a new preset";
  EXPECT_EQ(Node().presets.back().name, "New");

  record.command = kPresetRemove;
  std::strcpy(m_entries[0].token, "1");
  EXPECT_TRUE(m_ptz->setNewPresetCmd(&record));
  // Removing token 1 brings token 2 to the front, and a second removal finds nothing, which the
  // camera refuses.
  EXPECT_EQ(Node().presets.front().token, "2");
  EXPECT_FALSE(m_ptz->setNewPresetCmd(&record)) << "gone";
}

TEST_F(PresetRecordTest, ACommandWithoutAnArrayOrWithAnUnterminatedTextSendsNothing) {
  for (const int32_t command : {kPresetGoto, kPresetSet, kPresetRemove}) {
    PresetCmdRecord record = Record(command, 0);
    EXPECT_FALSE(m_ptz->setNewPresetCmd(&record)) << command;
  }
  EXPECT_TRUE(Logged("<PTZ> setNewPresetCmd GoPreset pInput->pArray is NULL\n"));
  // Fills the field to its last byte, so there is no terminator within it and reading it as a C
  // string would run on into the next field.
  std::memset(m_entries[0].token, 'x', sizeof m_entries[0].token);
  for (const int32_t command : {kPresetGoto, kPresetSet, kPresetRemove}) {
    PresetCmdRecord record = Record(command, 1);
    EXPECT_FALSE(m_ptz->setNewPresetCmd(&record)) << command;
  }
  PresetCmdRecord other = Record(4, 1);
  EXPECT_FALSE(m_ptz->setNewPresetCmd(&other));
  EXPECT_EQ(m_camera->RequestCount("GotoPreset") + m_camera->RequestCount("SetPreset") +
                m_camera->RequestCount("RemovePreset"),
            0u);
}

// Here the number maps to a token differently than when going to a preset: SimCam takes it as it
// is, 1 to token 1, Hikvision adds one, 0 to 1, and VIVOTEK puts it unchanged into its token, 2 to
// i2. The result is true even without a match, so a caller learns of that only from the untouched
// buffer.
TEST_F(PtzTest, PresetNamesAreFoundByTheTokenThatTheHostsNumberMapsTo) {
  struct Case {
    const char* manufacturer;
    int32_t number;
    const char* name;  // nullptr: nothing matches
  };
  const std::vector<PtzPreset> stored = {{.name = "Zero", .token = "0"},
                                         {.name = "One", .token = "1"},
                                         {.name = "Vivo", .token = "camctrl_c0_preset_i2"},
                                         {.name = std::string(31, 'L'), .token = "4"}};
  for (const Case c : {Case{"SimCam", 1, "One"}, Case{"Hikvision", 0, "One"}, Case{"VIVOTEK", 2, "Vivo"},
                       Case{"SimCam", 9, nullptr}, Case{"SimCam", 4, nullptr}}) {
    Start({.manufacturer = c.manufacturer, .presets = stored});
    char name[32];
    // Marks all 32 bytes, so the checks below can see how far the call has written.
    std::memset(name, '#', sizeof name);
    EXPECT_TRUE(m_ptz->PresetNumberToName(c.number, name));
    if (c.name) {
      EXPECT_STREQ(name, c.name) << c.manufacturer << " " << c.number;
    } else if (c.number == 4) {
      // The stored name has 31 characters; 30 of them and the terminator fill the 31 bytes, and
      // the last byte of the buffer keeps its mark.
      EXPECT_EQ(std::string(name), std::string(30, 'L')) << "a name ends within the 31 bytes";
      EXPECT_EQ(name[31], '#');
    } else {
      EXPECT_EQ(name[0], '#') << "no match leaves the buffer alone";
    }
  }
  // The names come from the stored list, without asking the camera.
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

}  // namespace
}  // namespace quorix::control::testing
