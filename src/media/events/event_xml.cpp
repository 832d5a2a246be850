#include "media/events/event_xml.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "platform/clock.h"

namespace quorix::media {
namespace {

constexpr char kNoPath[] = "";

// Cameras disagree on the case of "MetadataStream" and some misspell "NotificationMessage"; the first path
// that exists wins.
constexpr std::string_view kTopicPaths[] = {
    "tt:MetadataStream/tt:Event/wsnt:NotificationMessage/wsnt:Topic",
    "tt:Event/wsnt:NotificationMessage/wsnt:Topic",
    "tt:MetaDataStream/tt:Event/wsnt:NotficationMessage/wsnt:Topic",
};
constexpr std::string_view kMessagePaths[] = {
    "tt:MetadataStream/tt:Event/wsnt:NotificationMessage/wsnt:message/tt:Message",
    "tt:MetaDataStream/tt:Event/wsnt:NotificationMessage/wsnt:message/tt:Message",
    "tt:MetaDataStream/tt:Event/wsnt:NotficationMessage/wsnt:message/tt:Message",
};
constexpr std::string_view kMessageItemPaths[] = {
    "tt:MetadataStream/tt:Event/wsnt:NotificationMessage/wsnt:message/tt:Message/tt:Data/tt:SimpleItem",
    "tt:MetaDataStream/tt:Event/wsnt:NotficationMessage/wsnt:message/tt:Message/tt:Data/tt:SimpleItem",
    "tt:Event/wsnt:NotificationMessage/wsnt:Message/tt:Message/tt:Data/tt:SimpleItem",
};
constexpr std::string_view kDataItemPath = "tt:Data/tt:SimpleItem";
constexpr std::string_view kSourceItemPath = "tt:source/tt:SimpleItem";
constexpr std::string_view kKeyItemPath = "tt:Key/tt:SimpleItem";

// Keywords in lower case, tried in this order.
constexpr std::string_view kInputKeywords[] = {"digitalinput", "alarmin", "inputtoken", "io/port"};
constexpr std::string_view kRelayKeywords[] = {"relay", "relaytoken", "alarmout"};
constexpr std::string_view kMotionKeywords[] = {"motion", "motionalarm"};

// A family of tokens: prefix, the number (zero-padded to `width` digits), suffix. The pin is the number less
// `base`. Which line a match or a miss logs is named, so that every format stays a literal.
enum class PinLog { kNone, kFindInput, kFind2Input, kFindRelay, kFind2Relay };
struct PinRule {
  std::string_view prefix;
  std::string_view suffix;
  int first;
  int last;
  int width = 0;
  int base = 0;
  bool any_case = false;
  PinLog found = PinLog::kNone;
  bool log_misses = false;  // each candidate that differs is logged
};

constexpr PinRule kInputRules[] = {
    {.prefix = "", .suffix = "", .first = 0, .last = 15},
    {.prefix = "digitalinputtoken", .suffix = "", .first = 1, .last = 16, .width = 3, .base = 1},
    {.prefix = "io_input", .suffix = "", .first = 1, .last = 8, .base = 1},
    {.prefix = "alarmin_", .suffix = "", .first = 1, .last = 8, .base = 1},
    {.prefix = "InputToken:",
     .suffix = "00",
     .first = 0,
     .last = 7,
     .any_case = true,
     .found = PinLog::kFindInput,
     .log_misses = true},
    {.prefix = "", .suffix = "00", .first = 0, .last = 7, .any_case = true, .found = PinLog::kFind2Input},
};

// The relay tables differ in their first rule only: KESTRAVON_9 counts its alarm outputs from 1.
constexpr PinRule kRelayFromOne = {.prefix = "alarmout_", .suffix = "", .first = 1, .last = 16, .base = 1};
constexpr PinRule kRelayFromZero = {.prefix = "alarmout_", .suffix = "", .first = 0, .last = 16};
constexpr PinRule kRelayRules[] = {
    {.prefix = "io_output", .suffix = "", .first = 1, .last = 8, .base = 1},
    {.prefix = "RelayToken:",
     .suffix = "00",
     .first = 0,
     .last = 7,
     .any_case = true,
     .found = PinLog::kFindRelay},
    {.prefix = "", .suffix = "00", .first = 0, .last = 7, .any_case = true, .found = PinLog::kFind2Relay},
    {.prefix = "", .suffix = "", .first = 0, .last = 7, .any_case = true, .found = PinLog::kFindRelay},
};

constexpr std::string_view kSourcePrefixes[] = {"video_source", "video_source_config", "videosourcetoken_",
                                                "videoanalyticstoken_"};
constexpr int kMaxSourceNumber = 16;

std::string Capitals(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return raised;
}

std::string_view TextOf(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

std::string Candidate(const PinRule& rule, int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < static_cast<std::size_t>(rule.width)) {
    digits.insert(0, static_cast<std::size_t>(rule.width) - digits.size(), '0');
  }
  return std::string(rule.prefix) + digits + std::string(rule.suffix);
}

void LogFound(PinLog kind, int pin) {
  switch (kind) {
    case PinLog::kNone: break;
    case PinLog::kFindInput: Log("<IO> Find Input Pin Number %d \n", pin); break;
    case PinLog::kFind2Input: Log("<IO> Find2 Input Pin Number %d \n", pin); break;
    case PinLog::kFindRelay: Log("<IO> Find Relay Pin Number %d \n", pin); break;
    case PinLog::kFind2Relay: Log("<IO> Find2 Relay Pin Number %d \n", pin); break;
  }
}

std::optional<int32_t> MatchRule(const PinRule& rule, std::string_view token) {
  const std::string compared = rule.any_case ? LowerAscii(token) : std::string(token);
  for (int number = rule.first; number <= rule.last; ++number) {
    const std::string candidate = Candidate(rule, number);
    const int pin = number - rule.base;
    if ((rule.any_case ? LowerAscii(candidate) : candidate) == compared) {
      LogFound(rule.found, pin);
      return pin;
    }
    if (rule.log_misses) {
      Log("<IO> Not Find Input(%s) sTmp(%s) Number %d \n", Capitals(token).c_str(),
          Capitals(candidate).c_str(), pin);
    }
  }
  return std::nullopt;
}

template <std::size_t N>
int32_t PinByRules(const char* token, const PinRule* first_rule, const PinRule (&rules)[N]) {
  if (token == nullptr) return 0;
  if (first_rule != nullptr) {
    if (const auto pin = MatchRule(*first_rule, token)) return *pin;
  }
  for (const PinRule& rule : rules) {
    if (const auto pin = MatchRule(rule, token)) return *pin;
  }
  return 0;
}

template <std::size_t N>
bool HasKeyword(const char* message, const char* topic, const std::string_view (&keywords)[N]) {
  const std::string lowered_message = LowerAscii(TextOf(message));
  const std::string lowered_topic = LowerAscii(TextOf(topic));
  for (const std::string_view keyword : keywords) {
    if (lowered_message.find(keyword) != std::string::npos) return true;
    if (lowered_topic.find(keyword) != std::string::npos) return true;
  }
  return false;
}

// A path from the document's node. A document that is a single element with nothing around it (a metadata
// document without its XML declaration) is that element itself, so a path may begin with the node's own name.
CXmlNode FindPath(const CXmlNode& node, std::string_view path) {
  if (CXmlNode found = node.ChildByPath(path)) return found;
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos || node.Name().empty()) return {};
  if (LowerAscii(path.substr(0, slash)) != LowerAscii(node.Name())) return {};
  return node.ChildByPath(path.substr(slash + 1));
}

// The first path that exists; the empty handle when none does.
template <std::size_t N>
CXmlNode FirstExisting(const CXmlNode& node, const std::string_view (&paths)[N]) {
  for (const std::string_view path : paths) {
    if (CXmlNode found = FindPath(node, path)) return found;
  }
  return {};
}

const char* AttributeText(const CXmlNode& element, std::string_view name) {
  if (!element) return kNoPath;
  const std::string* value = element.AttributeValue(name);
  return value != nullptr ? value->c_str() : nullptr;
}

const char* ItemValue(const EventXmlDoc& document, std::string_view path) {
  return AttributeText(document.Node().ChildByPath(path), "Value");
}

// The decimal number at the start of a text, as far as it reaches; 0 when there is none.
int32_t LeadingNumber(std::string_view text) {
  const std::string copy(text);
  return static_cast<int32_t>(std::strtol(copy.c_str(), nullptr, 10));
}

// State and key of an analytics message; `count_item` reads the Data item as a count.
bool ParseAnalytics(const char* message, bool count_item, int32_t* first, int32_t* key) {
  try {
    if (message == nullptr || first == nullptr || key == nullptr) return false;
    const CXmlNode node = CXmlNode::Parse(message);
    if (!node) return false;
    const CXmlNode data = node.ChildByPath(kDataItemPath);
    const std::string_view value = TextOf(AttributeText(data, "Value"));
    if (count_item) {
      const bool is_count = data && TextOf(AttributeText(data, "Name")) == "count";
      *first = is_count && !value.empty() ? LeadingNumber(value) : 0;
    } else {
      *first = !data || value == "false" || value == "0" ? 0 : 1;
    }
    const std::string_view key_text = TextOf(AttributeText(node.ChildByPath(kKeyItemPath), "Value"));
    *key = key_text.empty() ? 0 : LeadingNumber(key_text);
    return true;
  } catch (const std::exception&) {
    Log("<ONVIF> Parser_VA_XMLEvent Fail  Msg(%s)\n", message);
    return false;
  }
}

// "%d-%d-%dt%d:%d:%d.%dz" read as far as the text follows it; fields it does not reach stay 0. A number
// too large for its field is cut at a bound instead of overflowing.
constexpr std::size_t kUtcFieldCount = 7;
constexpr char kUtcSeparators[kUtcFieldCount] = {'-', '-', 't', ':', ':', '.', 'z'};
constexpr long kFieldBound = 1000000;

std::array<int, kUtcFieldCount> ReadUtcFields(std::string_view text) {
  std::array<int, kUtcFieldCount> fields{};
  std::size_t at = 0;
  for (std::size_t field = 0; field < kUtcFieldCount; ++field) {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    const std::size_t digits_start = at;
    long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      value = std::min(value * 10 + (text[at++] - '0'), kFieldBound);
    }
    if (at == digits_start) break;
    fields[field] = static_cast<int>(negative ? -value : value);
    if (at >= text.size() || text[at] != kUtcSeparators[field]) break;
    ++at;
  }
  return fields;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

EventXmlDoc ParseEventXml(const char* text) {
  if (text == nullptr) return {};
  return EventXmlDoc(CXmlNode::Parse(text));
}

const char* GetEventTopic(const EventXmlDoc& document) {
  const CXmlNode topic = FirstExisting(document.Node(), kTopicPaths);
  if (!topic) return kNoPath;
  const std::string* text = topic.FirstText();
  return text != nullptr ? text->c_str() : nullptr;
}

const char* GetEventMessage(const EventXmlDoc& document) {
  const CXmlNode message = FirstExisting(document.Node(), kMessagePaths);
  // A pulled message is its own tt:Message element.
  return AttributeText(message ? message : document.Node(), "UtcTime");
}

const char* GetMessageSimpleItemValue(const EventXmlDoc& document) {
  return AttributeText(FirstExisting(document.Node(), kMessageItemPaths), "Value");
}

const char* GetDataSimpleItemValue(const EventXmlDoc& document) { return ItemValue(document, kDataItemPath); }

const char* GetSourceSimpleItemValue(const EventXmlDoc& document) {
  return ItemValue(document, kSourceItemPath);
}

bool IsMotionTopic(const char* message, const char* topic) {
  return HasKeyword(message, topic, kMotionKeywords);
}

bool IsDigitalInputTopic(const char* message, const char* topic) {
  return HasKeyword(message, topic, kInputKeywords);
}

bool IsRelayTopic(const char* message, const char* topic) {
  return HasKeyword(message, topic, kRelayKeywords);
}

QuorixSystemTime ParseUtcTime(const char* text) {
  QuorixSystemTime time{};
  std::tm today{};
  if (platform::ToUtc(platform::Clock().UtcNow(), today))
    time.day_of_week = static_cast<uint16_t>(today.tm_wday);
  if (text == nullptr) return time;
  const std::array<int, kUtcFieldCount> fields = ReadUtcFields(LowerAscii(text));
  time.year = static_cast<uint16_t>(fields[0]);
  time.month = static_cast<uint16_t>(fields[1]);
  time.day = static_cast<uint16_t>(fields[2]);
  time.hour = static_cast<uint16_t>(fields[3]);
  time.minute = static_cast<uint16_t>(fields[4]);
  time.second = static_cast<uint16_t>(fields[5]);
  time.milliseconds = static_cast<uint16_t>(fields[6]);
  return time;
}

bool Parser_VA_XMLEvent2(const char* message, int32_t* state, int32_t* key) {
  return ParseAnalytics(message, false, state, key);
}

bool Parser_VA_XMLEvent(const char* message, int32_t* count, int32_t* key) {
  return ParseAnalytics(message, true, count, key);
}

int32_t InputTokenToPin(const char* token) { return PinByRules(token, nullptr, kInputRules); }

int32_t RelayTokenToPin(const char* token) { return PinByRules(token, &kRelayFromOne, kRelayRules); }

int32_t RelayTokenToPinFromZero(const char* token) { return PinByRules(token, &kRelayFromZero, kRelayRules); }

int32_t SourceTokenToCamIndex(const char* token) {
  if (token == nullptr) return 0;
  const std::string lowered = LowerAscii(token);
  for (int number = 1; number <= kMaxSourceNumber; ++number) {
    for (const std::string_view prefix : kSourcePrefixes) {
      if (lowered == std::string(prefix) + std::to_string(number)) return number - 1;
    }
  }
  return 0;
}

}  // namespace quorix::media
