// The event puller against the simulated camera: what the camera receives and what the host gets.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "puller_fixture.h"

namespace quorix::media::testing {
namespace {

using std::chrono::steady_clock;

// Runs the event puller against a simulated camera and checks both ends: the requests that the
// camera recorded and the events that reached the host. Most tests start the camera, make the
// puller and start its thread, then wait for a pull on the numbered subscription before they go
// on, so that a subscription exists when an event is raised. A few call the puller's methods
// directly, without a thread, to see the result of a single request. Tests that change the
// camera's state or faults first do so before the thread starts, because its first request may
// follow at once.
TEST_F(PullerTest, EachKindOfEventReachesTheHostWithTheRightBytes) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  MakePuller();
  ASSERT_TRUE(m_puller->CreatePullThread());
  ASSERT_TRUE(WaitForPullOnSubscription(1));

  // The camera's own time is the reference for both time checks below. It is read before the first
  // event is raised, and the tolerance of two seconds covers the delay until the answer is
  // written.
  const sim::TimePoint raised = m_camera->CameraNow();
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", true));
  m_camera->RaiseEvent(sim::DigitalInputEvent("DigitalInput_1", true));
  m_camera->RaiseEvent(sim::RelayEvent("RelayOutput_2", true));
  m_camera->RaiseEvent(sim::AnalyticsEvent("tns1:RuleEngine/LineDetector/Crossed", 1, 77));
  m_camera->RaiseEvent(sim::AnalyticsEvent("tns1:RuleEngine/CountAggregation/Counter", 12, 3));
  ASSERT_TRUE(m_host.WaitForEvents(5));
  // A snapshot in order of arrival. The checks below go by index, so the order of the RaiseEvent
  // calls above must stay as it is.
  const auto events = m_host.Events();
  const auto seconds = static_cast<uint32_t>(std::chrono::system_clock::to_time_t(raised));

  EXPECT_EQ(events[0].record.type, kEventMotion);
  const auto motion = events[0].As<IoStatusRecord>();
  EXPECT_EQ(motion.motion, 1u);
  EXPECT_EQ(motion.camera_index, 0u);
  EXPECT_NEAR(motion.seconds, seconds, 2) << "the answer's CurrentTime";

  EXPECT_EQ(events[1].record.type, kEventIoStatus);
  EXPECT_EQ(events[1].As<IoStatusRecord>().io_mask, 1u) << "an input no rule knows is pin 0";
  EXPECT_NEAR(events[1].As<IoStatusRecord>().seconds, seconds, 2) << "the message's UtcTime";
  EXPECT_EQ(events[2].record.type, kEventIoStatus);
  // The shift binds tighter than the bitwise or, so the mask is bit 0 plus bit 17, or 0x20001. Bit
  // 0 is still the input raised just before: a record carries the state of the pins so far, with
  // outputs counted from bit 16.
  EXPECT_EQ(events[2].As<IoStatusRecord>().io_mask, 1u | 1u << 17) << "relay 2 is the second in the list";

  const auto line = events[3].As<VaPullPayload>();
  EXPECT_EQ(events[3].record.attachment_size, 124u);
  EXPECT_EQ(line.head.kind, kVaLineCrossed);
  EXPECT_EQ(line.value, 1);
  EXPECT_EQ(line.key, 77);
  const auto counter = events[4].As<VaPullPayload>();
  EXPECT_EQ(counter.head.kind, kVaCounter);
  EXPECT_EQ(counter.value, 12);
  EXPECT_EQ(counter.key, 3);
  for (const auto& event : events) {
    EXPECT_EQ(event.value, 0u);
    // The length of 4 is given because the attachment is binary and has no terminating zero to
    // stop at.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(event.attachment.data()), 4), "KeSt");
  }
}

TEST_F(PullerTest, PullsNameTheSubscriptionInTheirHeaderAtItsAddressOrAtTheEventService) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  MakePuller();
  m_puller->CreatePullThread();
  ASSERT_TRUE(WaitForPullOnSubscription(1));
  // The checks below need a second pull to see which address it goes to, so the thread may not be
  // stopped after the first.
  ASSERT_TRUE(WaitFor([&] { return m_camera->RequestCount("PullMessages") >= 2; }));
  m_puller->StopPullThread();

