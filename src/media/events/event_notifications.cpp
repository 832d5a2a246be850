#include "media/events/event_notifications.h"

#include <string_view>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "media/events/event_xml.h"

namespace quorix::media {
namespace {

using AnalyticsParser = bool (*)(const char* message, int32_t* first, int32_t* key);

// The analytics topics, tried in this order; the text is searched in the topic as received, case counting.
// Without a parser the notification counts as active.
struct AnalyticsTopic {
  std::string_view text;
  int32_t kind;
  AnalyticsParser parser;
};
constexpr AnalyticsTopic kAnalyticsTopics[] = {
    {"tns1:RuleEngine/LineDetector/Crossed", kVaLineCrossed, Parser_VA_XMLEvent2},
    {"tns1:RuleEngine/FieldDetector/ObjectsInside", kVaObjectsInside, Parser_VA_XMLEvent2},
    {"tns1:UserAlarm/IVA/CareArticle", kVaCareArticle, nullptr},
    {"tns1:UserAlarm/IVA/RemainArticle", kVaRemainArticle, nullptr},
    {"tns1:VideoSource/ImageTooBlurry/AnalyticsService", kVaImageTooBlurry, Parser_VA_XMLEvent2},
    {"tns1:VideoSource/GlobalSceneChange/AnalyticsService", kVaGlobalSceneChange, Parser_VA_XMLEvent2},
    {"tns1:RuleEngine/CountAggregation/Counter", kVaCounter, Parser_VA_XMLEvent},
    {"tns1:RuleEngine/TamperDetector/Tamper", kVaTamper, Parser_VA_XMLEvent2},
    {"tns1:VideoSource/GlobalSceneChange/ImagingService", kVaImagingSceneChange, Parser_VA_XMLEvent2},
    {"tns1:UserAlarm/IVA/HumanShapeDetect", kVaHumanShape, Parser_VA_XMLEvent2},
};

// Inputs keep 32 states, of which entry 0 also takes every pin below 1; relays keep the 16 that the status
// record carries.
constexpr int32_t kInputStates = static_cast<int32_t>(kIoStateCount);
constexpr int32_t kRelayStates = 16;

std::string_view TextOf(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

bool IsActive(std::string_view value) { return value == "1" || value == "true" || value == "active"; }

unsigned ObjectWord(uintptr_t object) { return static_cast<unsigned>(object); }

}  // namespace

NotificationHandler::NotificationHandler(const EventPullerContext& context)
    : m_context(context),
      m_relaysFromOne(camera::BrandRules(context.manufacturer, "", camera::RuleFolders{}).IsKestravon9()) {}

bool NotificationHandler::Handle(const char* topic, const char* message, std::time_t current_time) {
  if (topic == nullptr) return true;
  const std::string topic_text(topic);
  // Cameras differ in the case of element names and values; everything below reads the message lowered.
  const std::string lowered = LowerAscii(TextOf(message));
  if (HandleAnalytics(topic_text, lowered, current_time)) return true;

  enum class Branch { kNone, kMotion, kInput, kRelay };
  Branch branch = Branch::kNone;
  if (IsMotionTopic(lowered.c_str(), topic)) {
    branch = Branch::kMotion;
  } else if (IsDigitalInputTopic(lowered.c_str(), topic)) {
    branch = Branch::kInput;
  } else if (IsRelayTopic(lowered.c_str(), topic)) {
    branch = Branch::kRelay;
  }
  try {
    switch (branch) {
      case Branch::kNone: break;
      case Branch::kMotion: HandleMotion(lowered, current_time); break;
      case Branch::kInput: HandleStatus(lowered, current_time, IoKind::kInput); break;
      case Branch::kRelay: HandleStatus(lowered, current_time, IoKind::kRelay); break;
    }
    return true;
  } catch (...) {
    const char* host = m_context.host.c_str();
    switch (branch) {
      case Branch::kNone: break;
      case Branch::kMotion: Log("<ONVIF PULL> motion Fail IP(%s) Msg(%s)", host, lowered.c_str()); break;
      case Branch::kInput: Log("<ONVIF PULL> digitalinput Fail IP(%s) Msg(%s)", host, lowered.c_str()); break;
      case Branch::kRelay: Log("<ONVIF PULL> relay Fail IP(%s) Msg(%s)", host, lowered.c_str()); break;
    }
    return false;
  }
}

bool NotificationHandler::HandleAnalytics(const std::string& topic, const std::string& message,
                                          std::time_t current_time) {
  for (const AnalyticsTopic& row : kAnalyticsTopics) {
    if (topic.find(row.text) == std::string::npos) continue;
    int32_t value = 0;
    int32_t key = 0;
    if (row.parser != nullptr) {
      row.parser(message.c_str(), &value, &key);
    } else {
      value = 1;
    }
    const QuorixSystemTime time = UtcSystemTime(current_time);
    VaPullPayload payload = BuildVaPullPayload(row.kind, time, value, key);
    HostEventRecord record = MakeEventRecord(0, kEventAnalytics, &payload, sizeof payload, time);
    Deliver(record);
    return true;
  }
  return false;
}

void NotificationHandler::HandleMotion(const std::string& message, std::time_t current_time) {
  EventXmlDoc document = ParseEventXml(message.c_str());
  const QuorixSystemTime time = ParseUtcTime(GetEventMessage(document));
  const char* source = GetSourceSimpleItemValue(document);
  const int32_t camera = m_context.video_source_count > 1 ? SourceTokenToCamIndex(source) : 0;
  const std::string_view value = TextOf(GetDataSimpleItemValue(document));
  const bool trigger = value == "1" || value == "true";

  const unsigned object = ObjectWord(m_context.object);
  if (!trigger) {
    Log("<ONVIF_MOTION> From Pull Trigger Off IP(%s) Object(%x) Cam(%d)\n", m_context.host.c_str(), object,
        camera);
  } else if (!m_context.profile_token.empty()) {
    Log("<ONVIF_MOTION> From Pull Trigger On IP(%s) Object(%x) Profile(%s) Cam(%d)\n",
        m_context.device_address.c_str(), object, m_context.profile_token.c_str(), camera);
  } else {
    Log("<ONVIF_MOTION> From Pull Trigger On IP(%s) Object(%x) Cam(%d) \n", m_context.device_address.c_str(),
        object, camera);
  }

  IoStatusRecord status = BuildMotionRecord(static_cast<uint32_t>(current_time), camera, trigger);
  document.Record() = MakeEventRecord(camera, kEventMotion, &status, sizeof status, time);
  Deliver(document.Record());
}

void NotificationHandler::HandleStatus(const std::string& message, std::time_t current_time, IoKind kind) {
  EventXmlDoc document = ParseEventXml(message.c_str());
  const QuorixSystemTime time = ParseUtcTime(GetEventMessage(document));
  const char* source = GetSourceSimpleItemValue(document);
  const std::string_view value = TextOf(GetDataSimpleItemValue(document));
  if (value.empty()) return;
  const int32_t state = IsActive(value) ? 1 : 0;
  if (kind == IoKind::kInput) {
    StoreInput(source, state);
  } else {
    StoreRelay(source, state);
  }

  IoStatusRecord status = BuildStatus(time, current_time);
  document.Record() = MakeEventRecord(0, kEventIoStatus, &status, sizeof status, time);
  Deliver(document.Record());
  const char* host = m_context.host.c_str();
  const unsigned object = ObjectWord(m_context.object);
  if (kind == IoKind::kInput) {
    Log("<Alarm_Output> IP(%s) Input Trigger(%x) \n", host, status.io_mask);
  } else if (!m_context.profile_token.empty()) {
    Log("<Alarm_Output> IP(%s) Object(%x) Profile(%s) OutTrigger(%x) \n", host, object,
        m_context.profile_token.c_str(), status.io_mask);
  } else {
    Log("<Alarm_Output> IP(%s) Object(%x) Out Trigger(%x) \n", host, object, status.io_mask);
  }
}

void NotificationHandler::StoreInput(const char* source, int32_t state) {
  int32_t pin = 0;
  const bool listed =
      m_context.find_input_token && source != nullptr && m_context.find_input_token(source, &pin);
  if (!listed) pin = source != nullptr && *source != '\0' ? InputTokenToPin(source) : 0;
  if (pin < kInputStates) m_inputs[pin > 0 ? static_cast<std::size_t>(pin) : 0] = state;
}

void NotificationHandler::StoreRelay(const char* source, int32_t state) {
  int32_t pin = 0;
  if (source != nullptr && *source != '\0') {
    const bool listed = m_context.find_relay_token && m_context.find_relay_token(source, &pin);
    if (!listed) pin = m_relaysFromOne ? RelayTokenToPin(source) : RelayTokenToPinFromZero(source);
  }
  // A pin the record cannot carry is not stored: it would otherwise overwrite relay 0.
  if (pin >= 0 && pin < kRelayStates) m_outputs[static_cast<std::size_t>(pin)] = state;
}

IoStatusRecord NotificationHandler::BuildStatus(const QuorixSystemTime& message_time,
                                                std::time_t current_time) const {
  // A message without a valid UtcTime takes the answer's CurrentTime.
  const uint32_t seconds = SecondsOf(message_time).value_or(static_cast<uint32_t>(current_time));
  return BuildIoStatusRecord(seconds, m_inputs, m_outputs);
}

void NotificationHandler::Deliver(HostEventRecord& record) {
  CQuorixObjectCallback* callback = m_context.callback ? m_context.callback() : nullptr;
  if (callback != nullptr) callback->EventCallback(&record, 0);
}

}  // namespace quorix::media
