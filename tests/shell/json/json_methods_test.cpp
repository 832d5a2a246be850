// A JSON client driving a simulated camera through CreateOnvifPtr's WebInterface: the login, every method
// with its id, what reached the camera for the setting methods, and a client that misbehaves.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/exports.h"
#include "quorix/web.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using namespace std::chrono_literals;

constexpr char kUser[] = "admin";
// A reference, not a copy, so the login text and the simulated camera's user list always use the
// same password.
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr auto kBound = 20s;  // generous: only a hang reaches it

// One callback as it arrived. Faults come with id 0, so "no answer at all" needs a different
// value; Ask uses -1 for it.
struct Answer {
  std::string text;
  int32_t id = 0;
};

// Collects the answers in order of arrival. The callback may run on another thread than the test,
// so every access to the list takes the lock.
class Client final : public WebInterfaceCallBack {
 public:
  // Copies the text by its given length before returning, so nothing here depends on the caller's
  // buffer afterwards or on a terminator.
  void QUORIX_THISCALL OnResponse(const char* text, int32_t length, int32_t id) override {
    const std::lock_guard lock(m_lock);
    m_answers.push_back({std::string(text, static_cast<std::size_t>(length)), id});
    m_arrived.notify_all();
  }
  // Returns a copy of all answers since the client was made, not just the new ones. When the time
  // runs out it returns what there is, so callers must check the size before they index. A count
  // of 0 is met at once and gives a snapshot without waiting.
  std::vector<Answer> Wait(std::size_t count) {
    std::unique_lock lock(m_lock);
    m_arrived.wait_for(lock, kBound, [&] { return m_answers.size() >= count; });
    return m_answers;
  }
  std::size_t Count() {
    const std::lock_guard lock(m_lock);
    return m_answers.size();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_arrived;
  std::vector<Answer> m_answers;
};

// The password goes into the JSON unescaped, so one with a quote or a backslash would break the
// request.
std::string Login(int port, const std::string& password = kPassword) {
  return R"({"method":"InitONVIF","username":"admin","password":")" + password +
         R"(","ip":"127.0.0.1","port":)" + std::to_string(port) + "}";
}

// A request answered without the camera, to mark where a silent request's answer would be.
constexpr char kMarker[] = R"({"method":"Json2Tree","Profiles":"{\"a\":1}"})";
// Must stay equal to the id that Json2Tree has in the table of EveryQueryIsAnsweredWithItsId;
// Silent recognises the marker by it alone.
constexpr int32_t kMarkerId = 21;

