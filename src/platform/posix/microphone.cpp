// ALSA's default capture device. The device is only ever touched by the thread that waits, so that no two
// threads use it at once: Stop and Quit reach that thread through a wake-up pipe.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <optional>
#include <vector>

#include "platform/microphone.h"

namespace quorix::platform {
namespace {

constexpr char kWakeQuit = 'Q';
constexpr char kWakeStop = 'S';
constexpr char kDefaultDevice[] = "default";
constexpr unsigned kMicrosecondsPerSecond = 1000000;

class AlsaMicrophone final : public Microphone {
 public:
  AlsaMicrophone(snd_pcm_t* pcm, int block_bytes, int frame_bytes, const int wake[2])
      : m_pcm(pcm),
        m_blockBytes(static_cast<std::size_t>(block_bytes)),
        m_frameBytes(static_cast<std::size_t>(frame_bytes)),
        m_loop(2 * m_blockBytes),
        m_wakeRead(wake[0]),
        m_wakeWrite(wake[1]) {}
  AlsaMicrophone(const AlsaMicrophone&) = delete;
  AlsaMicrophone& operator=(const AlsaMicrophone&) = delete;

  ~AlsaMicrophone() override {
    snd_pcm_close(m_pcm);
    close(m_wakeRead);
    close(m_wakeWrite);
  }

  bool Start() override {
    if (snd_pcm_prepare(m_pcm) < 0 || snd_pcm_start(m_pcm) < 0) return false;
    m_filled = 0;
    m_half = 0;
    m_capturing = true;
    return true;
  }

  void Stop() override { Wake(kWakeStop); }
  void Quit() override { Wake(kWakeQuit); }

  void ClearQuit() override {
    char drained[16];
    while (read(m_wakeRead, drained, sizeof drained) > 0) {
    }
  }

  MicrophoneWake Wait() override {
    for (;;) {
      const int device_count = m_capturing ? snd_pcm_poll_descriptors_count(m_pcm) : 0;
      std::vector<pollfd> fds(1 + static_cast<std::size_t>(device_count > 0 ? device_count : 0));
      fds[0] = {m_wakeRead, POLLIN, 0};
      if (fds.size() > 1) {
        snd_pcm_poll_descriptors(m_pcm, &fds[1], static_cast<unsigned>(fds.size() - 1));
      }
      if (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return MicrophoneWake::kQuit;  // nothing more can be waited for
      }
      if ((fds[0].revents & POLLIN) != 0) {
        char wake = 0;
        if (read(m_wakeRead, &wake, 1) == 1) {
          if (wake == kWakeQuit) return MicrophoneWake::kQuit;
          if (wake == kWakeStop && m_capturing) {
            snd_pcm_drop(m_pcm);
            m_capturing = false;
            return MicrophoneWake::kStopped;
          }
        }
      }
      if (fds.size() < 2) continue;
      unsigned short events = 0;
      snd_pcm_poll_descriptors_revents(m_pcm, &fds[1], static_cast<unsigned>(fds.size() - 1), &events);
      if ((events & (POLLIN | POLLERR)) == 0) continue;
      if (const auto wake = ReadSome(); wake.has_value()) return *wake;
    }
  }

  bool ReadHalf(int half, const std::function<void(const MicrophoneHalf&)>& take) override {
    if (half != 0 && half != 1) return false;
    MicrophoneHalf bytes;
    bytes.first = m_loop.data() + static_cast<std::size_t>(half) * m_blockBytes;
    bytes.first_length = m_blockBytes;
    take(bytes);
    return true;
  }

 private:
  void Wake(char what) {
    // A full pipe already holds a wake-up for the waiter.
    [[maybe_unused]] const ssize_t written = write(m_wakeWrite, &what, 1);
  }