  const auto requests = m_camera->Requests();
  const auto create = std::find_if(requests.begin(), requests.end(), [](const auto& r) {
    return r.operation == "CreatePullPointSubscription";
  });
  const auto pull = std::find_if(requests.begin(), requests.end(),
                                 [](const auto& r) { return r.operation == "PullMessages"; });
  // Both iterators must be valid before they are dereferenced, and pull + 1 below would be
  // undefined on the end iterator.
  ASSERT_NE(create, requests.end());
  ASSERT_NE(pull, requests.end());
  const std::string events = m_camera->ServiceUrl("events");
  EXPECT_NE(create->body.find(">" + events + "</wsa5:To>"), std::string::npos) << create->body;
  EXPECT_NE(create->body.find("/EventPortType/CreatePullPointSubscriptionRequest</wsa5:Action>"),
            std::string::npos);
  // The camera serves nothing at the subscription's own address: the next pull goes to its event service.
  EXPECT_EQ(pull->path, "/onvif/events/subscription_1") << "the first pull goes to the subscription";
  const auto next =
      std::find_if(pull + 1, requests.end(), [](const auto& r) { return r.operation == "PullMessages"; });
  ASSERT_NE(next, requests.end());
  EXPECT_EQ(next->path, create->path);
  const std::string subscription =
      "http://127.0.0.1:" + std::to_string(m_camera->Port()) + "/onvif/events/subscription_1";
  EXPECT_NE(pull->body.find(">" + subscription + "</wsa5:To>"), std::string::npos)
      << "and names the subscription in wsa5:To: " << pull->body;
  EXPECT_NE(pull->body.find("<tev:Timeout>PT00H00M03S</tev:Timeout><tev:MessageLimit>4</tev:MessageLimit>"),
            std::string::npos);
  // This camera handed out no identifier with the subscription, so the pull must not carry the
  // element at all, not even with a zero.
  EXPECT_EQ(pull->body.find("SubscriptionId"), std::string::npos);
  const auto id_at = pull->body.find("<wsa5:MessageID>urn:uuid:");
  ASSERT_NE(id_at, std::string::npos);
  // The text searched for is 25 characters long, 16 for the opening tag and 9 for urn:uuid:, so
  // the identifier starts at id_at + 25. Its 36 characters are 32 hexadecimal digits and 4
  // hyphens.
  const std::string uuid = pull->body.substr(id_at + 25, 36);
  EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uuid;
  // The closing tag directly after the 36 characters shows that the identifier is not longer than
  // that.
  EXPECT_EQ(pull->body.substr(id_at + 25 + 36, 2), "</");
  EXPECT_EQ(create->body.find(uuid), std::string::npos) << "one identifier per request";
}

TEST_F(PullerTest, ASubscriptionIdHandedOutComesBackInEveryPull) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  // Set before the puller exists, so that the thread's first subscription already receives
  // identifier 7.
  m_camera->WithState([](sim::CameraState& s) {
    s.events.hand_out_subscription_id = true;
    s.events.next_id = 7;
  });
  MakePuller();
  m_puller->CreatePullThread();
  ASSERT_TRUE(WaitForPullOnSubscription(1));
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", true));
  ASSERT_TRUE(m_host.WaitForEvents(1)) << "the camera took the pull as its subscription's";
  m_puller->StopPullThread();

  const auto pulls = RequestBodies("PullMessages");
  ASSERT_GE(pulls.size(), 1u);
  // The expected text runs on into the closing tag of the header, so a match also proves that
  // nothing follows the identifier there.
  const std::string reference =
      "<SubscriptionId wsa5:IsReferenceParameter=\"true\" xmlns=\"http://www.axis.com/2009/event\" "
      "xmlns:dom0=\"http://www.axis.com/2009/event\">7</SubscriptionId></SOAP-ENV:Header>";
  for (const auto& body : pulls) {
    const auto security = body.find("<wsse:Security");
    const auto id = body.find(reference);
    ASSERT_NE(id, std::string::npos) << body;
    EXPECT_LT(security, id) << "the last member of the header";
  }
  // The identifier comes with the answer to this request, so the request itself cannot name it
  // yet.
  EXPECT_EQ(RequestBodies("CreatePullPointSubscription").front().find("SubscriptionId"), std::string::npos);

  // The stop cancelled that subscription; a connection of its own, without a thread, makes another.
  MakePuller();
  std::string address;
  int32_t id = 0;
  ASSERT_TRUE(m_puller->CreatePullPointSubscription(&address, &id));
  // The thread's subscription used up 7. Getting 8 here shows that no other subscription was made
  // in between.
  EXPECT_EQ(id, 8);
  EXPECT_FALSE(m_puller->PullPointSubscription_New(address, 0)) << "the camera wants its id back";
  // Raised before the pull, so that the camera has a message waiting for it.
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", false));
  EXPECT_TRUE(m_puller->PullPointSubscription_New(address, id));
}