// Loads the plug-in, finds its two exported functions and gives each test one web object at most.
// A test begins with LoggedIn, or with StartCamera when the login itself is under test, and then
// talks through Ask and Silent.
class JsonMethodsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_library =
        platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    m_create = reinterpret_cast<CreateOnvifPtrFunc>(m_library.Symbol("CreateOnvifPtr"));
    m_delete = reinterpret_cast<DeleteOnvifPtrFunc>(m_library.Symbol("DeleteOnvifPtr"));
    ASSERT_NE(m_create, nullptr);
    ASSERT_NE(m_delete, nullptr);
  }
  // The web object goes first: it holds a pointer to m_client and may still have work under way
  // with the camera, and both must exist until it is deleted. A test that deletes the object
  // itself has to set m_web to null.
  void TearDown() override {
    if (m_web != nullptr) m_delete(m_web);
    if (m_camera) m_camera->Stop();
  }

  // The users in the given settings are replaced, so a test that needs other users has to build
  // its camera itself. The open operations are only added to.
  void StartCamera(sim::CameraSettings settings = {}) {
    settings.users = {{kUser, kPassword}};
    // Lets GetServices through without a token. The login fails when the camera demands one there,
    // as TheLoginRefusedAtGetServicesKeepsTheGateShut shows.
    settings.open_operations.push_back("GetServices");
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_web = m_create();
    ASSERT_NE(m_web, nullptr);
    m_web->SetCallback(&m_client);
  }
  // Logs in and forgets what the login sent.
  void LoggedIn(sim::CameraSettings settings = {}) {
    StartCamera(std::move(settings));
    // The spelling "ture" is the exact text the interface answers on success, and it is compared
    // letter for letter.
    ASSERT_EQ(Ask(Login(m_camera->Port())).text, R"({"success":"ture"})");
    // Without this the login's own requests would be counted by tests that expect an exact number
    // or an empty list.
    m_camera->ClearRequests();
  }
  // Sends one request and takes the first answer that comes after it. After a login the count is
  // 1, so it waits for 2 and returns answers[1]. This is right only if no earlier request still
  // owes an answer, since a late one would be taken for this one.
  Answer Ask(const std::string& text) {
    const std::size_t before = m_client.Count();
    // The length is given here, while Silent and some tests pass 0. Both forms must work; with 0
    // the text ends at its terminator.
    m_web->Request(text.c_str(), static_cast<int32_t>(text.size()), 0);
    const auto answers = m_client.Wait(before + 1);
    return answers.size() > before ? answers[before] : Answer{"(no answer)", -1};
  }
  // True when the request got no answer: the marker's answer comes next.
  bool Silent(const std::string& text) {
    // Relies on answers coming in the order of the requests: if the first new answer is the
    // marker's, the request before it gave none. That proves silence without waiting for a
    // timeout. A request that itself answers with id 21 cannot be checked this way.
    const std::size_t before = m_client.Count();
    m_web->Request(text.c_str(), 0, 0);
    m_web->Request(kMarker, 0, 0);
    const auto answers = m_client.Wait(before + 1);
    return answers.size() > before && answers[before].id == kMarkerId;
  }
  // The operations that reached the camera, without the clock queries that precede each token.
  std::vector<std::string> Operations() const {
    std::vector<std::string> found;
    for (auto& request : m_camera->Requests()) {
      if (request.operation != "GetSystemDateAndTime") found.push_back(request.operation);
    }
    return found;
  }
  // Returns copies in order of arrival, so the result stays usable after ClearRequests.
  std::vector<sim::RecordedRequest> Received(const std::string& operation) const {
    std::vector<sim::RecordedRequest> found;
    for (auto& request : m_camera->Requests()) {
      if (request.operation == operation) found.push_back(request);
    }
    return found;
  }

  // Declared first and therefore destroyed last, so the plug-in's code stays loaded while the
  // other members go.
  platform::DynamicLibrary m_library;
  CreateOnvifPtrFunc m_create = nullptr;
  DeleteOnvifPtrFunc m_delete = nullptr;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  WebInterface* m_web = nullptr;
  Client m_client;
};

// Counts matches that do not overlap, because the search resumes behind each one: "aa" occurs once
// in "aaa". The part must not be empty, or the search would stay on the same spot for ever.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A row of the request tables. The query test takes the last member as a prefix, the settings test
// as the whole answer.
struct MethodCase {
  const char* request;
  int32_t id;
  const char* begins;  // the answer's start
};

