// The records in which events reach the host's EventCallback, built byte for byte as the host reads them.
// A record and its attachment are valid only during the host's call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

#include "quorix/events.h"
#include "quorix/rtsp_client.h"

namespace quorix::media {

// The last known state of each input or output, 1 active and 0 inactive; records carry entries 0 to 15.
inline constexpr std::size_t kIoStateCount = 32;
using IoStates = std::array<int32_t, kIoStateCount>;

// The calendar parts of a time, with the day of the week; all 0 when the time cannot be converted.
QuorixSystemTime UtcSystemTime(std::time_t time);
QuorixSystemTime LocalSystemTime(std::time_t time);
// Seconds since 1970 of a UTC calendar time; nothing when it is no valid date.
std::optional<uint32_t> SecondsOf(const QuorixSystemTime& utc);

// A host record of camera `camera_index` pointing at `attachment`; the caller keeps the attachment alive
// during the host's call.
HostEventRecord MakeEventRecord(int32_t camera_index, uint32_t type, void* attachment, uint32_t size,
                                const QuorixSystemTime& time);

// The input/output status attachment: the states of every input and output at `seconds` (since 1970, UTC),
// with the computer's millisecond, time zone and daylight flag of the moment it is built.
IoStatusRecord BuildIoStatusRecord(uint32_t seconds, const IoStates& inputs, const IoStates& outputs);
// The motion attachment of camera `camera_index`.
IoStatusRecord BuildMotionRecord(uint32_t seconds, int32_t camera_index, bool motion);

// A pulled analytics notification of `kind` at `utc`, with its state or count and its key.
VaPullPayload BuildVaPullPayload(int32_t kind, const QuorixSystemTime& utc, int32_t value, int32_t key);

// The attachment that tells the host the event thread gave up subscribing.
PullGiveUpNotice MakeGiveUpNotice();

// The buffer of one camera object in which the stream's analytics payloads reach the host. It only grows, so
// an event allocates only when its payload is larger than any before; the next event overwrites it. One
// thread at a time.
class VaPayloadBuffer {
 public:
  // Header and payload into the buffer, and `record` pointing at them, of kind `kind` and the time of the
  // stream's data block (the computer's local time without one). False, `record` untouched, for no payload,
  // a negative length or a buffer that cannot grow.
  bool MakeVaPayloadEvent(int32_t kind, HostEventRecord* record, int32_t payload_length,
                          const uint8_t* payload, const KsrExtendData* block);

  // The largest event that fits: the bytes allocated less the slack kept beyond it.
  uint32_t Capacity() const { return m_capacity; }

 private:
  std::unique_ptr<uint8_t[]> m_buffer;
  uint32_t m_capacity = 0;
};

}  // namespace quorix::media
