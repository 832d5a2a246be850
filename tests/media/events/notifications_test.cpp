// Notifications of a pull answer, as the host receives them.
#include "media/events/event_notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "event_host.h"

namespace quorix::media {
namespace {

using testing::EventHost;

constexpr std::time_t kCurrentTime = 1709212455;  // the answer's CurrentTime, 2024-02-29T13:14:15Z

// A pulled tt:Message as cameras write it.
std::string Message(const std::string& source_item, const std::string& data_value,
                    const std::string& utc = "2024-02-29T13:14:10.250Z") {
  std::string text = "<tt:Message";
  if (!utc.empty()) text += " UtcTime=\"" + utc + "\"";
  text += " PropertyOperation=\"Changed\"><tt:Source>" + source_item + "</tt:Source><tt:Data>";
  text += "<tt:SimpleItem Name=\"State\" Value=\"" + data_value + "\"/></tt:Data></tt:Message>";
  return text;
}

std::string Item(const std::string& name, const std::string& value) {
  return "<tt:SimpleItem Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_context.host = "10.0.0.5";
    m_context.device_address = "http://10.0.0.5/onvif/device_service";
    m_context.callback = [this] { return &m_host; };
    m_context.find_input_token = [this](const char* token, int32_t* index) {
      return Find(m_inputs, token, index);
    };
    m_context.find_relay_token = [this](const char* token, int32_t* index) {
      return Find(m_relays, token, index);
    };
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }
  void TearDown() override { SetLogWatcher(nullptr); }

  static bool Find(const std::vector<std::string>& list, const char* token, int32_t* index) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == token) {
        *index = static_cast<int32_t>(i);
        return true;
      }
    }
    return false;
  }

  bool Handle(const char* topic, const std::string& message) {
    if (!m_handler) m_handler = std::make_unique<NotificationHandler>(m_context);
    return m_handler->Handle(topic, message.c_str(), kCurrentTime);
  }
  uint32_t LastMask() { return m_host.Events().back().As<IoStatusRecord>().io_mask; }
  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  EventPullerContext m_context;
  EventHost m_host;
  std::vector<std::string> m_inputs;  // lower case, as the stored token lists compare
  std::vector<std::string> m_relays;
  std::unique_ptr<NotificationHandler> m_handler;
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

TEST_F(NotificationTest, MotionNamesItsCameraByTheSourceTokenAndTakesTheAnswersTimeAsItsSeconds) {
  m_context.video_source_count = 2;
  ASSERT_TRUE(Handle("tns1:VideoSource/MotionAlarm", Message(Item("Source", "Video_Source2"), "TRUE")));
  const auto events = m_host.Events();
  ASSERT_EQ(events.size(), 1u);
  const auto& event = events.front();
  EXPECT_EQ(event.value, 0u);
  EXPECT_EQ(event.record.type, 0x8051u);
  EXPECT_EQ(event.record.camera_index, 1);
  EXPECT_EQ(event.record.attachment_size, 36u);
  EXPECT_EQ(event.record.time.year, 2024);
  EXPECT_EQ(event.record.time.second, 10) << "the record keeps the message's own time";
  EXPECT_EQ(event.record.time.milliseconds, 250);
  const auto status = event.As<IoStatusRecord>();
  EXPECT_EQ(std::string(status.tag, 4), "KeSt");
  EXPECT_EQ(status.type, 0x8051u);
  EXPECT_EQ(status.seconds, static_cast<uint32_t>(kCurrentTime));
  EXPECT_EQ(status.camera_index, 1u);
  EXPECT_EQ(status.motion, 1u);
  EXPECT_TRUE(Logged(
      "<ONVIF_MOTION> From Pull Trigger On IP(http://10.0.0.5/onvif/device_service) Object(0) Cam(1) \n"));

  ASSERT_TRUE(Handle("tns1:VideoSource/MotionAlarm", Message(Item("Source", "Video_Source2"), "yes")));
  EXPECT_EQ(m_host.Events().back().As<IoStatusRecord>().motion, 0u) << "only 1 and true are motion";
}

