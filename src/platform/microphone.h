// The computer's default sound-capture device, read as a loop of two equal halves: while the loop runs, the
// device fills one half while the other is read. One thread waits for each filled half and reads it; any
// thread may stop the loop or wake that waiter. Tests put a microphone of their own in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace quorix::platform {

struct MicrophoneFormat {
  int block_bytes = 0;  // one half of the loop
  int sample_rate = 0;
  int bits_per_sample = 0;  // mono, linear PCM in the machine's byte order
};

// Why a microphone could not be opened, so that the caller can say it in its own words.
enum class MicrophoneFailure { kNone, kDevice, kBuffer, kNotifyInterface, kNotifyPositions };

enum class MicrophoneWake { kFirstHalf, kSecondHalf, kStopped, kQuit };

// The bytes of one filled half, in at most two parts.
struct MicrophoneHalf {
  const uint8_t* first = nullptr;
  std::size_t first_length = 0;
  const uint8_t* second = nullptr;
  std::size_t second_length = 0;
};

class Microphone {
 public:
  virtual ~Microphone() = default;  // stops the loop and releases the device
  // Starts capturing round the loop; false when the device refuses.
  virtual bool Start() = 0;
  // Stops the loop; the waiter hears kStopped.
  virtual void Stop() = 0;
  // Waits without a time-out for a filled half, the stop, or Quit. Only one thread waits.
  virtual MicrophoneWake Wait() = 0;
  // Hands `take` the bytes of half 0 or 1 while they stay put; false when they cannot be had.
  virtual bool ReadHalf(int half, const std::function<void(const MicrophoneHalf&)>& take) = 0;
  // Wakes the waiter once with kQuit; ClearQuit forgets a wake that nobody heard.
  virtual void Quit() = 0;
  virtual void ClearQuit() = 0;
};

struct MicrophoneOpening {
  std::unique_ptr<Microphone> microphone;  // null on failure
  MicrophoneFailure failure = MicrophoneFailure::kNone;
  long error = 0;  // the system's code, for kBuffer
};

using MicrophoneOpener = std::function<MicrophoneOpening(const MicrophoneFormat&)>;

// Opens the system's default capture device for the format.
MicrophoneOpening OpenDefaultMicrophone(const MicrophoneFormat& format);

// Opens through the opener in force: the system's unless a test has put its own in place (an empty one
// restores the system's).
MicrophoneOpening OpenMicrophone(const MicrophoneFormat& format);
void SetMicrophoneForTesting(MicrophoneOpener opener);

// Gives the calling thread the highest normal priority, so that a capture loop is read before it wraps.
void RaiseCaptureThreadPriority();

}  // namespace quorix::platform
