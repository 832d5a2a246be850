// The camera lets a request in only with a fresh UsernameToken of one of its users, fresh by its own clock.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Both times are offsets from real UTC, so the age the camera sees is camera_clock minus created.
// With the camera at +2 h and a token made at 0 it sees two hours and refuses; with both at -3 h
// it sees zero and accepts.
struct TokenCase {
  const char* name;
  seconds camera_clock;  // the camera's clock against the real UTC
  seconds created;       // the token's creation time against the real UTC
  const char* user;
  const char* password;
  const char* password_type;
  bool accepted;
  // Kept apart from accepted because the replies to refused tokens are checked alike; only the
  // verdict the camera records tells one reason from another.
  TokenVerdict verdict;
};

// Each refused row differs from "good" in one value, so its verdict has one possible cause. A
// token 290 s old passes and one 400 s ahead fails, which brackets the default window without
// pinning its exact length.
const TokenCase kTokenCases[] = {
    {"good", seconds(0), seconds(0), kUser, kPassword, "PasswordDigest", true, TokenVerdict::kAccepted},
    {"wrong_password", seconds(0), seconds(0), kUser, "guess", "PasswordDigest", false,
     TokenVerdict::kWrongDigest},
    {"unknown_user", seconds(0), seconds(0), "mallory", kPassword, "PasswordDigest", false,
     TokenVerdict::kUnknownUser},
    {"plain_password", seconds(0), seconds(0), kUser, kPassword, "PasswordText", false,
     TokenVerdict::kNotDigest},
    {"stale_by_camera_clock", hours(2), seconds(0), kUser, kPassword, "PasswordDigest", false,
     TokenVerdict::kStale},
    {"created_on_camera_clock", hours(-3), hours(-3), kUser, kPassword, "PasswordDigest", true,
     TokenVerdict::kAccepted},
    {"within_window", seconds(0), seconds(-290), kUser, kPassword, "PasswordDigest", true,
     TokenVerdict::kAccepted},
    {"from_the_future", seconds(0), seconds(400), kUser, kPassword, "PasswordDigest", false,
     TokenVerdict::kStale},
};

class TokenCheck : public CameraTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenCheck, DecidesOnTheDigestAndTheAgeByTheCameraClock) {
  const TokenCase& c = GetParam();
  StartCamera();
  // The clock must be moved before the request goes out, since the age is judged when the token
  // arrives.
  camera->SetClockOffset(c.camera_clock);
  const std::string header = SecurityHeader({c.user, c.password, CreatedAt(c.created), c.password_type});
  const HttpReply reply = Post(camera->Port(), "/onvif/device_service",
                               Envelope(Element("GetDeviceInformation", kDeviceNs), header));

  const auto requests = camera->Requests();
  // A fatal check, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].verdict, c.verdict) << VerdictName(requests[0].verdict);
  EXPECT_EQ(requests[0].authenticated, c.accepted);
  if (c.accepted) {
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(Find(reply.body, "Model"), "SC-1000");
  } else {
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(Find(reply.body, "Value"), "SOAP-ENV:Sender");
    EXPECT_EQ(CountOf(reply.body, "Subcode"), 1u);
    // The same subcode and text are expected for a wrong password, an unknown user and a stale
    // token, so a client can't learn from the fault which of them it was.
    EXPECT_NE(reply.body.find("ter:NotAuthorized"), std::string::npos);
    EXPECT_NE(Find(reply.body, "Text").find("Sender not Authorized"), std::string::npos);
  }
}

// The case name becomes the test's suffix, so it has to be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tokens, TokenCheck, ::testing::ValuesIn(kTokenCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CameraTest, ClockQueryNeedsNoTokenButOtherOperationsDo) {
  CameraSettings settings = DefaultSettings();
  // The clock query isn't in this list and still has to succeed without a token, so it is open
  // whatever the setting says.
  settings.open_operations = {"GetScopes"};
  StartCamera(settings);
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetSystemDateAndTime", kDeviceNs), false).status, 200);
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetScopes", kDeviceNs), false).status, 200);
  HttpReply refused = Ask("/onvif/device_service", Element("GetHostname", kDeviceNs), false);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(Find(refused.body, "Text"), "Sender not Authorized");
  // The last recorded request is the GetHostname one, the only one of the three that was refused.
  EXPECT_EQ(camera->Requests().back().verdict, TokenVerdict::kMissing);
}

TEST_F(CameraTest, TokenWindowIsASetting) {
  StartCamera();
  camera->SetTokenWindow(seconds(10));
  const std::string old = SecurityHeader({kUser, kPassword, CreatedAt(seconds(-60))});
  // One body is posted twice, so the token is identical both times. At about 60 s old it fails a
  // 10 s window and passes a 120 s one, and only the setting can explain the difference.
  const auto body = Envelope(Element("GetHostname", kDeviceNs), old);
  EXPECT_EQ(Post(camera->Port(), "/onvif/device_service", body).status, 400);
  camera->SetTokenWindow(seconds(120));
  EXPECT_EQ(Post(camera->Port(), "/onvif/device_service", body).status, 200);
}

TEST_F(CameraTest, FirstLoginCameraRefusesEvenAGoodTokenButTellsItsTime) {
  CameraSettings settings = DefaultSettings();
  // Here the mode is part of the settings before the start; the HTTP 401 test below switches it on
  // a running camera instead.
  settings.auth = AuthMode::kFirstLogin;
  StartCamera(settings);
  HttpReply refused = Ask("/onvif/device_service", Element("GetDeviceInformation", kDeviceNs));
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(Find(refused.body, "Text").find("FirstLogin"), std::string::npos);
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetSystemDateAndTime", kDeviceNs), false).status, 200);
}

TEST_F(CameraTest, Http401CameraAnswersWithAChallengeOnly) {
  StartCamera();
  camera->SetAuthMode(AuthMode::kHttp401);
  HttpReply refused = Ask("/onvif/device_service", Element("GetDeviceInformation", kDeviceNs));
  EXPECT_EQ(refused.status, 401);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(refused.headers["www-authenticate"].rfind("Digest realm=", 0), 0u);
  // The refusal happens at the HTTP level, so no SOAP fault may come along in the body.
  EXPECT_EQ(refused.body.find("Envelope"), std::string::npos);
}

TEST_F(CameraTest, Soap11RequestGetsASoap11Answer) {
  StartCamera();
  const std::string header = SecurityHeader({kUser, kPassword});
  HttpReply reply =
      Post(camera->Port(), "/onvif/device_service",
           Envelope(Element("GetHostname", kDeviceNs), header, false), "text/xml; charset=utf-8");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.headers["content-type"].rfind("text/xml", 0), 0u);
  EXPECT_NE(reply.body.find("http://schemas.xmlsoap.org/soap/envelope/"), std::string::npos);
  EXPECT_EQ(Find(reply.body, "Name"), "sim-camera");
  HttpReply refused = Post(camera->Port(), "/onvif/device_service",
                           Envelope(Element("GetHostname", kDeviceNs), "", false), "text/xml; charset=utf-8");
  // SOAP 1.1 carries the fault's reason in faultstring, where the SOAP 1.2 answers above have it
  // in Text.
  EXPECT_EQ(Find(refused.body, "faultstring"), "Sender not Authorized");
}

}  // namespace
}  // namespace quorix::sim::testing