TEST_F(JsonMethodsTest, EveryQueryIsAnsweredWithItsId) {
  LoggedIn();
  // The order matters. GetProfiles comes first because the later rows without a token of their
  // own, such as GetImagingSettings, fall back on what its answer named; the checks below the loop
  // depend on that.
  const MethodCase cases[] = {
      {R"({"method":"GetProfiles"})", 4, R"({"Profiles":[)"},
      {R"({"method":"GetImagingSettings"})", 2, "{"},
      {R"({"method":"GetImageOption","Image":{"VideoSourceToken":"VideoSource_1"}})", 3, "{"},
      {R"({"method":"GetVideoEncoder"})", 5, "{"},
      {R"({"method":"GetVideoSource"})", 6, "{"},
      {R"({"method":"GetVideoEncoderOptions"})", 7, "{"},
      {R"({"method":"GetAudioEncoder"})", 8, "{"},
      {R"({"method":"GetAudioSource"})", 9, "{"},
      {R"({"method":"GetAudioEncoderOptions"})", 10, "{"},
      {R"({"method":"GetDeviceInformation"})", 15, "{"},
      {R"({"method":"GetDiscoveryMode"})", 16, R"({"GetDiscoveryMode":{"DiscoveryMode":0}})"},
      {R"({"method":"GetNTP"})", 17, "{"},
      {R"({"method":"GetScopes"})", 18, "{"},
      {R"({"method":"GetSystemDateAndTime"})", 19, "{"},
      {R"({"method":"GetUsers"})", 20, "{"},
      {R"({"method":"Json2Tree","Profiles":"{\"a\":1}"})", 21, "["},
      {R"({"method":"GetStreamUri","SelectProfile":{"token":"null","StreamType":0,"Transport":1}})", 23, "{"},
      {R"({"method":"GetNetworkInterfaces"})", 24, "{"},
      {R"({"method":"GetHostname"})", 25,
       R"({"GetHostname":{"HostnameInformation":{"FromDHCP":0, "Name":"sim-camera"}}})"},
      {R"({"method":"GetNetworkDefaultGateway"})", 26, "{"},
      {R"({"method":"GetDNS"})", 27, "{"},
      {R"({"method":"GetNetworkProtocols"})", 28, "{"},
      {R"({"method":"GetRelayOutputs"})", 34, "{"},
      {R"({"method":"GetMetadata"})", 37, "{"},
      {R"({"method":"GetVideoAnalytics"})", 38, "{"},
      {R"({"method":"PTZGetConfigurations"})", 39, "{"},
      {R"({"method":"ElementJson2Tree","element":"{\"a\":1}","type":40})", 40, "["},
  };
  for (const MethodCase& c : cases) {
    const Answer answer = Ask(c.request);
    EXPECT_EQ(answer.id, c.id) << c.request;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(answer.text.rfind(c.begins, 0), 0u) << c.request << " -> " << answer.text;
  }
  // The profiles' answer named the camera's first profile, and the stream address was asked for it, over TCP.
  const auto uri = Received("GetStreamUri");
  // The row's token was "null", which counts as no choice and is replaced by Profile_1. Its
  // StreamType 0 and Transport 1 must reach the camera as RTP-Unicast and TCP.
  ASSERT_EQ(uri.size(), 1u);
  EXPECT_NE(uri[0].body.find("Profile_1"), std::string::npos);
  EXPECT_NE(uri[0].body.find("TCP"), std::string::npos);
  EXPECT_NE(uri[0].body.find("RTP-Unicast"), std::string::npos);
  // Without a token the imaging settings were asked for the first profile's video source.
  const auto imaging = Received("GetImagingSettings");
  ASSERT_EQ(imaging.size(), 1u);
  EXPECT_NE(imaging[0].body.find("VideoSource_1"), std::string::npos);
}

TEST_F(JsonMethodsTest, TheChannelsOwnTextsFollowTheCamera) {
  LoggedIn();
  // Changed after the login, so the right answers can come only from asking the camera again.
  m_camera->WithState([](sim::CameraState& state) {
    state.hostname = "gate\"cam";
    state.hostname_from_dhcp = true;
    state.discoverable = false;
  });
  const Answer hostname = Ask(R"({"method":"GetHostname"})");
  // The quote is dropped rather than escaped: gate"cam is answered as gatecam, which keeps the
  // hand-made JSON valid. The DHCP flag comes out as the number 1.
  EXPECT_EQ(hostname.text, R"({"GetHostname":{"HostnameInformation":{"FromDHCP":1, "Name":"gatecam"}}})");
  EXPECT_EQ(hostname.id, 25);
  // The number runs against the camera's flag: not discoverable gives 1, while the default camera
  // in the query table gives 0.
  EXPECT_EQ(Ask(R"({"method":"GetDiscoveryMode"})").text, R"({"GetDiscoveryMode":{"DiscoveryMode":1}})");
}

TEST_F(JsonMethodsTest, ProfilesOfAMediaOnlyCameraComeFromTheMediaService) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  LoggedIn(settings);
  const Answer answer = Ask(R"({"method":"GetProfiles"})");
  EXPECT_EQ(answer.id, 4);
  // Same id and same opening as from a camera with both services, so a client need not know which
  // service supplied the list.
  EXPECT_EQ(answer.text.rfind(R"({"Profiles":[)", 0), 0u) << answer.text;
  EXPECT_NE(answer.text.find("Profile_1"), std::string::npos);
  EXPECT_EQ(Received("GetProfiles").size(), 2u);  // media2 first, refused, then media
}

TEST_F(JsonMethodsTest, AMediaCameraWhoseMakerServiceMarksH265HasItsEncoderAnsweredSo) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  settings.plus_service = true;
  sim::EncoderOptions options;
  options.encodings = {"H264", "H265", "JPEG"};
  settings.encoder_options = {options};
  LoggedIn(settings);
  // Only the maker service's value changes; the encoder's ordinary encoding stays as it was. The
  // answer must still report H.265, as "IsSupportH265":"1" and "Encoding":3.
  m_camera->WithState([](sim::CameraState& state) { state.profiles[0].encoder.plus.encoding = "H265"; });
  const Answer answer = Ask(R"({"method":"GetProfiles"})");
  EXPECT_EQ(answer.id, 4);
  EXPECT_NE(answer.text.find(R"("IsSupportH265":"1")"), std::string::npos) << answer.text;
  EXPECT_NE(answer.text.find(R"("Encoding":3)"), std::string::npos) << answer.text;
  // The profile list alone is not enough here: the encoder must also have been asked for by
  // itself.
  EXPECT_FALSE(Received("GetVideoEncoderConfiguration").empty());
}