  // Reads what the device holds into the half being filled; says which half is full once it is.
  std::optional<MicrophoneWake> ReadSome() {
    uint8_t* at = m_loop.data() + m_half * m_blockBytes + m_filled;
    const auto frames = static_cast<snd_pcm_uframes_t>((m_blockBytes - m_filled) / m_frameBytes);
    const snd_pcm_sframes_t got = snd_pcm_readi(m_pcm, at, frames);
    if (got == -EAGAIN) return std::nullopt;
    if (got < 0) {
      // An overrun or a suspension: start again; a device that has gone away ends the loop.
      if (snd_pcm_recover(m_pcm, static_cast<int>(got), 1) < 0) {
        m_capturing = false;
        return MicrophoneWake::kStopped;
      }
      snd_pcm_start(m_pcm);
      return std::nullopt;
    }
    m_filled += static_cast<std::size_t>(got) * m_frameBytes;
    if (m_filled < m_blockBytes) return std::nullopt;
    const std::size_t full = m_half;
    m_filled = 0;
    m_half = 1 - m_half;
    return full == 0 ? MicrophoneWake::kFirstHalf : MicrophoneWake::kSecondHalf;
  }

  snd_pcm_t* const m_pcm;
  const std::size_t m_blockBytes;
  const std::size_t m_frameBytes;
  std::vector<uint8_t> m_loop;
  std::size_t m_half = 0;
  std::size_t m_filled = 0;
  std::atomic<bool> m_capturing{false};
  const int m_wakeRead;
  const int m_wakeWrite;
};

void Silent(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
            const char* /*format*/, va_list /*arguments*/) {}

// The library leaves the host's standard streams alone: while this thread opens the device, ALSA's own
// complaints (a computer without sound cards has many) go nowhere; what failed is in the result. The
// thread's own handler is looked up, because ALSA's header declares it without C linkage.
class QuietAlsa {
 public:
  QuietAlsa() {
    if (m_set != nullptr) m_previous = m_set(Silent);
  }
  ~QuietAlsa() {
    if (m_set != nullptr) m_set(m_previous);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetLocal = snd_local_error_handler_t (*)(snd_local_error_handler_t);
  const SetLocal m_set = reinterpret_cast<SetLocal>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_local"));
  snd_local_error_handler_t m_previous = nullptr;
};

}  // namespace

MicrophoneOpening OpenDefaultMicrophone(const MicrophoneFormat& format) {
  MicrophoneOpening opening;
  const QuietAlsa quiet;
  const int frame_bytes = format.bits_per_sample / 8;
  const snd_pcm_format_t sample_format = format.bits_per_sample == 16  ? SND_PCM_FORMAT_S16
                                         : format.bits_per_sample == 8 ? SND_PCM_FORMAT_U8
                                                                       : SND_PCM_FORMAT_UNKNOWN;
  if (sample_format == SND_PCM_FORMAT_UNKNOWN || format.sample_rate <= 0 || format.block_bytes <= 0 ||
      format.block_bytes % frame_bytes != 0) {
    opening.failure = MicrophoneFailure::kBuffer;
    opening.error = -EINVAL;
    return opening;
  }
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, kDefaultDevice, SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (error < 0) {
    opening.failure = MicrophoneFailure::kDevice;
    opening.error = error;
    return opening;
  }
  // The device keeps about the loop's two halves.
  const auto frames = static_cast<unsigned long long>(format.block_bytes / frame_bytes);
  const auto latency =
      static_cast<unsigned>(2 * frames * kMicrosecondsPerSecond / static_cast<unsigned>(format.sample_rate));
  error = snd_pcm_set_params(pcm, sample_format, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                             static_cast<unsigned>(format.sample_rate), 1, latency);
  if (error < 0) {
    snd_pcm_close(pcm);
    opening.failure = MicrophoneFailure::kBuffer;
    opening.error = error;
    return opening;
  }
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    snd_pcm_close(pcm);
    opening.failure = MicrophoneFailure::kNotifyInterface;
    return opening;
  }
  try {
    opening.microphone = std::make_unique<AlsaMicrophone>(pcm, format.block_bytes, frame_bytes, wake);
  } catch (...) {
    snd_pcm_close(pcm);
    close(wake[0]);
    close(wake[1]);
    opening.failure = MicrophoneFailure::kDevice;
  }
  return opening;
}

void RaiseCaptureThreadPriority() {
  // Raising a thread above the others needs rights that a normal process lacks; the default is kept.
}

}  // namespace quorix::platform
