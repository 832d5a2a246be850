// Stand-ins for two-way audio tests: a microphone that delivers the halves a test gives it, a back channel
// that records every command and the exact bytes sent, and a watcher of the log.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "media/audio/two_way_audio.h"
#include "platform/microphone.h"

namespace quorix::test {

// Long enough for any machine; a wait that works ends at once.
constexpr auto kGenerous = std::chrono::seconds(20);

// What the test controls of every microphone that its opener makes.
struct MicrophoneScript {
  // Guards every other field. The test thread and the threads that use the microphone both reach
  // them.
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::vector<uint8_t>> halves;  // each one is handed out as a filled half
  // Stays set until a Wait consumes it or ClearQuit clears it, so a Quit that comes before the
  // Wait is not lost.
  bool quit = false;
  int opened = 0;
  // Raised by the microphone's constructor and lowered by its destructor, so 0 means that each one
  // made has been destroyed.
  int alive = 0;
  // Any value but kNone makes the opener return this failure and no microphone.
  platform::MicrophoneFailure failure = platform::MicrophoneFailure::kNone;
  long error = 0;

  // Works with no microphone open too: the bytes stay queued here, and the next microphone on this
  // script receives them.
  void Deliver(std::vector<uint8_t> bytes) {
    {
      std::lock_guard<std::mutex> hold(lock);
      halves.push_back(std::move(bytes));
    }
    changed.notify_all();
  }
  int Opened() {
    std::lock_guard<std::mutex> hold(lock);
    return opened;
  }
  int Alive() {
    std::lock_guard<std::mutex> hold(lock);
    return alive;
  }
};

// Takes its audio from the shared script and keeps just the half it is handing out. Microphones
// opened one after another on the same script continue the same queue.
class ScriptedMicrophone final : public platform::Microphone {
 public:
  explicit ScriptedMicrophone(std::shared_ptr<MicrophoneScript> script) : m_script(std::move(script)) {
    std::lock_guard<std::mutex> hold(m_script->lock);
    ++m_script->alive;
  }
  ~ScriptedMicrophone() override {
    std::lock_guard<std::mutex> hold(m_script->lock);
    --m_script->alive;
  }
  bool Start() override { return true; }
  void Stop() override {}
  // Blocks until there is a half or a quit. A quit goes first and leaves the queued halves where
  // they are.
  platform::MicrophoneWake Wait() override {
    std::unique_lock<std::mutex> hold(m_script->lock);
    m_script->changed.wait(hold, [&] { return m_script->quit || !m_script->halves.empty(); });
    if (m_script->quit) {
      // One Quit ends one Wait; left set, it would end the next one as well.
      m_script->quit = false;
      return platform::MicrophoneWake::kQuit;
    }
    m_current = std::move(m_script->halves.front());
    m_script->halves.pop_front();
    // The flag flips before it is read, so the first wake reports kFirstHalf, the next
    // kSecondHalf, and so on in turn.
    m_second = !m_second;
    return m_second ? platform::MicrophoneWake::kFirstHalf : platform::MicrophoneWake::kSecondHalf;
  }
  // Ignores the half number and passes on what the last Wait took, whatever its size, as one
  // piece. The pointer is good until the next Wait replaces m_current. No lock is held here, so
  // Wait and ReadHalf must run on the same thread.
  bool ReadHalf(int /*half*/, const std::function<void(const platform::MicrophoneHalf&)>& take) override {
    platform::MicrophoneHalf bytes;
    bytes.first = m_current.data();
    bytes.first_length = m_current.size();
    take(bytes);
    return true;
  }
  void Quit() override {
    {
      std::lock_guard<std::mutex> hold(m_script->lock);
      m_script->quit = true;
    }
    m_script->changed.notify_all();
  }
  void ClearQuit() override {
    std::lock_guard<std::mutex> hold(m_script->lock);
    m_script->quit = false;
  }