TEST_F(JsonMethodsTest, ImagingWithoutATokenAsksForTheSourceOfTheLastProfiles) {
  LoggedIn();
  // No profiles have been read since the login, so there is no source to fall back on. The token
  // "null" counts as none, and the request goes out without VideoSource_1.
  Ask(R"({"method":"GetImagingSettings","Image":{"VideoSourceToken":"null"}})");
  ASSERT_EQ(Ask(R"({"method":"GetProfiles"})").id, 4);
  Ask(R"({"method":"GetImagingSettings"})");
  const auto asked = Received("GetImagingSettings");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].body.find("VideoSource_1"), std::string::npos);
  EXPECT_NE(asked[1].body.find("VideoSource_1"), std::string::npos);
}

TEST_F(JsonMethodsTest, ARefusedQueryAnswersNotAuthorizedOrItsFaultWithoutItsId) {
  LoggedIn();
  m_camera->SetFault("GetUsers", {.kind = sim::FaultKind::kSoapFault, .reason = "Users are locked"});
  const Answer fault = Ask(R"({"method":"GetUsers"})");
  // A fault's text is passed on as it is, but with id 0 instead of the 20 that GetUsers has when
  // it succeeds.
  EXPECT_EQ(fault.id, 0);
  EXPECT_EQ(fault.text, "Users are locked");
  // A camera that no longer takes the password: its NotAuthorized subcode decides.
  m_camera->WithState([](sim::CameraState& state) { state.users.front().password = "changed"; });
  // Another method than before, because GetUsers still has its fault set and would not show the
  // refusal of the password.
  const Answer refused = Ask(R"({"method":"GetScopes"})");
  EXPECT_EQ(refused.id, 33);
  EXPECT_EQ(refused.text, "Not Authorized!");
  // A failed stream address, the time zone and an unknown method are answered with nothing.
  EXPECT_TRUE(Silent(R"({"method":"GetStreamUri"})"));
}

TEST_F(JsonMethodsTest, SilentMethodsAndCaseMatter) {
  LoggedIn();
  EXPECT_TRUE(Silent(R"({"method":"GetTimezone"})"));
  // Method names are compared with their case, and the next line shows that "method" counts only
  // at the top level of the request.
  EXPECT_TRUE(Silent(R"({"method":"getprofiles"})"));
  EXPECT_TRUE(Silent(R"({"params":{"method":"GetProfiles"}})"));
}

TEST_F(JsonMethodsTest, TheLoginRefusedAtGetServicesKeepsTheGateShut) {
  sim::CameraSettings settings;
  settings.users = {{kUser, kPassword}};
  // Built by hand because StartCamera would open GetServices and the login would succeed.
  m_camera = std::make_unique<sim::SimulatedCamera>(settings);  // GetServices wants a token here
  ASSERT_TRUE(m_camera->Start());
  m_web = m_create();
  m_web->SetCallback(&m_client);
  const Answer login = Ask(Login(m_camera->Port()));
  EXPECT_EQ(login.text, R"({"success":"false"})");
  EXPECT_EQ(login.id, 22);
  // After a failed login other methods get the login's refusal with its id 22, not their own id,
  // and nothing goes to the camera.
  const Answer refused = Ask(R"({"method":"GetProfiles"})");
  EXPECT_EQ(refused.text, R"({"success":"false"})");
  EXPECT_EQ(refused.id, 22);
  EXPECT_TRUE(Received("GetProfiles").empty());
}

