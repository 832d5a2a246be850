// The numbered LAPI commands against a simulated dome: the requests each sends, what the camera keeps, and
// what comes back to the camera object.
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "lapi_fixture.h"
#include "support/held_page.h"

namespace quorix::makers {
namespace {

using sim::LapiFault;

// Sends numbered commands through a channel to a simulated camera and checks both ends: the result
// and out value the caller gets, and the calls and JSON documents the page holds afterwards. A
// test serves its page first and builds the channel second, because the channel takes its port
// from the running server. Edits are judged by the page's documents, failed commands by the
// absence of PUTs. The last two tests use one channel from two threads at once.
constexpr const char* kEnhance = "/LAPI/V1.0/Channels/0/Image/Enhance";
constexpr const char* kStreams = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
constexpr const char* kPresets = "/LAPI/V1.0/Channels/0/PTZ/Presets";
constexpr const char* kSmart = "/LAPI/V1.0/Channels/0/Smart/WorkingStatus";

// Number 40 picks its path from what the camera lists: on the IPC3232, value 2 goes to
// RecordedPatrols/2, while value 3 falls back to Patrols/3. On the dome, value 3 becomes 2 first
// and so lands on the recorded patrol. That row also spells the model in mixed case, so the model
// match must ignore case.
TEST_F(LapiTest, PatrolCommandsStartTheRecordedPatrolWhereTheCameraListsIt) {
  struct Case {
    const char* model;
    int32_t command;
    int32_t value;
    const char* put;
  };
  const Case cases[] = {
      {"IPC3232", 40, 2, "/LAPI/V1.0/Channels/0/PTZ/RecordedPatrols/2/Start"},
      {"IPC3232", 40, 3, "/LAPI/V1.0/Channels/0/PTZ/Patrols/3/Start"},
      {"IPC3232", 41, 64, "/LAPI/V1.0/Channels/0/PTZ/Patrols/64/Stop"},
      {"IPC3232", 43, 5, "/LAPI/V1.0/Channels/0/PTZ/RecordedPatrols/5/Stop"},
      {"IPC3232", 44, 1, "/LAPI/V1.0/Channels/0/PTZ/RecordedPatrols/1/StartRecord"},
      // The line's domes count from 1.
      {"kv-Dm8320", 40, 3, "/LAPI/V1.0/Channels/0/PTZ/RecordedPatrols/2/Start"},
      {"KV-PTZ4", 45, 0, "/LAPI/V1.0/Channels/0/PTZ/RecordedPatrols/0/StopRecord"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.command) + " " + std::to_string(c.value));
    // A fresh page per row keeps Actions() down to this row's single PUT. The channel has to be
    // built after it, since the new server may listen on another port.
    Serve(sim::TypicalLapiCamera());
    const auto lapi = Channel(c.model);
    EXPECT_TRUE(Command(*lapi, c.command, c.value));
    EXPECT_EQ(m_page->Actions(), std::vector<std::string>{c.put});
  }
}

// Number 65 succeeds without a request, while 39 and 66 fail. The fourth call uses the valid
// number 62 but a host text holding a slash and a question mark, which must be refused before
// anything is sent. The final count of 0 covers all four calls.
TEST_F(LapiTest, CommandsOutsideTheTableSendNothing) {
  const auto lapi = Channel();
  EXPECT_TRUE(Command(*lapi, 65, 0));
  EXPECT_FALSE(Command(*lapi, 39, 0));
  EXPECT_FALSE(Command(*lapi, 66, 0));
  EXPECT_FALSE(lapi->SendLapiCommand("127.0.0.1/evil?", "admin", "Lapi#Pass1", 62, 0, nullptr, Port()));
  EXPECT_EQ(m_page->Calls().Count(), 0u);
}

TEST_F(LapiTest, SettingsThatWereWrittenReadBack) {
  const auto lapi = Channel();
  int32_t rotation = -1;
  // Command 57 stores ImageRotation 3 and command 60 reads that same number back. Brightness still
  // being 50 shows that the edit left the neighbouring members of the document alone.
  ASSERT_TRUE(Command(*lapi, 57, 0));  // rotate 180
  ASSERT_TRUE(Command(*lapi, 60, 0, &rotation));
  EXPECT_EQ(rotation, 3);
  EXPECT_EQ(m_page->Document(kEnhance)["Brightness"], 50);

  // The order matters here: 51 reads back as 1, 52 as 2 and 50 as 0. Running 50 last, after smart
  // encoding was switched on, proves that it clears the smart setting too; otherwise 61 would go
  // on reporting 2.
  int32_t rate = -1;
  ASSERT_TRUE(Command(*lapi, 51, 0, nullptr));  // variable
  ASSERT_TRUE(Command(*lapi, 61, 0, &rate));
  EXPECT_EQ(rate, 1);
  ASSERT_TRUE(Command(*lapi, 52, 0, nullptr));  // smart encoding
  ASSERT_TRUE(Command(*lapi, 61, 0, &rate));
  EXPECT_EQ(rate, 2);
  ASSERT_TRUE(Command(*lapi, 50, 0, nullptr));  // constant, smart off
  ASSERT_TRUE(Command(*lapi, 61, 0, &rate));
  EXPECT_EQ(rate, 0);

  // On this model the value is used directly as the list index, so 2 enables the third stream.
  ASSERT_TRUE(Command(*lapi, 64, 2));
  EXPECT_EQ(m_page->Document(kStreams)["VideoStreamInfos"][2]["Enabled"], 1);

  int32_t streams = -1;
  ASSERT_TRUE(Command(*lapi, 62, 0, &streams));
  EXPECT_EQ(streams, 3);
  ASSERT_TRUE(Command(*lapi, 46, 0));
}

// The two commands count differently on this model: 50 with value 1 edits index 1, but 64 with
// value 1 enables index 0. Index 2 staying at 0 shows that the enable did not spill over to
// another stream.
TEST_F(LapiTest, DomesOfTheLineEditTheStreamTheyNameAndEnableTheOneBefore) {
  const auto lapi = Channel("KV-DM8320");
  ASSERT_TRUE(Command(*lapi, 50, 1));
  EXPECT_EQ(m_page->Document(kStreams)["VideoStreamInfos"][1]["VideoEncodeInfo"]["BitRateType"], 0);
  ASSERT_TRUE(Command(*lapi, 64, 1));
  EXPECT_EQ(m_page->Document(kStreams)["VideoStreamInfos"][0]["Enabled"], 1);
  EXPECT_EQ(m_page->Document(kStreams)["VideoStreamInfos"][2]["Enabled"], 0);
}

TEST_F(LapiTest, AutoTrackingIsRefusedWhileAnotherSmartFunctionIsOn) {
  const auto lapi = Channel();
  ASSERT_TRUE(Command(*lapi, 47, 0));
  EXPECT_EQ(m_page->Document(kSmart)["EnableIDs"][0], 3);
  // The last call to the path is the one of interest, because the status is read before it is
  // written and a first try may come without a login.
  const auto put = CallsTo(kSmart).back();
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.body, kAutoTrackOnBody);

