// The computer's microphone for two-way audio: each half of the capture loop, once filled, goes into the
// object's ring buffer, where the audio sender finds it. A ring buffer that overflows is emptied, so that
// the sender never works on audio older than the buffer holds. The capture thread lives from StartCapture
// until the object is destroyed, which joins it before it lets the device go.
#pragma once

#include <atomic>
#include <memory>

#include "media/audio/block_fifo.h"
#include "platform/library_thread.h"
#include "platform/microphone.h"

namespace quorix::media {

class CMicCapture {
 public:
  explicit CMicCapture(platform::MicrophoneOpener open = platform::OpenMicrophone);
  CMicCapture(const CMicCapture&) = delete;
  CMicCapture& operator=(const CMicCapture&) = delete;
  virtual ~CMicCapture();

  // Opens the microphone for a loop of two `block_bytes` halves of mono PCM; 1, or 0 after the log line
  // that says what failed.
  int Init(int block_bytes, int sample_rate, int bits_per_sample);
  // Starts the loop and the capture thread; false when the device does not start.
  bool StartCapture();
  // Stops the loop; the capture thread waits on until the object goes.
  void StopCapture();

  CBlockFIFO& Fifo() { return m_fifo; }

 private:
  void CaptureThreadProc();
  void StopCaptureThread();
  void Keep(const uint8_t* bytes, std::size_t length, bool second_part);

  const platform::MicrophoneOpener m_open;
  std::atomic<bool> m_running{false};
  bool m_closing = false;
  std::unique_ptr<platform::Microphone> m_microphone;
  platform::LibraryThread m_thread;
  CBlockFIFO m_fifo;
};

}  // namespace quorix::media