TEST_F(JsonMethodsTest, ALoginWhoseAddressIsNoAddressFailsAndSendsNothing) {
  StartCamera();
  // Each address opens a bracket and never closes it: alone, followed by a port and path, and
  // behind a user part. The port is that of a running camera, so a request sent in spite of this
  // would be counted below.
  for (const char* ip : {"[127.0.0.1", "[127.0.0.1:80/x", "u@[127.0.0.1"}) {
    SCOPED_TRACE(ip);
    const Answer login = Ask(R"({"method":"InitONVIF","username":"admin","password":"p","ip":")" +
                             std::string(ip) + R"(","port":)" + std::to_string(m_camera->Port()) + "}");
    EXPECT_EQ(login.text, R"({"success":"false"})");
  }
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(JsonMethodsTest, ACloseEndsTheWorkerAndTheNextRequestNeedsNoNewLogin) {
  LoggedIn();
  const std::size_t before = m_client.Count();
  // Queued just ahead of the Close, so it must be answered before the worker ends. That makes two
  // new answers, the last being Close's with id 30.
  m_web->Request(R"({"method":"GetDiscoveryMode"})", 0, 0);
  m_web->Request(R"({"method":"Close"})", 0, 0);
  // Close returns only after its answer.
  const auto answers = m_client.Wait(0);
  ASSERT_EQ(answers.size(), before + 2);
  EXPECT_EQ(answers.back().text, R"({"success":"ture"})");
  EXPECT_EQ(answers.back().id, 30);
  EXPECT_EQ(Ask(kMarker).id, kMarkerId);
}

TEST_F(JsonMethodsTest, SetScopesSendsExactlyItsItemsAndNothingWithoutThem) {
  LoggedIn();
  const Answer set =
      Ask(R"({"method":"SetScopes","SetScopes":{"Scopes":[{"ScopeItem":"onvif://www.onvif.org/name/Gate"},)"
          R"({"ScopeItem":"onvif://www.onvif.org/location/North"}]}})");
  EXPECT_EQ(set.text, "Set Identification Ok!");
  EXPECT_EQ(set.id, 35);
  const auto sent = Received("SetScopes");
  ASSERT_EQ(sent.size(), 1u);
  // Both items share this beginning, so exactly two matches show that both were sent and that no
  // further scope of this kind was added.
  EXPECT_EQ(Occurrences(sent[0].body, "onvif://www.onvif.org/"), 2u);
  EXPECT_NE(sent[0].body.find("name/Gate"), std::string::npos);

  const Answer missing = Ask(R"({"method":"SetScopes"})");
  EXPECT_EQ(missing.text, "Unknow!");
  EXPECT_EQ(missing.id, 35);
  // Still the one from before: without its list the method answers "Unknow!" and sends nothing, so
  // the camera's scopes are not overwritten with an empty set.
  EXPECT_EQ(Received("SetScopes").size(), 1u);
}

TEST_F(JsonMethodsTest, ProfilesAreCreatedEditedFilledAndDeleted) {
  LoggedIn();
  const Answer created = Ask(R"({"method":"CreateProfile","CreateProfile":{"Name":"Extra",)"
                             R"("VideoEncoderToken":"","VideoSourceToken":"VideoSourceConfig_1"}})");
  // The empty encoder token is skipped, not sent, so the answer has a result for the source only.
  EXPECT_EQ(created.text, R"({"CreateProfileRet":{"CreateProfile":1,"VideoSource":1}})");
  EXPECT_EQ(created.id, 11);
  EXPECT_EQ(Received("CreateProfile").size(), 1u);

  // An edit takes its data from the same "CreateProfile" member, but with a token. It adds to that
  // profile and must not create another, so the count of CreateProfile stays at 1.
  const Answer edited = Ask(R"({"method":"EditProfile","CreateProfile":{"Token":"Profile_1",)"
                            R"("VideoEncoderToken":"NoSuchEncoder"}})");
  // Each part has its own result: the camera refuses the unknown encoder, which gives 0, while the
  // profile itself stays at 1.
  EXPECT_EQ(edited.text, R"({"CreateProfileRet":{"CreateProfile":1,"VideoEncoder":0}})");
  EXPECT_EQ(edited.id, 12);
  EXPECT_EQ(Received("CreateProfile").size(), 1u);
  const auto added = Received("AddVideoEncoderConfiguration");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_NE(added[0].body.find("Profile_1"), std::string::npos);

  m_camera->ClearRequests();
  // Editing without the "d_" switch adds nothing; without "edit" nothing is sent at all.
  EXPECT_EQ(Ask(R"({"method":"setProfileContant","ProfileName":"P","ProfileToken":"Profile_1","edit":true,)"
                R"("VideoEncoder":"VideoEncoderConfig_1"})")
                .text,
            "Set Profile OK!");
  const Answer without_edit = Ask(R"({"method":"setProfileContant","ProfileName":"P"})");
  EXPECT_EQ(without_edit.text, "Set Profile Fail!");
  EXPECT_EQ(without_edit.id, 43);
  // A source given as a number ends the method before anything is sent. The answer still carries
  // the id 43.
  const Answer wrong_kind =
      Ask(R"({"method":"setProfileContant","ProfileName":"P","edit":false,"VideoSource":7})");
  EXPECT_EQ(wrong_kind.id, 43);
  EXPECT_TRUE(Operations().empty());
  // A new profile with its source and encoder, the source first.
  EXPECT_EQ(Ask(R"({"method":"setProfileContant","ProfileName":"Made","edit":false,)"
                R"("VideoEncoder":"VideoEncoderConfig_2","VideoSource":"VideoSourceConfig_1"})")
                .text,
            "Set Profile OK!");
  EXPECT_EQ(Operations(), (std::vector<std::string>{"CreateProfile", "AddVideoSourceConfiguration",
                                                    "AddVideoEncoderConfiguration"}));

  m_camera->ClearRequests();
  // The token "null" counts as missing, so the method fails without asking the camera.
  const Answer no_token = Ask(R"({"method":"DeleteProfile","ProfileToken":"null"})");
  EXPECT_EQ(no_token.text, "Delete Profile Fail!");
  EXPECT_EQ(no_token.id, 13);
  EXPECT_TRUE(Operations().empty());
  // The camera chose the new profile's token, so it has to be looked up by the name given above.
  const std::string extra = m_camera->WithState([](sim::CameraState& state) {
    for (const auto& profile : state.profiles) {
      if (profile.name == "Extra") return profile.token;
    }
    return std::string();
  });
  EXPECT_EQ(Ask(R"({"method":"DeleteProfile","ProfileToken":")" + extra + "\"}").text, "Delete Profile OK!");
  // A profile the camera keeps fixed is refused, with the method's own id.
  const Answer fixed = Ask(R"({"method":"DeleteProfile","ProfileToken":"Profile_1"})");
  EXPECT_EQ(fixed.text, "Delete Profile Fail!");
  EXPECT_EQ(fixed.id, 13);
}