TEST_F(NotificationTest, AnInputTopicWhoseMessageSpeaksOfMotionIsMotion) {
  ASSERT_TRUE(Handle("tns1:Device/Trigger/DigitalInput", Message(Item("Motion", "1"), "1")));
  EXPECT_EQ(m_host.Events().back().record.type, 0x8051u);
}

TEST_F(NotificationTest, InputsAndRelaysReportEveryKnownStateAndStoreOnlyThePinsTheyCan) {
  m_inputs = {"digitalinput_a", "digitalinput_b"};
  const char* input = "tns1:Device/Trigger/DigitalInput";
  const char* relay = "tns1:Device/Trigger/Relay";
  ASSERT_TRUE(Handle(input, Message(Item("InputToken", "digitalinputtoken003"), "true")));
  EXPECT_EQ(LastMask(), 1u << 2);
  EXPECT_TRUE(Logged("<Alarm_Output> IP(10.0.0.5) Input Trigger(4) \n"));
  ASSERT_TRUE(Handle(input, Message(Item("InputToken", "DigitalInput_B"), "active")));
  EXPECT_EQ(LastMask(), (1u << 2) | (1u << 1)) << "a listed token takes its place in the list";
  ASSERT_TRUE(Handle(input, Message(Item("InputToken", "no-rule-knows-me"), "1")));
  EXPECT_EQ(LastMask(), (1u << 2) | (1u << 1) | 1u) << "an unknown token is pin 0";
  ASSERT_TRUE(Handle(input, Message(Item("InputToken", "digitalinputtoken003"), "false")));
  EXPECT_EQ(LastMask(), (1u << 1) | 1u);

  ASSERT_TRUE(Handle(relay, Message(Item("RelayToken", "alarmout_6"), "active")));
  EXPECT_EQ(LastMask(), (1u << (16 + 6)) | (1u << 1) | 1u) << "inputs ride along with the relay";
  ASSERT_TRUE(Handle(relay, Message(Item("RelayToken", "alarmout_16"), "active")));
  EXPECT_EQ(LastMask(), (1u << (16 + 6)) | (1u << 1) | 1u) << "relay 16 is not stored, and relay 0 stays";
  EXPECT_EQ(m_handler->Outputs()[0], 0);

  const auto events = m_host.Events();
  ASSERT_EQ(events.size(), 6u);
  for (const auto& event : events) {
    EXPECT_EQ(event.record.type, 0x8040u);
    EXPECT_EQ(event.record.camera_index, 0);
    EXPECT_EQ(event.record.attachment_size, 36u);
    EXPECT_EQ(event.As<IoStatusRecord>().seconds, 1709212450u) << "the message's time";
  }
}

TEST_F(NotificationTest, AKestravon9CountsItsAlarmOutputsFromOne) {
  m_context.manufacturer = "Kestravon_9";
  ASSERT_TRUE(Handle("tns1:Device/Trigger/Relay", Message(Item("RelayToken", "alarmout_6"), "active")));
  EXPECT_EQ(LastMask(), 1u << (16 + 5));
}

TEST_F(NotificationTest, AnInputAtPin20IsKeptButNotInTheMask) {
  for (int i = 0; i <= 20; ++i) m_inputs.push_back("in" + std::to_string(i));
  ASSERT_TRUE(Handle("tns1:Device/Trigger/DigitalInput", Message(Item("InputToken", "in20"), "1")));
  EXPECT_EQ(LastMask(), 0u);
  EXPECT_EQ(m_handler->Inputs()[20], 1);
  EXPECT_EQ(m_handler->Inputs()[0], 0);
}

