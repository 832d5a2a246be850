/*
 * Runs a thread that waits on the microphone and copies each filled half of its loop into m_fifo.
 * Init opens the device and StartCapture starts both device and thread, in that order. StopCapture
 * stops only the device, while StopCaptureThread wakes and joins the thread. The thread uses
 * m_microphone without a lock, so it has to be joined before that pointer changes.
 */
#include "media/audio/mic_capture.h"

#include <utility>

#include "base/log.h"

namespace quorix::media {

using platform::MicrophoneFailure;
using platform::MicrophoneWake;

CMicCapture::CMicCapture(platform::MicrophoneOpener open)
    : m_open(open ? std::move(open) : platform::MicrophoneOpener(platform::OpenMicrophone)) {}

CMicCapture::~CMicCapture() {
  if (m_closing) return;
  m_closing = true;
  StopCaptureThread();
  m_microphone.reset();
  m_closing = false;
}

int CMicCapture::Init(int block_bytes, int sample_rate, int bits_per_sample) {
  // A second Init replaces the device, so a thread from an earlier start must be gone first.
  StopCaptureThread();
  m_microphone.reset();
  platform::MicrophoneOpening opening = m_open({block_bytes, sample_rate, bits_per_sample});
  switch (opening.failure) {
    case MicrophoneFailure::kNone: break;
    case MicrophoneFailure::kDevice: Log("Can't Initialize the DSound Capture system \n"); return 0;
    case MicrophoneFailure::kBuffer: Log("Error %d\n", static_cast<int>(opening.error)); return 0;
    case MicrophoneFailure::kNotifyInterface: Log("QueryInterface fail\n "); return 0;
    case MicrophoneFailure::kNotifyPositions: Log("Set Notification fail\n "); return 0;
  }
  if (opening.microphone == nullptr) return 0;
  m_microphone = std::move(opening.microphone);
  return 1;
}

bool CMicCapture::StartCapture() {
  if (m_microphone == nullptr || !m_microphone->Start()) return false;
  StopCaptureThread();
  // Set before the thread starts, or its loop could find false and end at once.
  m_running = true;
  if (!m_thread.Start([this] { CaptureThreadProc(); })) {
    m_running = false;
    m_microphone->Stop();
    return false;
  }
  return true;
}

void CMicCapture::StopCapture() {
  if (m_microphone != nullptr) m_microphone->Stop();
}

void CMicCapture::StopCaptureThread() {
  m_running = false;
  if (m_microphone == nullptr) return;
  // Clearing m_running does not end a Wait in progress; Quit does. The request is cleared after
  // the join, so that the next thread does not leave on it.
  m_microphone->Quit();
  m_thread.Join();
  m_microphone->ClearQuit();
}

void CMicCapture::CaptureThreadProc() {
  platform::RaiseCaptureThreadPriority();
  while (m_running) {
    const MicrophoneWake wake = m_microphone->Wait();
    if (wake == MicrophoneWake::kQuit) return;
    // The device stopped but the thread was not told to quit, so it goes back to waiting.
    if (wake == MicrophoneWake::kStopped) continue;
    if (!m_running) return;
    const int half = wake == MicrophoneWake::kFirstHalf ? 0 : 1;
    m_microphone->ReadHalf(half, [this](const platform::MicrophoneHalf& bytes) {
      Keep(bytes.first, bytes.first_length, false);
      // A half may arrive in two pieces. If the first overflowed, the ring buffer has been emptied
      // and the second can still go in.
      if (bytes.second != nullptr && bytes.second_length > 0) Keep(bytes.second, bytes.second_length, true);
    });
  }
}

// The part that does not fit is lost together with all that was held.
void CMicCapture::Keep(const uint8_t* bytes, std::size_t length, bool second_part) {
  if (bytes == nullptr || m_fifo.Put(bytes, length)) return;
  m_fifo.Empty();
  if (second_part) {
    Log("<Brin>MIC Capture FIFO2 Full \n");
  } else {
    Log("<Brin>MIC Capture FIFO Full \n");
  }
}

}  // namespace quorix::media
