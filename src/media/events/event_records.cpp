#include "media/events/event_records.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "base/civil_time.h"
#include "base/log.h"
#include "platform/clock.h"

namespace quorix::media {
namespace {

constexpr uint32_t kPayloadSlack = 256;
constexpr uint32_t kVaPullValuesSize = 108;  // what the host is told of a pulled payload's body
constexpr std::size_t kMaskedPins = 16;
constexpr unsigned kOutputMaskShift = 16;
constexpr int kFirstYear = 1970;
constexpr int kSecondsPerMinute = 60;
constexpr int kDaylightMinutes = 60;
constexpr int32_t kMicrosecondsPerMillisecond = 1000;
constexpr uint32_t kMillisecondsPerSecond = 1000;

uint16_t ComputerMillisecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint16_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                               kMillisecondsPerSecond);
}

// The computer's standard time zone in minutes west of UTC and whether daylight time is in force, as the
// host's own clock functions report them.
struct ZoneNow {
  int16_t minutes_west = 0;
  int16_t daylight = 0;
};

ZoneNow ComputerZone() {
  const std::time_t now = platform::Clock().UtcNow();
  std::tm local{};
  std::tm utc{};
  if (!platform::ToLocal(now, local) || !platform::ToUtc(now, utc)) return {};
  const int64_t east_minutes = (SecondsFromCivil(local) - SecondsFromCivil(utc)) / kSecondsPerMinute;
  const bool daylight = local.tm_isdst > 0;
  return {.minutes_west = static_cast<int16_t>(-east_minutes + (daylight ? kDaylightMinutes : 0)),
          .daylight = static_cast<int16_t>(daylight ? 1 : 0)};
}

IoStatusRecord StatusHead(uint32_t type, uint32_t seconds) {
  IoStatusRecord record{};
  std::memcpy(record.tag, kEventTag, sizeof record.tag);
  record.size = sizeof(IoStatusRecord);
  record.type = type;
  record.seconds = seconds;
  record.milliseconds = ComputerMillisecond();
  const ZoneNow zone = ComputerZone();
  record.timezone_minutes_west = zone.minutes_west;
  record.daylight = zone.daylight;
  return record;
}

uint32_t MaskOf(const IoStates& states) {
  uint32_t mask = 0;
  for (std::size_t pin = 0; pin < kMaskedPins; ++pin) {
    if (states[pin] == 1) mask |= 1u << pin;
  }
  return mask;
}

VaEventHead AnalyticsHead(int32_t kind, uint32_t size, uint32_t size2, const QuorixSystemTime& time,
                          int32_t millisecond) {
  VaEventHead head{};
  std::memcpy(head.tag, kEventTag, sizeof head.tag);
  head.size = size;
  head.type = kEventAnalytics;
  head.kind = kind;
  head.size2 = size2;
  head.year = time.year;
  head.month = time.month;
  head.day = time.day;
  head.hour = time.hour;
  head.minute = time.minute;
  head.second = time.second;
  head.millisecond = millisecond;
  return head;
}

}  // namespace

QuorixSystemTime UtcSystemTime(std::time_t time) {
  std::tm parts{};
  return platform::ToUtc(time, parts) ? SystemTimeOf(parts) : QuorixSystemTime{};
}

QuorixSystemTime LocalSystemTime(std::time_t time) {
  std::tm parts{};
  return platform::ToLocal(time, parts) ? SystemTimeOf(parts) : QuorixSystemTime{};
}

std::optional<uint32_t> SecondsOf(const QuorixSystemTime& utc) {
  if (utc.year < kFirstYear || utc.month < 1 || utc.month > 12 || utc.day < 1 || utc.day > 31 ||
      utc.hour > 23 || utc.minute > 59 || utc.second > 60) {
    return std::nullopt;
  }
  const int64_t seconds = SecondsFromCivil(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
  if (seconds > int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<uint32_t>(seconds);
}

HostEventRecord MakeEventRecord(int32_t camera_index, uint32_t type, void* attachment, uint32_t size,
                                const QuorixSystemTime& time) {
  HostEventRecord record{};
  record.camera_index = camera_index;
  record.type = type;
  record.attachment = attachment;
  record.attachment_size = size;
  record.time = time;
  return record;
}

IoStatusRecord BuildIoStatusRecord(uint32_t seconds, const IoStates& inputs, const IoStates& outputs) {
  IoStatusRecord record = StatusHead(kEventIoStatus, seconds);
  record.io_mask = MaskOf(outputs) << kOutputMaskShift | MaskOf(inputs);
  return record;
}

IoStatusRecord BuildMotionRecord(uint32_t seconds, int32_t camera_index, bool motion) {
  IoStatusRecord record = StatusHead(kEventMotion, seconds);
  record.camera_index = static_cast<uint32_t>(camera_index);
  record.motion = motion ? 1 : 0;
  return record;
}

VaPullPayload BuildVaPullPayload(int32_t kind, const QuorixSystemTime& utc, int32_t value, int32_t key) {
  VaPullPayload payload{};
  payload.head = AnalyticsHead(kind, sizeof(VaPullPayload), kVaPullValuesSize, utc, 0);
  payload.value = value;
  payload.key = key;
  return payload;
}

PullGiveUpNotice MakeGiveUpNotice() {
  return {.reserved_0 = 0, .size = sizeof(PullGiveUpNotice), .type = kEventPullGaveUp, .reserved_c = 0};
}

bool VaPayloadBuffer::MakeVaPayloadEvent(int32_t kind, HostEventRecord* record, int32_t payload_length,
                                         const uint8_t* payload, const KsrExtendData* block) {
  if (payload == nullptr || record == nullptr || payload_length < 0) return false;
  const uint32_t total =
      static_cast<uint32_t>(sizeof(VaPayloadHeader)) + static_cast<uint32_t>(payload_length);

  QuorixSystemTime time{};
  int32_t millisecond = 0;
  if (block != nullptr && block->seconds > 0) {
    time = LocalSystemTime(block->seconds);
    millisecond = block->microseconds / kMicrosecondsPerMillisecond;
  } else {
    time = LocalSystemTime(platform::Clock().UtcNow());
    millisecond = block != nullptr
                      ? static_cast<int32_t>(platform::Clock().TickCountMs() % kMillisecondsPerSecond)
                      : ComputerMillisecond();
  }
  time.milliseconds = static_cast<uint16_t>(millisecond);

  if (m_capacity < total) {
    m_buffer.reset();
    m_capacity = total;
    try {
      m_buffer = std::make_unique_for_overwrite<uint8_t[]>(std::size_t{total} + kPayloadSlack);
    } catch (const std::bad_alloc&) {
      Log("<ONVIF> Create PayLoad Buffer Fail!! Length(%d)\n", static_cast<int>(total));
      m_capacity = 0;
      return false;
    }
  }

  VaPayloadHeader header{};
  header.head = AnalyticsHead(kind, total, total, time, millisecond);
  header.payload_length = static_cast<uint32_t>(payload_length);
  std::memcpy(m_buffer.get(), &header, sizeof header);
  std::memcpy(m_buffer.get() + sizeof header, payload, static_cast<std::size_t>(payload_length));
  *record = MakeEventRecord(0, kEventAnalytics, m_buffer.get(), total, time);
  return true;
}

}  // namespace quorix::media
