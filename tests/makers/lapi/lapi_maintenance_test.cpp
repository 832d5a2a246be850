// The host's maintenance commands against a simulated LAPI camera: the files on the computer, what the camera
// received, and what came back into the host's records.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "base/log.h"
#include "lapi_fixture.h"
#include "onvif/abort_switch.h"
#include "platform/clock.h"
#include "quorix/extend_records.h"
#include "quorix/lapi_records.h"

namespace quorix::makers {
namespace {

using sim::LapiFault;

// Runs the file transfers and the pass-through of a channel against a simulated camera that
// records whole request bodies. The fixture gives a test its own folder and a clock that counts
// waits without spending time, so polling loops finish at once and their length can be checked
// exactly. A test puts a path or buffers into a host record, calls the channel, then compares the
// files on disk, the calls the page recorded and the fields written back. The abort test alone
// goes back to the real clock.
constexpr const char* kConfiguration = "/LAPI/V1.0/System/Configuration";
constexpr const char* kFileUrl = "/LAPI/V1.0/System/Diagnosis/FileURL";
constexpr const char* kPackStatus = "/LAPI/V1.0/System/Diagnosis/PackStatus";
constexpr const char* kFileStream = "/LAPI/V1.0/System/FileDownload/FileStream";
// CallsTo compares paths as plain text, so the doubled slashes have to stay exactly as the request
// sends them.
constexpr const char* kLogin = "//LAPI//V1.0//System//Security//Login";

// A clock whose sleeps and pauses return at once and are counted.
class CountingClock : public platform::ClockSource {
 public:
  // Time moves only through sleeps: the tick count is the sum of the milliseconds asked for so
  // far.
  uint32_t TickCountMs() override { return m_slept; }
  std::time_t UtcNow() override { return 0; }
  void SleepMs(uint32_t ms) override {
    m_slept += ms;
    ++m_sleeps;
  }
  // Counts as a sleep of the full length, even if the condition already holds, and then asks the
  // condition once. It neither blocks nor releases the lock, so nothing another thread would do
  // under that lock can happen during the wait.
  bool WaitMs(std::condition_variable&, std::unique_lock<std::mutex>&, uint32_t ms,
              const std::function<bool()>& done) override {
    SleepMs(ms);
    return done();
  }
  uint32_t m_slept = 0;
  int m_sleeps = 0;
};

// Binary mode keeps line ends as they are. A missing file reads as empty text instead of raising
// an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Opening truncates an old file, and the temporary stream closes at the end of this statement,
  // so the bytes are on disk before the next line runs.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Adds a folder and a counting clock to the LAPI fixture. The clock is installed for the whole
// process, so it must be set and taken out again around each test.
class LapiMaintenanceTest : public LapiTest {
 protected:
  void SetUp() override {
    // This has to be set before the base SetUp, which calls Serve at once and chooses the server
    // by this flag.
    m_wholeBodies = true;
    LapiTest::SetUp();
    // The test's name in the path keeps tests from sharing a folder, which OnlyTarget depends on.
    m_folder = std::filesystem::temp_directory_path() /
               ("lapi_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
    platform::SetClockForTesting(&m_clock);
  }
  void TearDown() override {
    // The clock goes back first, because m_clock dies with the fixture and the process would
    // otherwise keep a pointer to it.
    platform::SetClockForTesting(nullptr);
    std::filesystem::remove_all(m_folder);
  }
  LapiFileParam Record(const std::filesystem::path& path) const {
    LapiFileParam record{};
    // The path is cut to the field and always terminated, so a very long temporary folder would
    // give a different path, not an overrun.
    std::snprintf(record.path, sizeof record.path, "%s", path.string().c_str());
    return record;
  }
  // Finds leftovers such as a partial download beside the target. An empty folder also passes, so
  // the tests check the target's content separately.
  bool OnlyTarget(const std::filesystem::path& target) const {
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
      if (entry.path() != target) return false;
    }
    return true;
  }