  // With 3 and 7 both listed as enabled, the command must see the foreign 7 and give up after
  // reading. With 3 alone it would have no other function to object to.
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  settings.documents[kSmart]["EnableIDs"] = Json::Value(Json::arrayValue);
  settings.documents[kSmart]["EnableIDs"].append(3);
  settings.documents[kSmart]["EnableIDs"].append(7);
  Serve(settings);
  EXPECT_FALSE(Command(*Channel(), 47, 0));
  EXPECT_TRUE(Puts().empty());
}

TEST_F(LapiTest, PresetsAreHandedBackCutToTheirFieldsAndKeptWhenTheAnswerIsUnusable) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // A name of 40 characters must come back as its first 31, while the short name "Gate" stays
  // whole.
  settings.documents[kPresets]["PresetInfos"][1]["Name"] = std::string(40, 'n');
  Serve(settings);
  const auto lapi = Channel();
  ASSERT_TRUE(Command(*lapi, 49, 0));
  const auto presets = lapi->TakeReadPresets();
  ASSERT_TRUE(presets.has_value());
  ASSERT_EQ(presets->size(), 2u);
  EXPECT_EQ((*presets)[0].token, "1");
  EXPECT_EQ((*presets)[0].name, "Gate");
  EXPECT_EQ((*presets)[1].token, "7");
  EXPECT_EQ((*presets)[1].name, std::string(31, 'n'));
  EXPECT_FALSE(lapi->TakeReadPresets().has_value());  // handed back once

  // The earlier list has already been taken, so an empty optional here means that the failed read
  // stored nothing, not even an empty list that a caller could mistake for a camera without
  // presets.
  for (const LapiFault fault : {LapiFault::kNotJson, LapiFault::kWrongKind, LapiFault::kRefused}) {
    m_page->SetFault(kPresets, fault);
    EXPECT_FALSE(Command(*lapi, 49, 0));
    EXPECT_FALSE(lapi->TakeReadPresets().has_value());  // the camera object keeps what it has
  }
}

