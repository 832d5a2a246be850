// The cameras' tokens and messages as the event helpers read them.
#include "media/events/event_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace quorix::media {
namespace {

struct PinCase {
  const char* token;
  int32_t pin;
};

TEST(InputTokenToPin, FollowsTheFirstRuleThatKnowsTheToken) {
  const PinCase cases[] = {
      {"0", 0},
      {"15", 15},
      {"16", 0},
      {"digitalinputtoken003", 2},
      {"digitalinputtoken016", 15},
      {"io_input8", 7},
      {"alarmin_1", 0},
      {"alarmin_9", 0},
      {"InputToken:300", 3},
      {"inputtoken:700", 7},
      {"INPUTTOKEN:100", 1},
      {"500", 5},
      {"800", 0},
      {"DigitalInput_1", 0},
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(InputTokenToPin(c.token), c.pin) << (c.token ? c.token : "null");
}

TEST(RelayTokenToPin, CountsAlarmOutputsFromOneOrFromZeroByBrand) {
  struct RelayCase {
    const char* token;
    int32_t from_one;
    int32_t from_zero;
  };
  const RelayCase cases[] = {
      {"alarmout_6", 5, 6},
      {"alarmout_16", 15, 16},
      {"alarmout_0", 0, 0},
      {"alarmout_17", 0, 0},
      {"io_output2", 1, 1},
      {"RelayToken:200", 2, 2},
      {"relaytoken:700", 7, 7},
      {"300", 3, 3},
      {"7", 7, 7},
      {"8", 0, 0},
      {"RelayOutput_1", 0, 0},
      {nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string name = c.token ? c.token : "null";
    EXPECT_EQ(RelayTokenToPin(c.token), c.from_one) << name;
    EXPECT_EQ(RelayTokenToPinFromZero(c.token), c.from_zero) << name;
  }
}

TEST(SourceTokenToCamIndex, NamesTheCameraOfAVideoSourceToken) {
  const PinCase cases[] = {
      {"video_source2", 1},
      {"Video_Source_Config3", 2},
      {"VideoSourceToken_16", 15},
      {"videoanalyticstoken_1", 0},
      {"video_source17", 0},
      {"VideoSource_2", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SourceTokenToCamIndex(c.token), c.pin) << (c.token ? c.token : "null");
}

TEST(KeywordTests, FindTheirWordsInTheMessageOrTheTopicInAnyCase) {
  struct KeywordCase {
    const char* message;
    const char* topic;
    bool motion, input, relay;
  };
  const KeywordCase cases[] = {
      {"", "tns1:VideoSource/MotionAlarm", true, false, false},
      {"", "tns1:Device/Trigger/DigitalInput", false, true, false},
      {"<tt:simpleitem name=\"inputtoken\"/>", "tns1:Device/IO/Port", false, true, false},
      {"", "tns1:Device/Trigger/Relay", false, false, true},
      {"<tt:simpleitem value=\"AlarmOut_1\"/>", "", false, false, true},
      {"<tt:simpleitem name=\"motion\"/>", "tns1:Device/Trigger/DigitalInput", true, true, false},
      {nullptr, nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMotionTopic(c.message, c.topic), c.motion) << (c.topic ? c.topic : "null");
    EXPECT_EQ(IsDigitalInputTopic(c.message, c.topic), c.input) << (c.topic ? c.topic : "null");
    EXPECT_EQ(IsRelayTopic(c.message, c.topic), c.relay) << (c.topic ? c.topic : "null");
  }
}

TEST(ParseUtcTime, ReadsAsFarAsTheTextReachesAndLeavesTheRestZero) {
  const QuorixSystemTime full = ParseUtcTime("2024-02-29T13:14:15.678Z");
  EXPECT_EQ(full.year, 2024);
  EXPECT_EQ(full.month, 2);
  EXPECT_EQ(full.day, 29);
  EXPECT_EQ(full.hour, 13);
  EXPECT_EQ(full.minute, 14);
  EXPECT_EQ(full.second, 15);
  EXPECT_EQ(full.milliseconds, 678);
  EXPECT_LE(full.day_of_week, 6);

  const QuorixSystemTime no_fraction = ParseUtcTime("2024-02-29t13:14:15z");
  EXPECT_EQ(no_fraction.second, 15);
  EXPECT_EQ(no_fraction.milliseconds, 0);

  const QuorixSystemTime date_only = ParseUtcTime("2024-02-29");
  EXPECT_EQ(date_only.day, 29);
  EXPECT_EQ(date_only.hour, 0);

  for (const char* nothing : {static_cast<const char*>(nullptr), "", "garbage"}) {
    const QuorixSystemTime zero = ParseUtcTime(nothing);
    EXPECT_EQ(zero.year + zero.month + zero.day + zero.hour + zero.second, 0);
  }
  // A number beyond any field neither overflows nor runs on.
  EXPECT_EQ(ParseUtcTime("99999999999999999999-1-1").month, 1);
}

// The first document comes without its XML declaration, and so is its MetadataStream element alone.
TEST(EventXmlHelpers, FindTopicTimeAndItemsOfStreamMetadataInEitherSpelling) {
  const char* metadata =
      "<tt:MetadataStream xmlns:tt=\"http://www.onvif.org/ver10/schema\"><tt:Event><wsnt:NotificationMessage>"
      "<wsnt:Topic>tns1:VideoSource/MotionAlarm</wsnt:Topic><wsnt:Message>"
      "<tt:Message UtcTime=\"2024-05-06T07:08:09Z\"><tt:Data><tt:SimpleItem Name=\"State\" Value=\"true\"/>"
      "<tt:SimpleItem Name=\"Other\" Value=\"false\"/></tt:Data></tt:Message></wsnt:Message>"
      "</wsnt:NotificationMessage></tt:Event></tt:MetadataStream>";
  const EventXmlDoc stream = ParseEventXml(metadata);
  EXPECT_STREQ(GetEventTopic(stream), "tns1:VideoSource/MotionAlarm");
  EXPECT_STREQ(GetEventMessage(stream), "2024-05-06T07:08:09Z");
  EXPECT_STREQ(GetMessageSimpleItemValue(stream), "true") << "only the first item counts";

  const char* misspelled =
      "<?xml version=\"1.0\"?><tt:MetaDataStream><tt:Event><wsnt:NotficationMessage><wsnt:Topic>tns1:Device/Trigger/Relay</wsnt:Topic>"
      "<wsnt:Message><tt:Message UtcTime=\"2024-05-06T07:08:10Z\"/></wsnt:Message></wsnt:NotficationMessage>"
      "</tt:Event></tt:MetaDataStream>";
  const EventXmlDoc odd = ParseEventXml(misspelled);
  EXPECT_STREQ(GetEventTopic(odd), "tns1:Device/Trigger/Relay");
  EXPECT_STREQ(GetEventMessage(odd), "2024-05-06T07:08:10Z");
  EXPECT_STREQ(GetMessageSimpleItemValue(odd), "") << "no such element";
}

TEST(EventXmlHelpers, ReadAPulledMessageWhateverTheCaseOfItsNames) {
  const EventXmlDoc pulled = ParseEventXml(
      "<tt:message utctime=\"2024-05-06t07:08:09z\"><tt:source><tt:simpleitem name=\"inputtoken\" "
      "value=\"digitalinput_1\"/></tt:source><tt:data><tt:simpleitem name=\"logicalstate\"/></tt:data>"
      "</tt:message>");
  EXPECT_STREQ(GetEventMessage(pulled), "2024-05-06t07:08:09z");
  EXPECT_STREQ(GetSourceSimpleItemValue(pulled), "digitalinput_1");
  EXPECT_EQ(GetDataSimpleItemValue(pulled), nullptr) << "the item has no Value";

  const EventXmlDoc nothing = ParseEventXml(nullptr);
  EXPECT_STREQ(GetEventTopic(nothing), "");
  EXPECT_STREQ(GetDataSimpleItemValue(nothing), "");
}

TEST(AnalyticsParsers, ReadStateCountAndKey) {
  int32_t state = -1;
  int32_t key = -1;
  EXPECT_TRUE(
      Parser_VA_XMLEvent2("<tt:message><tt:key><tt:simpleitem name=\"objectid\" value=\"42\"/></tt:key>"
                          "<tt:data><tt:simpleitem name=\"state\" value=\"true\"/></tt:data></tt:message>",
                          &state, &key));
  EXPECT_EQ(state, 1);
  EXPECT_EQ(key, 42);
  for (const char* off : {"false", "0"}) {
    const std::string message =
        std::string("<tt:message><tt:data><tt:simpleitem value=\"") + off + "\"/></tt:data></tt:message>";
    EXPECT_TRUE(Parser_VA_XMLEvent2(message.c_str(), &state, &key));
    EXPECT_EQ(state, 0) << off;
    EXPECT_EQ(key, 0);
  }
  EXPECT_TRUE(Parser_VA_XMLEvent2("<tt:message/>", &state, &key));
  EXPECT_EQ(state, 0) << "no Data item";

  int32_t count = -1;
  EXPECT_TRUE(
      Parser_VA_XMLEvent("<tt:message><tt:data><tt:simpleitem name=\"count\" value=\"17\"/></tt:data>"
                         "</tt:message>",
                         &count, &key));
  EXPECT_EQ(count, 17);
  EXPECT_TRUE(
      Parser_VA_XMLEvent("<tt:message><tt:data><tt:simpleitem name=\"total\" value=\"17\"/></tt:data>"
                         "</tt:message>",
                         &count, &key));
  EXPECT_EQ(count, 0) << "an item of another name is no count";

  count = -1;
  EXPECT_FALSE(Parser_VA_XMLEvent("<<<", &count, &key));
  EXPECT_FALSE(Parser_VA_XMLEvent(nullptr, &count, &key));
  EXPECT_EQ(count, -1) << "a failure leaves the outputs alone";
}

}  // namespace
}  // namespace quorix::media