 private:
  std::shared_ptr<MicrophoneScript> m_script;
  std::vector<uint8_t> m_current;
  bool m_second = false;
};

// The returned opener holds its own reference to the script and ignores the format asked for.
// Failed attempts count in `opened` too.
inline platform::MicrophoneOpener ScriptedOpener(const std::shared_ptr<MicrophoneScript>& script) {
  return [script](const platform::MicrophoneFormat&) {
    platform::MicrophoneOpening opening;
    {
      std::lock_guard<std::mutex> hold(script->lock);
      ++script->opened;
      opening.failure = script->failure;
      opening.error = script->error;
    }
    if (opening.failure == platform::MicrophoneFailure::kNone) {
      // Made after the lock is released: the constructor takes the same mutex, which is not
      // recursive, and would deadlock inside the block above.
      opening.microphone = std::make_unique<ScriptedMicrophone>(script);
    }
    return opening;
  };
}

struct BackChannelCall {
  KsrSetInfoCode code;
  std::vector<uint8_t> bytes;  // what a kBackChannelAudio block carried
};

class RecordingBackChannel final : public media::BackChannel {
 public:
  bool HasReceiver() override {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_receiver;
  }
  // Without a receiver it returns false, records nothing and leaves `data` untouched. Otherwise
  // the call is recorded in order, and kBackChannelOn also writes kCodec through `data`.
  bool SetInfo(KsrSetInfoCode code, void* data) override {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      if (!m_receiver) return false;
      BackChannelCall call{code, {}};
      if (code == KsrSetInfoCode::kBackChannelAudio) {
        const auto* block = static_cast<const KsrAudioBlock*>(data);
        // Copies the audio, so the record stays right after the caller reuses or frees its buffer.
        call.bytes.assign(block->data, block->data + block->length);
      } else if (code == KsrSetInfoCode::kBackChannelOn) {
        *static_cast<int32_t*>(data) = kCodec;
      }
      m_calls.push_back(std::move(call));
    }
    m_changed.notify_all();
    return true;
  }

  void SetReceiver(bool present) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_receiver = present;
  }
  // Returns a copy made under the lock, so a test can walk it while other threads go on sending.
  std::vector<BackChannelCall> Calls() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_calls;
  }
  // Takes no lock itself because Calls does; holding m_lock here would deadlock.
  std::vector<std::vector<uint8_t>> Sends() {
    std::vector<std::vector<uint8_t>> sends;
    for (const BackChannelCall& call : Calls()) {
      if (call.code == KsrSetInfoCode::kBackChannelAudio) sends.push_back(call.bytes);
    }
    return sends;
  }
  // True once `count` audio blocks have been sent.
  bool WaitForSends(std::size_t count) {
    std::unique_lock<std::mutex> hold(m_lock);
    // Counts afresh at each wake, so blocks sent before the wait began count as well. Gives false
    // if kGenerous passes first.
    return m_changed.wait_for(hold, kGenerous, [&] {
      std::size_t sends = 0;
      for (const BackChannelCall& call : m_calls) sends += call.code == KsrSetInfoCode::kBackChannelAudio;
      return sends >= count;
    });
  }

  // Tests look for this number in the log, as in "Codec(7)".
  static constexpr int32_t kCodec = 7;

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_receiver = true;
  std::vector<BackChannelCall> m_calls;
};

// Keeps every log line while it lives.
class LogLines {
 public:
  LogLines() {
    SetLogWatcher([this](std::string_view line) {
      {
        std::lock_guard<std::mutex> hold(m_lock);
        m_lines.emplace_back(line);
      }
      m_changed.notify_all();
    });
  }
  // Removes the watcher before the members it writes to are destroyed.
  ~LogLines() { SetLogWatcher(nullptr); }
  // The watcher holds `this`, so a copy would not be the object that receives the lines.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  bool Has(std::string_view line) {
    std::lock_guard<std::mutex> hold(m_lock);
    return Holds(line);
  }
  // True once the line has been written.
  bool WaitFor(std::string_view line) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, kGenerous, [&] { return Holds(line); });
  }

 private:
  // The caller must hold m_lock. Compares whole lines, so the text looked for needs its exact
  // spaces and line end.
  bool Holds(std::string_view line) const {
    for (const std::string& kept : m_lines) {
      if (kept == line) return true;
    }
    return false;
  }

  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_lines;
};

// Bytes of 16-bit PCM in the machine's order.
inline std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * sizeof(int16_t));
  // An empty vector may give a null pointer, which memcpy must not get even for a length of 0.
  if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

}  // namespace quorix::test
