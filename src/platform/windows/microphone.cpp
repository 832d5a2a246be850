// DirectSound capture on the default device: a wave-mapped buffer of two halves, a position notification at
// the end of each half and one when the capture stops, and a quit event, all auto-reset.
#include <windows.h>
// The wave format that DirectSound's header needs, which the lean Windows header leaves out.
#include <mmreg.h>
#include <mmsystem.h>
// After the two above.
#include <dsound.h>

#include "platform/microphone.h"

namespace quorix::platform {
namespace {

enum Event : DWORD { kFirstHalfFull, kSecondHalfFull, kCaptureStopped, kQuitEvent, kEventCount };

template <typename T>
void ReleaseCom(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

class DirectSoundMicrophone final : public Microphone {
 public:
  explicit DirectSoundMicrophone(int block_bytes) : m_blockBytes(static_cast<DWORD>(block_bytes)) {}
  DirectSoundMicrophone(const DirectSoundMicrophone&) = delete;
  DirectSoundMicrophone& operator=(const DirectSoundMicrophone&) = delete;

  ~DirectSoundMicrophone() override {
    if (m_buffer != nullptr) m_buffer->Stop();
    ReleaseCom(m_buffer);
    ReleaseCom(m_device);
    for (HANDLE& event : m_events) {
      if (event != nullptr) CloseHandle(event);
      event = nullptr;
    }
  }

  MicrophoneOpening Open(const MicrophoneFormat& format) {
    MicrophoneOpening opening;
    if (FAILED(DirectSoundCaptureCreate(nullptr, &m_device, nullptr))) {
      opening.failure = MicrophoneFailure::kDevice;
      return opening;
    }
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = 1;
    wave.nSamplesPerSec = static_cast<DWORD>(format.sample_rate);
    wave.wBitsPerSample = static_cast<WORD>(format.bits_per_sample);
    wave.nBlockAlign = static_cast<WORD>(format.bits_per_sample / 8);
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    wave.cbSize = 0;
    DSCBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSCBCAPS_WAVEMAPPED;
    description.dwBufferBytes = 2 * m_blockBytes;
    description.lpwfxFormat = &wave;
    const HRESULT created = m_device->CreateCaptureBuffer(&description, &m_buffer, nullptr);
    if (FAILED(created)) {
      opening.failure = MicrophoneFailure::kBuffer;
      opening.error = static_cast<long>(created);
      return opening;
    }
    for (HANDLE& event : m_events) {
      event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      if (event == nullptr) {
        opening.failure = MicrophoneFailure::kNotifyInterface;
        return opening;
      }
    }
    opening.failure = SetNotifications();
    return opening;
  }

  bool Start() override { return m_buffer->Start(DSCBSTART_LOOPING) == DS_OK; }
  void Stop() override { m_buffer->Stop(); }
  void Quit() override { SetEvent(m_events[kQuitEvent]); }
  void ClearQuit() override { ResetEvent(m_events[kQuitEvent]); }

  MicrophoneWake Wait() override {
    for (;;) {
      const DWORD woken = WaitForMultipleObjects(kEventCount, m_events, FALSE, INFINITE);
      switch (woken) {
        case WAIT_OBJECT_0 + kFirstHalfFull: return MicrophoneWake::kFirstHalf;
        case WAIT_OBJECT_0 + kSecondHalfFull: return MicrophoneWake::kSecondHalf;
        case WAIT_OBJECT_0 + kCaptureStopped: return MicrophoneWake::kStopped;
        case WAIT_OBJECT_0 + kQuitEvent: return MicrophoneWake::kQuit;
        case WAIT_FAILED:
          // The events are gone: waiting again would only spin.
          return MicrophoneWake::kQuit;
        default: break;
      }
    }
  }

  bool ReadHalf(int half, const std::function<void(const MicrophoneHalf&)>& take) override {
    if (half != 0 && half != 1) return false;
    void* first = nullptr;
    void* second = nullptr;
    DWORD first_length = 0;
    DWORD second_length = 0;
    if (m_buffer->Lock(m_blockBytes * static_cast<DWORD>(half), m_blockBytes, &first, &first_length, &second,
                       &second_length, 0) != DS_OK) {
      return false;
    }
    MicrophoneHalf bytes;
    bytes.first = static_cast<const uint8_t*>(first);
    bytes.first_length = first != nullptr ? first_length : 0;
    bytes.second = static_cast<const uint8_t*>(second);
    bytes.second_length = second != nullptr ? second_length : 0;
    take(bytes);
    m_buffer->Unlock(first, first_length, second, second_length);
    return true;
  }

 private:
  MicrophoneFailure SetNotifications() {
    IDirectSoundNotify* notify = nullptr;
    if (FAILED(m_buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)))) {
      return MicrophoneFailure::kNotifyInterface;
    }
    DSBPOSITIONNOTIFY positions[] = {
        {m_blockBytes - 1, m_events[kFirstHalfFull]},
        {2 * m_blockBytes - 1, m_events[kSecondHalfFull]},
        {static_cast<DWORD>(DSBPN_OFFSETSTOP), m_events[kCaptureStopped]},
    };
    const bool set = SUCCEEDED(notify->SetNotificationPositions(3, positions));
    notify->Release();
    return set ? MicrophoneFailure::kNone : MicrophoneFailure::kNotifyPositions;
  }

  const DWORD m_blockBytes;
  IDirectSoundCapture* m_device = nullptr;
  IDirectSoundCaptureBuffer* m_buffer = nullptr;
  HANDLE m_events[kEventCount] = {};
};

}  // namespace

MicrophoneOpening OpenDefaultMicrophone(const MicrophoneFormat& format) {
  MicrophoneOpening opening;
  if (format.block_bytes <= 0 || format.sample_rate <= 0 ||
      (format.bits_per_sample != 8 && format.bits_per_sample != 16)) {
    opening.failure = MicrophoneFailure::kBuffer;
    opening.error = static_cast<long>(DSERR_INVALIDPARAM);
    return opening;
  }
  try {
    auto microphone = std::make_unique<DirectSoundMicrophone>(format.block_bytes);
    opening = microphone->Open(format);
    if (opening.failure == MicrophoneFailure::kNone) opening.microphone = std::move(microphone);
  } catch (...) {
    opening = {};
    opening.failure = MicrophoneFailure::kDevice;
  }
  return opening;
}

void RaiseCaptureThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST); }

}  // namespace quorix::platform