TEST_F(PullerTest, EventsComeBackByThemselvesAfterTheCameraReboots) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  MakePuller();
  m_puller->CreatePullThread();
  ASSERT_TRUE(WaitForPullOnSubscription(1));
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", true));
  ASSERT_TRUE(m_host.WaitForEvents(1));

  m_camera->Reboot();
  // Waiting for the second subscription shows that the puller did not just repeat its pull on the
  // old one. The failure logged below is that of a pull the rebooted camera no longer served.
  ASSERT_TRUE(WaitForPullOnSubscription(2));
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", false));
  ASSERT_TRUE(m_host.WaitForEvents(2));
  // The first event had motion 1, so a 0 here can't be the earlier event delivered again.
  EXPECT_EQ(m_host.Events()[1].As<IoStatusRecord>().motion, 0u);
  EXPECT_TRUE(Logged("<PullEvent> PullMessages Fail IP(127.0.0.1) \n"));
}

TEST_F(PullerTest, StoppingWhileTheCameraHoldsAPullReturnsAtOnce) {
  StartCamera();
  // Raises the camera's own limit far above the timeout the pull asks for, so that the hold lasts
  // the pull's full 3 seconds. The bound of 1500 ms is half of that: a stop that waited for the
  // answer would miss it.
  m_camera->WithState([](sim::CameraState& s) { s.events.longest_hold = std::chrono::seconds(60); });
  MakePuller();
  m_puller->CreatePullThread();
  ASSERT_TRUE(WaitForPullOnSubscription(1));
  const auto before = steady_clock::now();
  EXPECT_TRUE(m_puller->StopPullThread());
  EXPECT_LT(steady_clock::now() - before, std::chrono::milliseconds(1500)) << "the camera holds it for 3 s";

  // Events on again: a new thread, a new switch.
  m_camera->ClearRequests();
  m_puller->CreatePullThread();
  ASSERT_TRUE(WaitForPullOnSubscription(1));
  const auto again = steady_clock::now();
  // Destroys the puller while its thread is still running, without a stop first. The destructor
  // has to break off the held pull just as quickly.
  m_puller.reset();  // disconnection
  EXPECT_LT(steady_clock::now() - again, std::chrono::milliseconds(1500));
}

TEST_F(PullerTest, TheFirstSubscriptionComesAtOnceWhateverTheTickCount) {
  struct EarlyClock final : platform::ClockSource {
    // Counts from the start of the test, so the tick count is close to 0 when the thread starts. A
    // puller that measured its first interval from a last attempt at tick 0 would hold back the
    // first subscription.
    uint32_t TickCountMs() override {
      return static_cast<uint32_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start).count());
    }
    std::time_t UtcNow() override { return platform::SystemClock().UtcNow(); }
    // Returns at once, so waits made through this clock take no time and an unwanted second
    // subscription would show up in the count below.
    void SleepMs(uint32_t) override {}
    steady_clock::time_point start = steady_clock::now();
  } early;  // the computer has just started
  platform::SetClockForTesting(&early);
  StartCamera();
  MakePuller();
  m_puller->CreatePullThread();
  EXPECT_TRUE(m_camera->WaitForRequests(1, std::chrono::seconds(5)));
  // The clock is a local object of this test, so the thread that uses it must end before the
  // object does. Ending it here also makes the request count final.
  m_puller.reset();
  EXPECT_EQ(m_camera->RequestCount("CreatePullPointSubscription"), 1u);
}

