// A camera that replays a folder of recorded answers sends each file as it stands.
#include <fstream>
#include <iterator>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(QUORIX_TEST_DATA) / "simulator" / "replay";
// The time that the folder's GetSystemDateAndTime answer tells.
constexpr char kRecordedTime[] = "2019-03-04T05:06:07Z";

// Binary mode keeps line ends as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened gives an empty text.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ReplayTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraSettings settings = DefaultSettings();
    settings.replay_folder = kFolder;
    StartCamera(settings);
  }
  // Signs the login with the recorded time as its creation time, which the replaying camera takes
  // as fresh. A login made by Ask() is stale to it, as the clock test shows.
  HttpReply AskOnRecordedClock(const std::string& path, const std::string& element) {
    return Post(camera->Port(), path, Envelope(element, SecurityHeader({kUser, kPassword, kRecordedTime})));
  }
};

TEST_F(ReplayTest, SendsTheRecordedAnswerByteForByteWhateverThePath) {
  const HttpReply capabilities = AskOnRecordedClock(
      "/onvif/device_service", Element("GetCapabilities", kDeviceNs, "<Category>All</Category>"));
  EXPECT_EQ(capabilities.status, 200);
  EXPECT_EQ(capabilities.body, FileText(kFolder / "device" / "GetCapabilities.xml"));
  EXPECT_NE(capabilities.body.find("http://127.0.0.99/onvif/services"), std::string::npos);
  // The recorded camera served everything on one path; the folder is chosen by the request's namespace.
  const HttpReply profiles = AskOnRecordedClock("/onvif/services", Element("GetProfiles", kMediaNs));
  EXPECT_EQ(profiles.body, FileText(kFolder / "media" / "GetProfiles.xml"));
  // The request is recorded under the service that its namespace names, although its path names
  // none.
  EXPECT_EQ(camera->Requests().back().service, "media");
}

TEST_F(ReplayTest, OperationWithoutARecordingAnswersAFault) {
  const HttpReply reply = AskOnRecordedClock("/onvif/services", Element("GetVideoSources", kMediaNs));
  // The login is fresh, so the fault is about the recording: without a file for this operation the
  // camera does not make up an answer of its own.
  EXPECT_EQ(reply.status, 500);
  EXPECT_NE(reply.body.find("ter:ActionNotSupported"), std::string::npos);
}

TEST_F(ReplayTest, ClockStartsAtTheRecordedTimeSoThatItsTokensAreFresh) {
  EXPECT_EQ(FileText(kFolder / "device" / "GetSystemDateAndTime.xml"),
            Ask("/onvif/device_service", Element("GetSystemDateAndTime", kDeviceNs), false).body);
  EXPECT_EQ(AskOnRecordedClock("/onvif/media", Element("GetProfiles", kMediaNs)).status, 200);
  // This login carries the present time, years away from the recorded clock, so the same request
  // that just got 200 is refused for its token.
  const HttpReply now = Ask("/onvif/media", Element("GetProfiles", kMediaNs));
  EXPECT_EQ(now.status, 400);
  EXPECT_EQ(camera->Requests().back().verdict, TokenVerdict::kStale);
}

}  // namespace
}  // namespace quorix::sim::testing
