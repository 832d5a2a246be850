// Reading the ONVIF event messages that cameras send, pulled from the event service or carried in a stream's
// metadata: the parsed message, the texts inside it, the keyword tests that tell motion, inputs and relays
// apart, and the rules that turn the cameras' tokens into pin and camera numbers. Nothing here keeps state,
// so any thread may use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/xml_node.h"
#include "quorix/events.h"

namespace quorix::media {

// One parsed message, with the block for the host record that the handling of it fills. Texts that the
// getters below return belong to it and live as long as it does.
class EventXmlDoc {
 public:
  EventXmlDoc() = default;
  explicit EventXmlDoc(CXmlNode node) : m_node(std::move(node)) {}

  const CXmlNode& Node() const { return m_node; }
  HostEventRecord& Record() { return m_record; }

 private:
  CXmlNode m_node;
  HostEventRecord m_record{};
};

// ASCII letters in lower case, every other byte as it was.
std::string LowerAscii(std::string_view text);

// The single top element of `text` when it holds exactly one, else its document node; empty for nullptr or
// text that cannot be read.
EventXmlDoc ParseEventXml(const char* text);

// The getters answer "" when the element is missing and nullptr when it lacks the text or attribute asked
// for; callers treat both alike. Names are compared without regard to case.
const char* GetEventTopic(const EventXmlDoc& document);              // the notification's Topic text
const char* GetEventMessage(const EventXmlDoc& document);            // the Message's UtcTime
const char* GetMessageSimpleItemValue(const EventXmlDoc& document);  // the Message's first Data item
const char* GetDataSimpleItemValue(const EventXmlDoc& document);     // a pulled message's first Data item
const char* GetSourceSimpleItemValue(const EventXmlDoc& document);   // a pulled message's first Source item

// True when a keyword of the kind occurs in the message or the topic, both compared in lower case; nullptr
// counts as empty text.
bool IsMotionTopic(const char* message, const char* topic);
bool IsDigitalInputTopic(const char* message, const char* topic);
bool IsRelayTopic(const char* message, const char* topic);

// "2024-01-02t03:04:05.678z" (either case): the date and time it reaches, later fields 0, all 0 for
// nullptr; the day of the week is today's in UTC.
QuorixSystemTime ParseUtcTime(const char* text);

// An analytics message's state (1 unless its Data item says "false" or "0") and numeric Key item (0 when
// absent). False, the outputs untouched, for nullptr or a text that cannot be read.
bool Parser_VA_XMLEvent2(const char* message, int32_t* state, int32_t* key);
// The same with the Data item's value as a count when the item is named "count", else 0.
bool Parser_VA_XMLEvent(const char* message, int32_t* count, int32_t* key);

// Pins counted from 0 for the tokens that cameras give their inputs and relays; 0 for a token no rule knows.
int32_t InputTokenToPin(const char* token);
int32_t RelayTokenToPin(const char* token);          // "alarmout_1" is relay 0
int32_t RelayTokenToPinFromZero(const char* token);  // "alarmout_0" is relay 0

// The camera, counted from 0, behind a video source token such as "video_source2"; 0 when no rule knows it.
int32_t SourceTokenToCamIndex(const char* token);

}  // namespace quorix::media