TEST_F(JsonMethodsTest, SettingsAnswerTheirOwnTextsWithTheirIds) {
  LoggedIn();
  const MethodCase cases[] = {
      {R"({"method":"SetImage","Image":{"VideoSourceToken":"VideoSource_1","ImagingSettings":)"
       R"({"Brightness":40}}})",
       1, "Set Image Ok!"},
      {R"({"method":"SetVideoEncoder","VideoEncoder":{"Configuration":{"token":"VideoEncoderConfig_1",)"
       R"("Name":"VideoEncoder_1","Encoding":"H264","Resolution":"1280*720","Quality":5,)"
       R"("RateControl":{"FrameRateLimit":25,"EncodingInterval":1,"BitrateLimit":2048},"Gov":50,)"
       R"("Multicast":{"Port":0,"TTL":1,"AutoStart":0,"Address":{"Type":0,"IPv4Address":"0.0.0.0"}}}}})",
       14, "Set VideoEncoder OK!"},
      {R"({"method":"SetRelayOutput","SetRelayOutputSettings":{"RelayOutputToken":"RelayOutput_1",)"
       R"("Properties":{"Mode":"Bistable","IdleState":"open","DelayTime":1000}}})",
       36, "Set relayoutput OK!"},
  };
  for (const MethodCase& c : cases) {
    const Answer answer = Ask(c.request);
    EXPECT_EQ(answer.id, c.id) << c.request;
    // Here the whole answer must match, not just its start.
    EXPECT_EQ(answer.text, c.begins) << c.request;
  }
  // A member of the wrong kind sends nothing and says why, with the method's id.
  m_camera->ClearRequests();
  const Answer wrong = Ask(R"({"method":"SetImage","Image":{"VideoSourceToken":5,"ImagingSettings":{}}})");
  EXPECT_EQ(wrong.id, 1);
  // Only the id and the absence of success are fixed here; the wording of the reason is left open.
  EXPECT_NE(wrong.text, "Set Image Ok!");
  EXPECT_TRUE(Operations().empty());
}