TEST_F(LapiTest, ARefusalANonJsonAnswerAndMembersOfTheWrongKindAreFalseAndChangeNothing) {
  for (const LapiFault fault :
       {LapiFault::kRefused, LapiFault::kNotJson, LapiFault::kWrongKind, LapiFault::kHuge}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Each fault gets its own page, so the check for no PUTs speaks for this fault alone.
    Serve(sim::TypicalLapiCamera());
    m_page->SetFault(kEnhance, fault);
    m_page->SetFault(kStreams, fault);
    const auto lapi = Channel();
    // The value -1 is none of the readers' results, so finding it unchanged proves that a failed
    // read leaves the caller's variable untouched.
    int32_t out = -1;
    EXPECT_FALSE(Command(*lapi, 60, 0, &out));  // a reader
    EXPECT_FALSE(Command(*lapi, 61, 0, &out));
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(Command(*lapi, 55, 0));  // editors
    EXPECT_FALSE(Command(*lapi, 64, 0));
    EXPECT_TRUE(Puts().empty());
  }
}

TEST_F(LapiTest, AnAnswerNestedDeeperThanTheReaderTakesIsAFailedAnswer) {
  Json::Value deep(Json::arrayValue);
  for (int level = 0; level < 2000; ++level) {
    Json::Value outer(Json::arrayValue);
    // Moving the inner array into the new outer one avoids copying the whole nest again on each of
    // the 2000 rounds.
    outer.append(std::move(deep));
    deep = std::move(outer);
  }
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  for (auto& [path, document] : settings.documents) document["Deep"] = deep;
  Serve(settings);
  const auto lapi = Channel();
  int32_t out = -1;
  for (const int32_t command : {49, 55, 60, 61, 63, 64}) {
    SCOPED_TRACE(command);
    // JsonCpp reports nesting beyond its limit by throwing, so the channel has to turn that
    // exception into a plain false. The list mixes readers and editors, and the editors must not
    // write back a document they could not parse.
    EXPECT_NO_THROW(EXPECT_FALSE(Command(*lapi, command, 0, &out)));
  }
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(Puts().empty());
}

