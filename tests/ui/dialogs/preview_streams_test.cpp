// The profile selection dialog after its log-in: which profiles the two lists select, one stream or two by
// the host's request, each stream's encoder summary, the results the caller reads, the "..." buttons, and the
// snapshot kept as preview.jpg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "simulator/makers/maker_page.h"
#include "ui/dialogs/preview_fixture.h"
#include "ui/dialogs/snapshot.h"

namespace quorix {
namespace {

using test::MemoryWindow;
using test::PreviewRun;
using test::SimCamera;
using ui::dialogs::PreviewDLG;

// Clicks control 1 as soon as the run hands over the window, so what the dialog returns is what it
// chose by itself from the record and the camera.
void PressOk(MemoryWindow& window, platform::DialogHandler& dialog) { test::Click(window, dialog, 1); }

// Two video sources with two profiles each give a list of four. Channel 2 is source index 1, so
// its profiles start at item 1 * 2 = 2 and the streams take items 2 and 3. Channel 3 is index 2,
// past the last source, and both streams fall back to item 0.
TEST(StreamChoice, TheChannelsSourcePicksItsProfilesAndAnUnknownChannelTheFirst) {
  sim::CameraSettings settings;
  settings.video_sources = 2;
  SimCamera camera(settings);
  for (const int channel : {2, 3}) {
    auto record = camera.Record();
    record.channel = channel;
    // A new collector for each channel, set up before the run, keeps one channel's error line from
    // counting for the other.
    test::LogLines log;
    PreviewRun run(record, PressOk);
    ASSERT_EQ(run.Run(), PreviewDLG::kEndOk);
    const auto& items = run.Window().controls[1016].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(run.dialog.Stream1Text(), channel == 2 ? items[2] : items[0]);
    EXPECT_EQ(run.dialog.Stream2Text(), channel == 2 ? items[3] : items[0]);
    // The logged index counts from zero: channel 3 is reported as 2, which is not below the total
    // of 2. Channel 2 must not log the line at all.
    EXPECT_EQ(log.Has("<ONVIF_UI> Exceed CamCount Error!! CamIndex(2) TotalCout(2)"), channel == 3);
  }
}

TEST(StreamChoice, GivenNamesAreSelectedAndAnUnknownOneKeepsTheFirst) {
  SimCamera camera;
  PreviewRun run(camera.Record(), PressOk);
  // The names go in before Run, because the selection is made while the dialog starts.
  run.dialog.SetStreamTexts("no such profile", "x");
  run.Run();
  EXPECT_EQ(run.dialog.Stream1Text(), run.Window().controls[1016].items[0]);
}

// One row of the layout table: the request goes into the record's stream_type, radio 0 means one
// stream and 1 means two, and the last two flags tell whether the user may still change that
// choice.
struct LayoutCase {
  int request;
  bool close_second;  // the media2 camera's second encoder is "CLOSE"
  int radio;
  bool single_enabled, dual_enabled;
};

TEST(StreamChoice, TheHostsRequestAndAClosedSecondStreamDecideTheLayout) {
  // Request 0 leaves the choice open and starts with two streams, but a closed second encoder
  // forces one stream and locks both buttons. Requests 1 and 2 lock the layout to one or two
  // streams. The unlisted value 7 gives one stream with only the single button enabled.
  const LayoutCase cases[] = {
      {0, false, 1, true, true},  {0, true, 0, false, false}, {1, false, 0, false, false},
      {2, true, 1, false, false}, {7, false, 0, true, false},
  };
  for (const LayoutCase& c : cases) {
    sim::CameraSettings settings;
    settings.profiles_per_source = 4;
    SimCamera camera(settings);
    // The encoder is changed before the run, since the dialog reads the profiles during its
    // log-in.
    if (c.close_second)
      camera.sim->WithState([](auto& state) { state.profiles[1].encoder.encoding = "CLOSE"; });
    auto record = camera.Record();
    record.stream_type = c.request;
    PreviewRun run(record, PressOk);
    ASSERT_EQ(run.Run(), PreviewDLG::kEndOk);
    auto& controls = run.Window().controls;
    EXPECT_EQ(run.dialog.StreamRadio(), c.radio) << c.request;
    EXPECT_EQ(run.dialog.StreamMode(), c.radio == 1 ? 2 : 1) << c.request;
    EXPECT_EQ(controls[1040].enabled, c.single_enabled) << c.request;
    EXPECT_EQ(controls[1041].enabled, c.dual_enabled) << c.request;
    // The second stream's controls follow the chosen layout and not the radio buttons' enabled
    // state: with request 2 both buttons are locked, yet these stay enabled.
    EXPECT_EQ(controls[1017].enabled, c.radio == 1) << c.request;
    EXPECT_EQ(controls[1048].enabled, c.radio == 1) << c.request;
    EXPECT_EQ(controls[1024].enabled, c.radio == 1) << c.request;
  }
}

TEST(StreamChoice, SummariesShowEachServicesFormsAndTheMakersH265) {
  for (const auto media : {sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2}) {
    sim::CameraSettings settings;
    settings.media = media;
    settings.manufacturer = "Kestravon_2";
    settings.plus_service = true;
    SimCamera camera(settings);
    camera.sim->WithState([](auto& state) {
      auto& encoder = state.profiles[0].encoder;
      encoder.encoding = "H264";
      encoder.width = 1920;
      encoder.height = 1080;
      encoder.quality = 4;
      encoder.frame_rate = 25;
      encoder.gov_length = 50;
      // The standard answer says H264 and the plus answer H265, so the text shown tells which of
      // the two was used. Only the media service camera is expected to show the plus answer.
      encoder.plus.encoding = "H265";
      state.profiles[1].has_encoder = false;
    });
    PreviewRun run(camera.Record(), PressOk);
    ASSERT_EQ(run.Run(), PreviewDLG::kEndOk);
    auto& controls = run.Window().controls;
    const bool media2 = media == sim::MediaKind::kMedia2;
    EXPECT_EQ(controls[1043].text, media2 ? "H264" : "H265");
    EXPECT_EQ(controls[1044].text, "1920 x 1080");
    EXPECT_EQ(controls[1045].text, "4.0");
    // The same rate of 25 is written with a decimal through media2 and as a whole number through
    // media, while the quality of 4 reads 4.0 through both.
    EXPECT_EQ(controls[1046].text, media2 ? "25.0" : "25");
    EXPECT_EQ(controls[1047].text, "50");
    // Media2 shows a second profile without an encoder as a stream it does not send: one stream only.
    for (int id = 1048; id <= 1051; ++id) EXPECT_EQ(controls[id].text, media2 ? "null" : "n/a") << id;
  }
}

TEST(StreamChoice, CancelKeepsThePickedNameAndOkReadsTheListsAndTheKeyFrameBox) {
  for (const int button : {1, 2}) {
    SimCamera camera;
    auto record = camera.Record();
    // The script never touches the key frame box, so a true KeyFrame() after OK can only come from
    // this value. After Cancel the box is not read and KeyFrame() stays false.
    record.auto_key_frame = 1;
    PreviewRun run(record, [button](MemoryWindow& window, platform::DialogHandler& dialog) {
      test::Pick(window, dialog, 1016, 1);
      test::Click(window, dialog, button);
    });
    EXPECT_EQ(run.Run(), button);
    const auto& items = run.Window().controls[1016].items;
    EXPECT_EQ(run.dialog.Stream1Text(), items[1]);
    EXPECT_EQ(run.dialog.KeyFrame(), button == 1);
  }
}

TEST(StreamChoice, TheRadioButtonsSwitchTheStreamMode) {
  SimCamera camera;
  PreviewRun run(camera.Record(), [](MemoryWindow& window, platform::DialogHandler& dialog) {
    // test::Click only notifies the handler and does not move the check mark, so the script sets
    // both radio buttons itself before the click.
    window.SetChecked(1041, false);
    window.SetChecked(1040, true);
    test::Click(window, dialog, 1040);
    // Checked inside the script, while the dialog is still open, to show that the click itself
    // disables the second stream's controls and not the closing with OK.
    EXPECT_FALSE(window.controls[1017].enabled);
    EXPECT_FALSE(window.controls[1052].enabled);
    test::Click(window, dialog, 1);
  });
  run.Run();
  EXPECT_EQ(run.dialog.StreamMode(), 1);
  EXPECT_EQ(run.dialog.StreamRadio(), 0);
}

TEST(StreamChoice, TheEncoderButtonOpensThePickedProfilesEncoderOrSaysItHasNone) {
  SimCamera camera;
  camera.sim->WithState([](auto& state) { state.profiles[1].has_encoder = false; });
  // Filled through a reference captured by the child callback, so it is declared before the run
  // that calls it.
  std::vector<std::size_t> opened;
  ui::dialogs::ChildDialogs children;
  children.encoder = [&](ui::dialogs::DialogCamera&, camera::MediaService, std::size_t position) {
    opened.push_back(position);
    return 1;
  };
  PreviewRun run(
      camera.Record(),
      [](MemoryWindow& window, platform::DialogHandler& dialog) {
        test::Click(window, dialog, 1023);
        test::Click(window, dialog, 1024);
        test::Click(window, dialog, 1);
      },
      children);
  run.Run();
  // Only the first button reaches the child dialog, with position 0. The second profile has no
  // encoder, so its button ends in the message instead.
  EXPECT_EQ(opened, std::vector<std::size_t>{0});
  ASSERT_EQ(run.Window().messages.size(), 1u);
  EXPECT_EQ(run.Window().messages[0].text, "This Profile does not contain video encoder configuration.");
}

// --- Snapshot.

constexpr char kJpeg[] = "\xFF\xD8\xFF\xE0picture";

// Serves the picture behind a Basic log-in. Other paths get nullopt, which leaves them to the rest
// of the simulator, so the dialog's ordinary log-in still works with this page added.
struct SnapshotPage : sim::MakerPage {
  std::optional<sim::MakerReply> Answer(const sim::MakerCall& call) override {
    if (call.path.rfind("/onvif/snapshot/", 0) != 0) return std::nullopt;
    // Counted before the log-in is checked, so a request answered with 401 counts too.
    ++calls;
    if (!sim::BasicLoginIs(call, test::kUser, test::kPassword))
      return sim::MakerReply{.status = 401,
                             .body = {},
                             .content_type = "text/plain",
                             .headers = {{"WWW-Authenticate", "Basic realm=\"cam\""}}};
    return sim::MakerReply{.status = 200, .body = body, .content_type = "image/jpeg", .headers = {}};
  }
  // The length leaves out the literal's closing zero: 4 marker bytes and 7 letters make 11 bytes.
  std::string body = std::string(kJpeg, sizeof kJpeg - 1);
  int calls = 0;
};

// Points TMPDIR at a folder of its own for as long as it lives, so it must exist before the dialog
// looks up the temporary folder. The process id keeps parallel test processes apart, but two
// objects alive in one process would share the folder, and the first to go would delete it.
struct TempFolder {
  TempFolder() : path(std::filesystem::temp_directory_path() / ("preview-test-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TempFolder() {
    unsetenv("TMPDIR");
    std::filesystem::remove_all(path);
  }
  // A missing file reads as an empty string.
  std::string Read(const char* name) const {
    std::ifstream file(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::filesystem::path path;
};

TEST(Snapshot, IsFetchedWithTheLoginAndReplacesAStaleFileOrPlantedLink) {
  TempFolder folder;
  { std::ofstream(folder.path / "victim") << "keep me"; }
  // The link stands where the picture will be written. A writer that followed it would overwrite
  // victim, which is why that file's text is compared afterwards.
  std::filesystem::create_symlink(folder.path / "victim", folder.path / ui::dialogs::kSnapshotFileName);
  SimCamera camera;
  auto page = std::make_shared<SnapshotPage>();
  camera.sim->AddMakerPage(page);
  PreviewRun run(camera.Record(), PressOk);
  ASSERT_EQ(run.Run(), PreviewDLG::kEndOk);
  EXPECT_EQ(page->calls, 2);  // the challenge, then the answer with the login
  EXPECT_FALSE(run.Window().controls[1053].picture.empty());
  EXPECT_EQ(folder.Read(ui::dialogs::kSnapshotFileName), page->body);
  EXPECT_FALSE(std::filesystem::is_symlink(folder.path / ui::dialogs::kSnapshotFileName));
  EXPECT_EQ(folder.Read("victim"), "keep me");
  // Exactly the victim and the picture remain; a leftover working file would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 2);
}

TEST(Snapshot, AnOversizedOrRefusedOrNonPictureAnswerShowsNothingAndWritesNothing) {
  TempFolder folder;
  SimCamera camera;
  auto page = std::make_shared<SnapshotPage>();
  camera.sim->AddMakerPage(page);
  const std::string address = camera.sim->ServiceUrl("media").substr(0, 7) + "admin:" + test::kPassword +
                              "@" + camera.sim->ServiceUrl("media").substr(7) + "/../snapshot/1?pwd=secret";
  struct Case {
    std::string body;
    const char* password;
    std::size_t bound;
  };
  // Each row fails for one reason: 11 + 64 = 75 bytes against a bound of 32, a refused password
  // with a good picture, and a good log-in with a body that is no JPEG.
  const Case cases[] = {
      {std::string(kJpeg) + std::string(64, 'x'), test::kPassword, 32},
      {kJpeg, "wrong", ui::dialogs::SnapshotFetch{}.max_bytes},
      {"not a picture", test::kPassword, ui::dialogs::SnapshotFetch{}.max_bytes},
  };
  for (const Case& c : cases) {
    page->body = c.body;
    test::LogLines log;
    MemoryWindow window;
    const ui::dialogs::SnapshotFetch fetch{.address = address,
                                           .user = test::kUser,
                                           .password = c.password,
                                           .folder = folder.path.string(),
                                           .max_bytes = c.bound};
    // The fetch is called directly, without the dialog, so that each row can set its own password
    // and size bound.
    EXPECT_FALSE(ui::dialogs::SendQLMHttpRequest(fetch, window, 1053));
    EXPECT_TRUE(window.controls[1053].picture.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
    // This holds for the wrong password row too, since the address contains the right one in every
    // row.
    EXPECT_FALSE(log.Has(test::kPassword));
    EXPECT_FALSE(log.Has("secret"));
  }
}

}  // namespace
}  // namespace quorix
