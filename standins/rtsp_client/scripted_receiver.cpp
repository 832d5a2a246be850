#include "scripted_receiver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "quorix/events.h"
#include "quorix/interface_records.h"

namespace quorix::standins {
namespace {

constexpr size_t kMaxBackChannelBytes = 16 * 1024 * 1024;
constexpr int32_t kAudioSampleRate = 8000;

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  const size_t length = text != nullptr ? strnlen(text, N - 1) : 0;
  std::memcpy(field, text != nullptr ? text : "", length);
  field[length] = '\0';
}

// How many bytes lie behind the data pointer of each SetInfo code.
uint32_t ValueSize(KsrSetInfoCode code) {
  switch (code) {
    case KsrSetInfoCode::kMacAddress: return 6;
    case KsrSetInfoCode::kBackChannelOn:
    case KsrSetInfoCode::kStreamDisableMask:
    case KsrSetInfoCode::kStrictMode:
    case KsrSetInfoCode::kStreamValue:
    case KsrSetInfoCode::kBufferTime:
    case KsrSetInfoCode::kTwoWayAudioUdp: return 4;
    case KsrSetInfoCode::kBrandOption10:
    case KsrSetInfoCode::kSei:
    case KsrSetInfoCode::kBrandOption15:
    case KsrSetInfoCode::kBrandOption18: return 1;
    default: return 0;
  }
}

// All that one receiver did, kept after it is released. Guarded by the registry's lock.
struct ReceiverState {
  ScriptedReceiverRecord record{};
  std::vector<uint8_t> back_channel;
  std::deque<ScriptedDelivery> queue;
  bool running = false;  // started and not stopped: deliveries are taken
  bool busy = false;     // a delivery is being made
  bool counted = true;   // made since the last Reset
  std::condition_variable work;
  std::condition_variable done;
};

class Registry final : public ScriptedControl {
 public:
  void QUORIX_THISCALL Reset() override {
    std::lock_guard guard(m_lock);
    for (auto& state : m_receivers) state->counted = false;
    m_receivers.clear();
    m_created = m_released = 0;
    m_start_result = true;
  }
  void QUORIX_THISCALL UseScripted(bool on) override { m_use_scripted = on; }
  void QUORIX_THISCALL SetStartResult(bool result) override {
    std::lock_guard guard(m_lock);
    m_start_result = result;
  }
  int32_t QUORIX_THISCALL CreatedCount() override {
    std::lock_guard guard(m_lock);
    return m_created;
  }
  int32_t QUORIX_THISCALL ReleasedCount() override {
    std::lock_guard guard(m_lock);
    return m_released;
  }
  bool QUORIX_THISCALL Receiver(int32_t index, ScriptedReceiverRecord* record) override {
    std::lock_guard guard(m_lock);
    ReceiverState* state = Find(index);
    if (state == nullptr || record == nullptr) return false;
    *record = state->record;
    return true;
  }
  uint32_t QUORIX_THISCALL BackChannel(int32_t index, uint8_t* out, uint32_t capacity) override {
    std::lock_guard guard(m_lock);
    ReceiverState* state = Find(index);
    if (state == nullptr) return 0;
    if (out != nullptr)
      std::copy_n(state->back_channel.begin(), std::min<size_t>(capacity, state->back_channel.size()), out);
    return static_cast<uint32_t>(state->back_channel.size());
  }
  bool QUORIX_THISCALL Deliver(int32_t index, const ScriptedDelivery* delivery) override {
    if (delivery == nullptr || delivery->count < 1) return false;
    std::lock_guard guard(m_lock);
    ReceiverState* state = Find(index);
    if (state == nullptr || !state->running) return false;
    state->queue.push_back(*delivery);
    state->work.notify_all();
    return true;
  }
  bool QUORIX_THISCALL WaitDelivered(int32_t index, uint32_t timeout_ms) override {
    std::unique_lock guard(m_lock);
    ReceiverState* state = Find(index);
    if (state == nullptr) return false;
    const auto state_ref = m_receivers[static_cast<size_t>(index)];  // stays while this waits
    return state_ref->done.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&] {
      return (state_ref->queue.empty() && !state_ref->busy) || !state_ref->running;
    }) && state_ref->queue.empty();
  }

  std::shared_ptr<ReceiverState> Add() {
    auto state = std::make_shared<ReceiverState>();
    std::lock_guard guard(m_lock);
    m_receivers.push_back(state);
    ++m_created;
    return state;
  }
  void Released(ReceiverState& state) {
    std::lock_guard guard(m_lock);
    state.record.released = true;
    if (state.counted) ++m_released;
  }
  bool StartResult() {
    std::lock_guard guard(m_lock);
    return m_start_result;
  }
  bool UsingScripted() const { return m_use_scripted; }
  std::mutex& Lock() { return m_lock; }

 private:
  ReceiverState* Find(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < m_receivers.size()
               ? m_receivers[static_cast<size_t>(index)].get()
               : nullptr;
  }

  std::mutex m_lock;
  std::vector<std::shared_ptr<ReceiverState>> m_receivers;
  int32_t m_created = 0;
  int32_t m_released = 0;
  bool m_start_result = true;
  std::atomic<bool> m_use_scripted{false};
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