TEST_F(PullerTest, GivesUpAfterItsFailedAttemptsAndTellsTheHost) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  m_camera->SetFault("CreatePullPointSubscription", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  MakePuller();
  m_puller->SetGiveUpAfterForTesting(3);
  m_puller->CreatePullThread();
  ASSERT_TRUE(m_host.WaitForEvents(1));
  const auto events = m_host.Events();
  const auto& event = events.front();
  EXPECT_EQ(event.record.type, kEventPullGaveUp);
  EXPECT_EQ(event.record.attachment_size, 16u);
  EXPECT_EQ(event.As<PullGiveUpNotice>().type, kEventPullGaveUp);
  EXPECT_GT(event.record.time.year, 2000) << "the computer's local time";
  m_puller->StopPullThread();
  // With the limit at 3 the log counts up to 4, the first number above the limit, and ends the
  // thread there. The camera sees one request more than that, the first attempt plus four retries,
  // hence 5.
  EXPECT_EQ(m_camera->RequestCount("CreatePullPointSubscription"), 5u);
  for (const char* count : {"1", "2", "3", "4"}) {
    EXPECT_TRUE(Logged(std::string("<PullEvent> IP(127.0.0.1) CreatePullPointSubscription retry_cout=") +
                       count + " \n"));
  }
  EXPECT_TRUE(Logged("<PullEvent> IP(127.0.0.1) retry_cout=4 Break PullThread \n"));
  EXPECT_TRUE(Logged("[ONVIF QRX ERROR] CreatePullPointSubscription Failure\n"));

  // The ended thread stays until a stop; then events can be switched on again.
  m_camera->ClearFaults();
  m_puller->CreatePullThread();
  EXPECT_TRUE(WaitForPullOnSubscription(1));
}

TEST_F(PullerTest, WithoutAHostCallbackNoPullGoesOut) {
  StartCamera();
  EventPullerContext context;
  // The callback is set but returns null, which is the case of a host that has not registered its
  // object. The pull must be refused before anything is sent, as the request count shows.
  context.callback = [] { return static_cast<CQuorixObjectCallback*>(nullptr); };
  MakePuller(std::move(context));
  EXPECT_FALSE(m_puller->PullPointSubscription_New(m_camera->ServiceUrl("events"), 0));
  EXPECT_TRUE(Logged("<ONVIF PULL> PullPointSubscription_New m_eventCallback->pCallbackCtrl is Null \n"));
  EXPECT_EQ(m_camera->RequestCount("PullMessages"), 0u);
}

TEST_F(PullerTest, AnUnknownOrExpiredSubscriptionEndsTheCycle) {
  StartCamera();
  MakePuller();
  EXPECT_FALSE(m_puller->PullPointSubscription_New(m_camera->ServiceUrl("events") + "/subscription_99", 0));
  EXPECT_TRUE(Logged("<PullEvent> PullMessages Fail IP(127.0.0.1) \n"));

  std::string address;
  int32_t id = 0;
  ASSERT_TRUE(m_puller->CreatePullPointSubscription(&address, &id));
  EXPECT_EQ(id, 0);
  // Moves the camera's clock past the subscription's lifetime instead of waiting for it.
  m_camera->SetClockOffset(std::chrono::minutes(2));  // nobody pulled it for longer than it lives
  EXPECT_FALSE(m_puller->PullPointSubscription_New(address, 0));
  // The moved clock could also have made the camera reject the request's security token as too
  // old. An accepted token leaves the subscription as the reason for the refusal.
  EXPECT_EQ(m_camera->Requests().back().verdict, sim::TokenVerdict::kAccepted)
      << "refused for its subscription";
}

TEST_F(PullerTest, StopsRacingPullsAndEventsLeaveNothingBehind) {
  platform::SetClockForTesting(&m_clock);
  StartCamera();
  MakePuller();
  std::atomic<bool> raising{true};
  // Events arrive about every millisecond during the starts and stops. Don't put a fatal assertion
  // between here and the join: it would return with the thread still joinable, and its destructor
  // would terminate the program.
  std::thread raiser([&] {
    while (raising) {
      m_camera->RaiseEvent(sim::DigitalInputEvent("DigitalInput_1", true));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // The fixed seed gives the same delays on each run, from 0 to 19999 microseconds, so the stops
  // hit the thread at different stages of its work.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    m_puller->CreatePullThread();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    m_puller->StopPullThread();
  }
  raising = false;
  // Once the raiser has ended and the last round has stopped the puller, the count can be taken:
  // the event raised next is the only one that could still change it.
  raiser.join();
  const std::size_t seen = m_host.Events().size();
  m_camera->RaiseEvent(sim::DigitalInputEvent("DigitalInput_1", true));
  EXPECT_EQ(m_host.Events().size(), seen) << "no event after the stop";
}

}  // namespace
}  // namespace quorix::media::testing