  std::filesystem::path m_folder;
  CountingClock m_clock;
};

// --- Export ---

TEST_F(LapiMaintenanceTest, ExportReplacesTheTargetWithExactlyTheCamerasConfiguration) {
  const auto target = m_folder / "camera.cfg";
  // None of these 10000 old bytes may survive: the later comparison is exact, so a tail left
  // behind the new content would fail it.
  WriteFile(target, std::string(10000, 'x'));
  const LapiFileParam record = Record(target);
  ASSERT_TRUE(Channel()->ExportUniviewConfiguration(&record));
  EXPECT_EQ(ReadFile(target), sim::TypicalLapiCamera().configuration);
  EXPECT_TRUE(OnlyTarget(target));
}

TEST_F(LapiMaintenanceTest, ExportStreamsAConfigurationLargerThanAnyAnswerBufferWhole) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // The content is 17,825,792 equal bytes plus a three-byte ending. The size shows that nothing
  // was lost, and the ending shows that the last piece arrived in its place.
  settings.configuration.assign(17 * 1024 * 1024, '\x5a');
  settings.configuration += "end";
  Serve(settings);
  const auto target = m_folder / "big.cfg";
  const LapiFileParam record = Record(target);
  ASSERT_TRUE(Channel()->ExportUniviewConfiguration(&record));
  EXPECT_EQ(std::filesystem::file_size(target), settings.configuration.size());
  EXPECT_EQ(ReadFile(target).substr(settings.configuration.size() - 3), "end");
}

TEST_F(LapiMaintenanceTest, AFailedExportKeepsTheTargetAndLeavesNoPartialFile) {
  const auto target = m_folder / "camera.cfg";
  // The old content must outlive the failure, so the target may be replaced only once the download
  // has succeeded.
  WriteFile(target, "the previous export");
  m_page->SetFault(kConfiguration, LapiFault::kRefused);
  const LapiFileParam record = Record(target);
  EXPECT_FALSE(Channel()->ExportUniviewConfiguration(&record));
  EXPECT_EQ(ReadFile(target), "the previous export");
  EXPECT_TRUE(OnlyTarget(target));
}

TEST_F(LapiMaintenanceTest, AHostPathThatDoesNotEndInItsFieldSendsNothing) {
  LapiFileParam record{};
  // Fills the field to its last byte with no terminator. Reading it as a C string would run past
  // the record, so all three commands must check the field's length before using it, and before
  // they send anything. A null record is refused in the same way.
  std::memset(record.path, 'a', sizeof record.path);
  const auto lapi = Channel();
  EXPECT_FALSE(lapi->ExportUniviewConfiguration(&record));
  EXPECT_FALSE(lapi->ImportUniviewConfiguration(&record));
  EXPECT_FALSE(lapi->GetUniviewDiagnosisFile(&record));
  EXPECT_FALSE(lapi->ExportUniviewConfiguration(nullptr));
  EXPECT_EQ(m_page->Calls().Count(), 0u);
}

// --- Diagnosis package ---

TEST_F(LapiMaintenanceTest, DiagnosisWaitsForThePackageAndDownloadsIt) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // The package is ready on the eleventh poll, the last one the channel makes. One wait of 1000 ms
  // goes with each poll, which gives 11 sleeps and 11000 ms on the counting clock.
  settings.polls_until_packed = 11;
  Serve(settings);
  const auto target = m_folder / "diagnosis.tgz";
  const LapiFileParam record = Record(target);
  ASSERT_TRUE(Channel()->GetUniviewDiagnosisFile(&record));
  EXPECT_EQ(ReadFile(target), settings.diagnosis);
  EXPECT_EQ(m_page->PackStatusPolls(), 11);
  EXPECT_EQ(m_clock.m_sleeps, 11);
  EXPECT_EQ(m_clock.m_slept, 11000u);
  const auto download = CallsTo(kFileStream);
  ASSERT_FALSE(download.empty());
  // The path that the camera named for its package must be the one asked for in the download.
  EXPECT_EQ(download.back().query, "FilePath=" + settings.diagnosis_path);
}