class ScriptedReceiver final : public LibraryReceiver {
 public:
  ScriptedReceiver() : m_state(TheRegistry().Add()) {}
  ~ScriptedReceiver() override {
    Halt();
    TheRegistry().Released(*m_state);
  }

  bool QUORIX_THISCALL Start(const char* uri, const char* user_name, const char* password, int32_t transport,
                             int32_t stream_value, int32_t mode, CQuorixObjectCallback* callback,
                             int32_t last_value) override {
    const bool result = TheRegistry().StartResult();
    {
      std::lock_guard guard(TheRegistry().Lock());
      ScriptedReceiverRecord& record = m_state->record;
      ++record.start_calls;
      CopyText(record.start.uri, uri);
      CopyText(record.start.user_name, user_name);
      CopyText(record.start.password, password);
      record.start.transport = transport;
      record.start.stream_value = stream_value;
      record.start.mode = mode;
      record.start.last_value = last_value;
      record.start.callback = callback;
    }
    Halt();
    if (!result || callback == nullptr) return false;
    m_callback = callback;
    m_halt = false;
    {
      std::lock_guard guard(TheRegistry().Lock());
      m_state->running = true;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
  }

  void QUORIX_THISCALL Decode() override {
    std::lock_guard guard(TheRegistry().Lock());
    ++m_state->record.decode_calls;
  }

  void QUORIX_THISCALL Stop() override {
    {
      std::lock_guard guard(TheRegistry().Lock());
      ++m_state->record.stop_calls;
    }
    Halt();
  }

  void QUORIX_THISCALL EnableAudio(int32_t on) override {
    std::lock_guard guard(TheRegistry().Lock());
    ScriptedReceiverRecord& record = m_state->record;
    if (record.enable_audio_calls < kScriptedKeptEnableAudio)
      record.enable_audio[record.enable_audio_calls] = on;
    ++record.enable_audio_calls;
  }

  bool QUORIX_THISCALL SetInfo(KsrSetInfoCode code, void* data) override {
    const uint32_t size = ValueSize(code);
    std::lock_guard guard(TheRegistry().Lock());
    ScriptedReceiverRecord& record = m_state->record;
    const int32_t n = record.set_info_calls++;
    ScriptedSetInfoCall call{};
    call.code = static_cast<int32_t>(code);
    call.data = data;
    if (data != nullptr) {
      call.value_size = size;
      std::memcpy(call.value, data, size);
    }
    bool answer = true;
    if (code == KsrSetInfoCode::kBackChannelOn) {
      answer = data != nullptr;
      if (answer) *static_cast<int32_t*>(data) = kAudioCodecMuLaw;
    } else if (code == KsrSetInfoCode::kBackChannelAudio) {
      answer = RecordAudio(static_cast<const KsrAudioBlock*>(data), call);
    } else if (size > 0 && data == nullptr) {
      answer = false;
    }
    if (n < kScriptedKeptSetInfo) record.set_info[n] = call;
    return answer;
  }

 private:
  // Called under the registry's lock.
  bool RecordAudio(const KsrAudioBlock* block, ScriptedSetInfoCall& call) {
    if (block == nullptr || block->data == nullptr || block->length < 0) return false;
    const auto length = static_cast<size_t>(block->length);
    call.block_length = block->length;
    call.value_size = static_cast<uint32_t>(std::min(sizeof call.value, length));
    std::memcpy(call.value, block->data, call.value_size);
    auto& bytes = m_state->back_channel;
    const size_t room = kMaxBackChannelBytes - std::min(kMaxBackChannelBytes, bytes.size());
    bytes.insert(bytes.end(), block->data, block->data + std::min(room, length));
    m_state->record.back_channel_bytes += static_cast<uint32_t>(length);
    return true;
  }

  // Ends the delivery thread; what is queued is dropped. From a callback of its own the thread is left to
  // end by itself once the callback returns.
  void Halt() {
    m_halt = true;
    {
      std::lock_guard guard(TheRegistry().Lock());
      m_state->running = false;
      m_state->queue.clear();
      m_state->work.notify_all();
      m_state->done.notify_all();
    }
    if (!m_thread.joinable()) return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
      m_thread.detach();
    } else {
      m_thread.join();
    }
  }