TEST_F(NotificationTest, AStatusWithoutItsOwnTimeTakesTheAnswersAndOneWithoutValueSendsNothing) {
  ASSERT_TRUE(Handle("tns1:Device/Trigger/DigitalInput", Message(Item("InputToken", "1"), "1", "")));
  ASSERT_EQ(m_host.Events().size(), 1u);
  EXPECT_EQ(m_host.Events().back().As<IoStatusRecord>().seconds, static_cast<uint32_t>(kCurrentTime));
  ASSERT_TRUE(Handle("tns1:Device/Trigger/DigitalInput", Message(Item("InputToken", "1"), "")));
  EXPECT_EQ(m_host.Events().size(), 1u);
}

TEST_F(NotificationTest, EachAnalyticsTopicGivesItsKindWithTheAnswersTime) {
  struct TopicCase {
    const char* topic;
    int32_t kind;
    std::string data;
    int32_t value;
  };
  const TopicCase cases[] = {
      {"tns1:RuleEngine/LineDetector/Crossed", 14, Item("ObjectId", "5"), 1},
      {"tns1:RuleEngine/FieldDetector/ObjectsInside", 15, Item("IsInside", "false"), 0},
      {"tns1:UserAlarm/IVA/CareArticle", 16, "", 1},
      {"tns1:UserAlarm/IVA/RemainArticle", 17, "", 1},
      {"tns1:VideoSource/ImageTooBlurry/AnalyticsService", 18, Item("State", "true"), 1},
      {"tns1:VideoSource/GlobalSceneChange/AnalyticsService", 19, Item("State", "0"), 0},
      {"tns1:RuleEngine/CountAggregation/Counter", 20, Item("Count", "7"), 7},
      {"tns1:RuleEngine/TamperDetector/Tamper", 21, Item("State", "true"), 1},
      {"tns1:VideoSource/GlobalSceneChange/ImagingService", 22, Item("State", "true"), 1},
      {"xx tns1:UserAlarm/IVA/HumanShapeDetect yy", 35, Item("State", "true"), 1},
  };
  std::size_t expected = 0;
  for (const auto& c : cases) {
    std::string message = "<tt:Message><tt:Key>" + Item("ObjectId", "42") + "</tt:Key><tt:Data>";
    message += c.data + "</tt:Data></tt:Message>";
    ASSERT_TRUE(Handle(c.topic, message));
    ASSERT_EQ(m_host.Events().size(), ++expected) << c.topic;
    const auto events = m_host.Events();
    const auto& event = events.back();
    EXPECT_EQ(event.record.type, 0xB008u);
    EXPECT_EQ(event.record.attachment_size, 124u);
    EXPECT_EQ(event.record.time.second, 15);
    EXPECT_EQ(event.record.time.milliseconds, 0);
    const auto payload = event.As<VaPullPayload>();
    EXPECT_EQ(payload.head.kind, c.kind) << c.topic;
    EXPECT_EQ(payload.head.year, 2024);
    EXPECT_EQ(payload.value, c.value) << c.topic;
    EXPECT_EQ(payload.key, c.kind == 16 || c.kind == 17 ? 0 : 42) << c.topic;
  }
  ASSERT_TRUE(Handle("tns1:ruleengine/linedetector/crossed", "<tt:Message/>"));
  EXPECT_EQ(m_host.Events().size(), expected) << "the topics' capitals count";
}

TEST_F(NotificationTest, AHostThatThrowsEndsTheCycleAndIsLogged) {
  m_host.ThrowFromEvents();
  EXPECT_FALSE(Handle("tns1:Device/Trigger/Relay", Message(Item("RelayToken", "1"), "active")));
  bool logged = false;
  {
    const std::lock_guard guard(m_logLock);
    for (const auto& line : m_log)
      logged = logged || line.rfind("<ONVIF PULL> relay Fail IP(10.0.0.5) Msg(", 0) == 0;
  }
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Handle(nullptr, "<tt:Message/>")) << "a notification without a topic is skipped";
}

}  // namespace
}  // namespace quorix::media