TEST_F(JsonMethodsTest, RelaysListedOnlyAtTheDeviceIoServiceAreReadAndSetThere) {
  sim::CameraSettings settings;
  settings.io_at_deviceio_only = true;
  LoggedIn(std::move(settings));
  const std::string set_relay =
      R"({"method":"SetRelayOutput","SetRelayOutputSettings":{"RelayOutputToken":"RelayOutput_1",)"
      R"("Properties":{"Mode":"Monostable","IdleState":"closed","DelayTime":2000}}})";
  // The service paths on which an operation arrived, in order. They show which service was tried
  // first.
  const auto paths = [&](const std::string& operation) {
    std::vector<std::string> found;
    for (const auto& request : Received(operation)) found.push_back(request.path);
    return found;
  };

  const Answer relays = Ask(R"({"method":"GetRelayOutputs"})");
  EXPECT_EQ(relays.id, 34);
  EXPECT_NE(relays.text.find(R"("token":"RelayOutput_1")"), std::string::npos) << relays.text;
  EXPECT_EQ(Ask(set_relay).text, "Set relayoutput OK!");
  EXPECT_EQ(paths("GetRelayOutputs"), (std::vector<std::string>{"/onvif/device_service", "/onvif/deviceio"}));
  // Where the relays were found takes the setting at once.
  EXPECT_EQ(paths("SetRelayOutputSettings"), std::vector<std::string>{"/onvif/deviceio"});
  // Looks at the camera's own state, because an OK answer alone would not prove that the values
  // arrived.
  m_camera->WithState([](sim::CameraState& state) {
    EXPECT_EQ(state.relays.at(0).mode, "Monostable");
    EXPECT_EQ(state.relays.at(0).idle_state, "closed");
  });

  // A new login that sets before it lists: the device service's refusal is asked again at the device-IO one.
  ASSERT_EQ(Ask(Login(m_camera->Port())).text, R"({"success":"ture"})");
  m_camera->ClearRequests();
  EXPECT_EQ(Ask(set_relay).text, "Set relayoutput OK!");
  EXPECT_EQ(paths("SetRelayOutputSettings"),
            (std::vector<std::string>{"/onvif/device_service", "/onvif/deviceio"}));
}

TEST_F(JsonMethodsTest, ANewLoginStartsAfreshOnTheNextCamera) {
  LoggedIn();
  ASSERT_EQ(Ask(R"({"method":"GetProfiles"})").id, 4);
  sim::CameraSettings other_settings;
  // Different credentials from the first camera's, so that a request still using the old login can
  // be recognised by its user below.
  other_settings.users = {{"other", "Other-Pass-9"}};
  other_settings.open_operations = {"GetServices"};
  other_settings.media = sim::MediaKind::kMediaOnly;
  sim::SimulatedCamera other(other_settings);
  ASSERT_TRUE(other.Start());
  const std::string login = R"({"method":"InitONVIF","username":"other","password":"Other-Pass-9",)"
                            R"("ip":"127.0.0.1","port":)" +
                            std::to_string(other.Port()) + "}";
  ASSERT_EQ(Ask(login).text, R"({"success":"ture"})");
  m_camera->ClearRequests();
  // The first camera's video source token went with it: the second is asked with none.
  Ask(R"({"method":"GetImagingSettings"})");
  // The imaging query was the last thing asked and Ask has waited for its answer, so it is the
  // newest request at the second camera.
  const auto imaging = other.Requests().back();
  EXPECT_EQ(imaging.operation, "GetImagingSettings");
  EXPECT_EQ(imaging.body.find("VideoSource_1"), std::string::npos);
  EXPECT_TRUE(Operations().empty());
  for (const auto& request : other.Requests()) {
    EXPECT_NE(request.user, kUser) << request.operation;
  }
  other.Stop();
}

TEST_F(JsonMethodsTest, DeletedWithRequestsQueuedNothingHangs) {
  LoggedIn();
  // The camera takes the request but holds back the answer, which keeps the worker busy while the
  // remaining requests pile up.
  m_camera->SetFault("GetUsers", {.kind = sim::FaultKind::kStall});
  for (int i = 0; i < 20; ++i) m_web->Request(R"({"method":"GetUsers"})", 0, 0);
  // Deleting before the worker is inside a request would test only an idle queue.
  ASSERT_TRUE(m_camera->WaitForRequests(1, kBound));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(m_delete(m_web));
  // TearDown would otherwise delete the object a second time.
  m_web = nullptr;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // The stalled request was the only one; none of the queued ones went out.
  EXPECT_LE(m_camera->RequestCount("GetUsers"), 1u);
}

}  // namespace
}  // namespace quorix