  void Run() {
    std::unique_lock guard(TheRegistry().Lock());
    for (;;) {
      m_state->work.wait(guard, [&] { return !m_state->running || !m_state->queue.empty(); });
      if (!m_state->running) break;
      const ScriptedDelivery delivery = m_state->queue.front();
      m_state->busy = true;
      guard.unlock();
      int32_t made = 0;
      for (; made < delivery.count && !m_halt; ++made) Call(delivery);
      guard.lock();
      if (!m_state->queue.empty()) m_state->queue.pop_front();
      m_state->busy = false;
      m_state->record.delivered += made;
      m_state->done.notify_all();
    }
    m_state->busy = false;
    m_state->done.notify_all();
  }

  void Call(const ScriptedDelivery& d) {
    try {
      void* data = const_cast<void*>(d.data);
      switch (d.what) {
        case ScriptedWhat::kFrame: {
          QuorixVideoFrame frame{};
          frame.data = static_cast<const uint8_t*>(d.data);
          frame.size = d.size;
          frame.flags = d.flags;
          frame.width = d.width;
          frame.height = d.height;
          frame.codec = d.codec;
          m_callback->VideoRawCallback(&frame, 0);
          break;
        }
        case ScriptedWhat::kEvent: {
          HostEventRecord event{};
          event.type = d.event_type;
          event.attachment = data;
          event.attachment_size = d.size;
          m_callback->EventCallback(&event, 0);
          break;
        }
        case ScriptedWhat::kExtend: {
          if (d.extend_kind == kKsrExtendFishEye) {
            m_callback->Extend(d.extend_kind, data, 0);
            break;
          }
          KsrExtendData block{};
          block.sub_code = d.sub_code;
          block.payload = static_cast<const uint8_t*>(d.data);
          block.payload_length = static_cast<int32_t>(d.size);
          block.seconds = d.seconds;
          block.microseconds = d.microseconds;
          m_callback->Extend(d.extend_kind, &block, 0);
          break;
        }
        case ScriptedWhat::kAudio: {
          KsrAudioFrame audio{static_cast<const uint8_t*>(d.data),
                              d.size,
                              d.audio_codec,
                              kAudioSampleRate,
                              1,
                              d.seconds,
                              d.microseconds};
          m_callback->AudioRawCallback(reinterpret_cast<uintptr_t>(&audio), 0);
          break;
        }
      }
    } catch (...) {
      // The host's exception must not end the library's thread.
    }
  }

  std::shared_ptr<ReceiverState> m_state;
  CQuorixObjectCallback* m_callback = nullptr;
  std::thread m_thread;
  std::atomic<bool> m_halt{false};  // read between the calls of a burst
};

}  // namespace

ScriptedControl& Scripted() { return TheRegistry(); }

bool ScriptedChosen() { return TheRegistry().UsingScripted() || !HasNetworkReceiver(); }

std::unique_ptr<LibraryReceiver> MakeScriptedReceiver() { return std::make_unique<ScriptedReceiver>(); }

}  // namespace quorix::standins