TEST_F(LapiMaintenanceTest, DiagnosisThatNeverPacksIsFalseAfterElevenPolls) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // Zero makes the page never report the package as ready. The channel must stop after 11 polls,
  // skip the download and create no target file.
  settings.polls_until_packed = 0;
  Serve(settings);
  const auto target = m_folder / "diagnosis.tgz";
  const LapiFileParam record = Record(target);
  EXPECT_FALSE(Channel()->GetUniviewDiagnosisFile(&record));
  EXPECT_EQ(m_page->PackStatusPolls(), 11);
  EXPECT_TRUE(CallsTo(kFileStream).empty());
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(LapiMaintenanceTest, TheConnectionsAbortEndsTheWaitBetweenPackingPollsAtOnce) {
  platform::SetClockForTesting(nullptr);  // the wait is real here: only the abort may end it
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  settings.polls_until_packed = 0;
  Serve(settings);
  // Declared before the channel and the future, so it is destroyed after both and the pointer in
  // the facts stays valid while the task runs.
  onvif::AbortSwitch abort;
  LapiFacts facts = Facts();
  facts.abort = &abort;
  LapiChannel lapi(facts, m_digestCount);
  const LapiFileParam record = Record(m_folder / "diagnosis.tgz");
  auto diagnosis = std::async(std::launch::async, [&] { return lapi.GetUniviewDiagnosisFile(&record); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits until the camera has seen the first diagnosis request, the task has ended or ten seconds
  // are over. The 5 ms wait on the future doubles as the pause between checks.
  while (CallsTo(kFileUrl).empty() && std::chrono::steady_clock::now() < deadline &&
         diagnosis.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
  }
  // Taken before the abort, so the measured time includes the call itself.
  const auto aborted = std::chrono::steady_clock::now();
  abort.Abort();
  ASSERT_EQ(diagnosis.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_FALSE(diagnosis.get());
  EXPECT_LT(std::chrono::steady_clock::now() - aborted, std::chrono::seconds(1));
  // The abort may land before or after the first status request, so both 0 and 1 polls are right.
  EXPECT_LE(m_page->PackStatusPolls(), 1);
  EXPECT_TRUE(CallsTo(kFileStream).empty());
}

TEST_F(LapiMaintenanceTest, DiagnosisWithoutAFilePathOrWithAnUnusableAnswerStopsAfterOneRequest) {
  for (const LapiFault fault : {LapiFault::kNotJson, LapiFault::kWrongKind, LapiFault::kRefused}) {
    Serve(sim::TypicalLapiCamera());
    m_page->SetFault(kFileUrl, fault);
    const LapiFileParam record = Record(m_folder / "diagnosis.tgz");
    EXPECT_FALSE(Channel()->GetUniviewDiagnosisFile(&record));
    // Without a usable answer there is no file path to poll for. The clock is shared by the three
    // rounds, so its count of zero holds for all of them together.
    EXPECT_EQ(m_page->PackStatusPolls(), 0);
    EXPECT_EQ(m_clock.m_sleeps, 0);
  }
}

TEST_F(LapiMaintenanceTest, ACameraFilePathCannotAddToTheQuery) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  // The space, & and # must be escaped, as in the expected %20, %26 and %23. Left as it is, the &
  // would start a second parameter and the # would cut the query off. The slashes and the = stay
  // unescaped.
  settings.diagnosis_path = "/tmp/a b&Other=1#x";
  Serve(settings);
  const LapiFileParam record = Record(m_folder / "diagnosis.tgz");
  EXPECT_FALSE(Channel()->GetUniviewDiagnosisFile(&record));  // the page knows no such encoded path
  const auto polls = CallsTo(kPackStatus);
  ASSERT_FALSE(polls.empty());
  EXPECT_EQ(polls[0].query, "FilePath=/tmp/a%20b%26Other=1%23x");
}

// --- Import ---

TEST_F(LapiMaintenanceTest, ImportUploadsTheFileOnceAsConfigTgzWithItsLengthAnnounced) {
  const auto source = m_folder / "saved settings.bin";
  std::string bytes;
  // The pattern repeats every 251 bytes, which does not line up with power-of-two blocks, so a
  // dropped or repeated block shows. It also contains zero, CR and LF, which a text-based upload
  // would damage.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i % 251));
  WriteFile(source, bytes);
  const LapiFileParam record = Record(source);
  ASSERT_TRUE(Channel()->ImportUniviewConfiguration(&record));

  const auto imported = m_page->ImportedConfiguration();
  ASSERT_TRUE(imported.has_value());
  // The uploaded name is fixed and does not follow the source, which is called "saved
  // settings.bin" here.
  EXPECT_EQ(imported->file_name, "config.tgz");
  EXPECT_EQ(imported->bytes, bytes);
  const auto posts = CallsTo(kConfiguration);
  ASSERT_EQ(posts.size(), 2u);  // the probe and one upload
  // The probe announces an empty body, so the file travels only once, with the login already
  // attached. The upload then announces 70000 + 212 = 70212 bytes, the 212 being the form's
  // framing around the file.
  EXPECT_EQ(posts[0].Header("Content-Length"), "0");
  EXPECT_EQ(posts[1].Header("Content-Length"), std::to_string(bytes.size() + 212));
  EXPECT_EQ(posts[1].Header("Accept-Language"), "zh-CN");
  EXPECT_EQ(posts[1].Header("Content-Type"),
            "multipart/form-data;boundary=-----------------------------7d86d16250370");
  EXPECT_EQ(sim::DigestField(posts[1].Header("Authorization"), "uri"), kConfiguration);
  EXPECT_TRUE(OnlyTarget(source));
}

TEST_F(LapiMaintenanceTest, ImportIsFalseWhenTheCameraRefusesItOrTheFileIsMissing) {
  const auto source = m_folder / "config.tgz";
  WriteFile(source, "settings");
  m_page->SetFault(kConfiguration, LapiFault::kRefused);
  const LapiFileParam record = Record(source);
  EXPECT_FALSE(Channel()->ImportUniviewConfiguration(&record));

  std::vector<std::string> lines;
  // The watcher writes into a local vector, so it is removed again before that vector goes out of
  // scope.
  SetLogWatcher([&](std::string_view line) { lines.emplace_back(line); });
  // The refused import above has already made calls, so the missing file is measured against this
  // count and not against zero.
  const std::size_t calls = m_page->Calls().Count();
  const LapiFileParam missing = Record(m_folder / "missing.tgz");
  EXPECT_FALSE(Channel()->ImportUniviewConfiguration(&missing));
  SetLogWatcher(nullptr);
  EXPECT_EQ(m_page->Calls().Count(), calls);
  EXPECT_EQ(lines, std::vector<std::string>{"Unable to open the file."});
}

// --- Pass-through ---

TEST_F(LapiMaintenanceTest, PassThroughGetsTheHostsRequestIntoItsBuffer) {
  char answer[4096] = {};
  LapiPassThroughParam record{};
  std::snprintf(record.url, sizeof record.url, "%s", Url("/LAPI/V1.0/System/DeviceInfo").c_str());
  std::snprintf(record.user, sizeof record.user, "admin");
  std::snprintf(record.password, sizeof record.password, "Lapi#Pass1");
  record.answer = answer;
  record.answer_size = sizeof answer;
  ASSERT_TRUE(Channel()->LapiPassThrough(&record));
  EXPECT_EQ(record.result, 1);
  // The reported length leaves out the terminator: it equals strlen of the buffer.
  EXPECT_EQ(record.answer_length, std::strlen(answer));
  EXPECT_NE(std::string(answer).find(R"("DeviceModel":"KV-DM8320")"), std::string::npos);
  EXPECT_EQ(CallsTo("/LAPI/V1.0/System/DeviceInfo").size(), 2u);  // one 401, one retry
}

TEST_F(LapiMaintenanceTest, PassThroughUploadsTheHostsDataWithTheLoginsChallenge) {
  // With Digest on, the upload must carry a login built from the challenge; with a login that is
  // answered 200 there is no challenge, so it must go out without the header.
  for (const bool digest : {true, false}) {
    SCOPED_TRACE(digest ? "Digest" : "a login answered 200");
    sim::LapiPageSettings settings = sim::TypicalLapiCamera();
    settings.digest = digest;
    Serve(settings);
    char answer[256] = {};
    // The line break and the leading dashes look like form framing, yet the 27 bytes must arrive
    // unchanged.
    const std::string data = "customize\r\n--not a boundary";
    LapiPassThroughParam record{};
    record.kind = kLapiPassThroughUpload;
    std::snprintf(record.url, sizeof record.url, "%s", Url(settings.customize_path).c_str());
    std::snprintf(record.user, sizeof record.user, "admin");
    std::snprintf(record.password, sizeof record.password, "Lapi#Pass1");
    record.answer = answer;
    record.answer_size = sizeof answer;
    // Starts at a value the call must overwrite: the 0 checked below can only come from the call
    // itself.
    record.answer_length = 77;
    // The record only points at the data, so the string has to live until the call returns.
    record.data = data.data();
    record.data_length = static_cast<uint32_t>(data.size());
    ASSERT_TRUE(Channel()->LapiPassThrough(&record));
    EXPECT_EQ(record.result, 1);
    EXPECT_EQ(record.answer_length, 0u);
    const auto file = m_page->CustomizeFile();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->bytes, data);
    const auto logins = CallsTo(kLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].method, "PUT");
    const auto upload = CallsTo(settings.customize_path);
    // One upload is enough because the login request already fetched the challenge. Its body is 27
    // + 206 = 233 bytes.
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].HasHeader("Authorization"), digest);
    EXPECT_EQ(upload[0].body.size(), data.size() + 206);
  }
}

TEST_F(LapiMaintenanceTest, PassThroughOfABrokenRecordWritesNothingAndSendsNothing) {
  char answer[16] = {};
  LapiPassThroughParam record{};
  std::memset(record.url, 'h', sizeof record.url);
  record.answer = answer;
  record.answer_size = sizeof answer;
  // A marker value: it must still be 5 after both refusals, which shows that a record that fails
  // the checks is not written to.
  record.result = 5;
  EXPECT_FALSE(Channel()->LapiPassThrough(&record));
  std::snprintf(record.url, sizeof record.url, "%s", Url("/LAPI/V1.0/System/DeviceInfo").c_str());
  record.answer = nullptr;
  EXPECT_FALSE(Channel()->LapiPassThrough(&record));
  EXPECT_EQ(record.result, 5);
  EXPECT_EQ(m_page->Calls().Count(), 0u);

  // Now the record is well formed and the request does go out, so the camera's refusal is reported
  // as result 0 in place of the marker.
  record.answer = answer;
  record.user[0] = '\0';  // refused by the camera
  EXPECT_FALSE(Channel()->LapiPassThrough(&record));
  EXPECT_EQ(record.result, 0);
}

}  // namespace
}  // namespace quorix::makers