TEST_F(LapiTest, VideoModesAreBoundedByTheListThatCame) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // The announced count of two billion does not match the two entries in the list. Trusting it
  // would mean reading or reserving far past the real data, so the result must have size 2.
  settings.documents["/LAPI/V1.0/Channels/0/Media/Video/Capabilities"]["VideoModeNum"] = 2000000000;
  Serve(settings);
  const auto lapi = Channel();
  ASSERT_TRUE(Command(*lapi, 63, 0));
  ASSERT_EQ(lapi->VideoModes().size(), 2u);
  EXPECT_EQ(lapi->VideoModes()[1].width, 1280);
  EXPECT_EQ(lapi->VideoModes()[1].frame_rate, 30);

  // Asked again, the camera's answer replaces the list instead of adding to it.
  ASSERT_TRUE(Command(*lapi, 63, 0));
  EXPECT_EQ(lapi->VideoModes().size(), 2u);
}

TEST_F(LapiTest, ACommandDoesNotWaitForTheVideoModesThatAnotherCallerIsStillAskingFor) {
  // Only the call that carries a login is held, so the unauthenticated first try still gets its
  // answer and the mode request is truly in flight when the rotation starts.
  auto held = std::make_shared<test::HeldPage>(m_page, [](const sim::MakerCall& call) {
    return call.path == "/LAPI/V1.0/Channels/0/Media/Video/Capabilities" && call.HasHeader("Authorization");
  });
  // The camera lists its modes on port 80, whatever port the rest of its LAPI uses.
  sim::MakerServer server(held, {.port = 80});
  if (!server.Start()) GTEST_SKIP() << "port 80 is not free here";
  LapiFacts facts = Facts();
  facts.port = server.Port();
  LapiChannel lapi(facts, m_digestCount);
  auto modes = std::async(std::launch::async, [&] { return lapi.VideoModes().size(); });
  // Waiting until the page holds the request makes sure the rotation is sent during the mode query
  // and not before it.
  const bool asked = held->WaitHeld();
  auto rotation = std::async(std::launch::async, [&] {
    return lapi.SendLapiCommand("127.0.0.1", "admin", "Lapi#Pass1", 55, 0, nullptr, server.Port());
  });
  const auto status = rotation.wait_for(std::chrono::seconds(5));
  // Release comes before any ASSERT. A future from std::async waits for its task when destroyed,
  // so returning early with the page still held could block the test forever.
  held->Release();
  ASSERT_TRUE(asked);
  EXPECT_EQ(status, std::future_status::ready) << "the rotation waited for the modes' answer";
  EXPECT_TRUE(rotation.get());
  EXPECT_EQ(modes.get(), 2u);
}

TEST_F(LapiTest, CommandsFromTwoThreadsEachSendTheirOwnEdit) {
  const auto lapi = Channel();
  bool rotations = true;
  bool rates = true;
  std::thread ptz([&] {
    // Command stands left of && so that it is still sent after an earlier failure. The numbers run
    // from 54 to 59 and wrap; the last round, i = 9, sends 54 + 3 = 57, which leaves rotation 3.
    // The main thread's last is 50 + 1 = 51, which leaves bit rate type 1.
    for (int i = 0; i < 10; ++i) rotations = Command(*lapi, 54 + i % 6, 0) && rotations;
  });
  for (int i = 0; i < 10; ++i) rates = Command(*lapi, 50 + i % 2, 1) && rates;
  // The join must come before rotations is read, because the other thread writes it without a
  // lock.
  ptz.join();
  EXPECT_TRUE(rotations);
  EXPECT_TRUE(rates);
  // Every PUT carried the document of its own path.
  for (const sim::MakerCall& call : m_page->Calls().All()) {
    if (call.method != "PUT") continue;
    // The member name ImageRotation marks a rotation edit. It must appear exactly when the path is
    // the enhance document, so a body mixed up between the threads fails in either direction.
    const bool rotation = call.body.find("ImageRotation") != std::string::npos;
    EXPECT_EQ(rotation, call.path == kEnhance) << call.path;
  }
  EXPECT_EQ(m_page->Document(kEnhance)["ImageRotation"], 3);
  EXPECT_EQ(m_page->Document(kStreams)["VideoStreamInfos"][1]["VideoEncodeInfo"]["BitRateType"], 1);
}

}  // namespace
}  // namespace quorix::makers
