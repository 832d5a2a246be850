// An in-process stand-in for the RTSP client library: factory functions of the test's own over receivers that
// record every option, start, resume and stop, and that can call their callback from a thread of their own,
// as the real library does.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"

namespace quorix::media::testing {

struct SetInfoCall {
  KsrSetInfoCode code;
  int64_t value = 0;             // the byte or int the data points at; the pointer for kOwner
  std::vector<uint8_t> bytes{};  // kMacAddress: the six bytes
};

struct StartCall {
  std::string uri, user, password;
  int32_t transport = -1, stream_value = -1, mode = -1, last_value = -1;
  CQuorixObjectCallback* callback = nullptr;
};

class FakeReceiver;

// What the receivers do and what they saw. One at a time: the factory functions reach the current one.
class FakeLibrary {
 public:
  FakeLibrary() { Current() = this; }
  ~FakeLibrary() { Current() = nullptr; }
  FakeLibrary(const FakeLibrary&) = delete;
  FakeLibrary& operator=(const FakeLibrary&) = delete;

  static CreateKSRFunc Create() { return &CreateFake; }
  static ReleaseKSRFunc Release() { return &ReleaseFake; }

  // Behaviour of the next starts.
  std::atomic<bool> start_result{true};
  // Runs on a thread of the receiver from its Start until its Stop; `stop` tells it to end.
  std::function<void(size_t receiver_index, CQuorixObjectCallback& callback, const std::atomic<bool>& stop)>
      feeder;

  std::atomic<int> created{0};
  std::atomic<int> released{0};

  // All receivers made so far, alive or released, in the order they were made.
  std::vector<FakeReceiver*> Receivers() {
    const std::lock_guard guard(m_lock);
    std::vector<FakeReceiver*> all;
    for (auto& receiver : m_receivers) all.push_back(receiver.get());
    return all;
  }
  FakeReceiver& Last() {
    const std::lock_guard guard(m_lock);
    return *m_receivers.back();
  }

 private:
  friend class FakeReceiver;
  static FakeLibrary*& Current() {
    static FakeLibrary* current = nullptr;
    return current;
  }
  static KsrReceiver* QUORIX_CDECL CreateFake();
  static void QUORIX_CDECL ReleaseFake(KsrReceiver* receiver);

  std::mutex m_lock;
  std::vector<std::unique_ptr<FakeReceiver>> m_receivers;
};

class FakeReceiver final : public KsrReceiver {
 public:
  FakeReceiver(FakeLibrary& library, size_t index) : m_library(library), m_index(index) {}
  ~FakeReceiver() { StopFeeder(); }

  void QUORIX_THISCALL Destroy(uint32_t /*flags*/) override {}
  bool QUORIX_THISCALL Start(const char* uri, const char* user_name, const char* password, int32_t transport,
                             int32_t stream_value, int32_t mode, CQuorixObjectCallback* callback,
                             int32_t last_value) override {
    {
      const std::lock_guard guard(m_lock);
      m_starts.push_back({uri ? uri : "<null>", user_name ? user_name : "<null>",
                          password ? password : "<null>", transport, stream_value, mode, last_value,
                          callback});
    }
    if (!m_library.start_result.load()) return false;
    if (m_library.feeder && callback != nullptr) {
      m_feeder = std::thread([this, callback] { m_library.feeder(m_index, *callback, m_stop); });
    }
    return true;
  }
  void QUORIX_THISCALL Decode() override { ++decodes; }
  void QUORIX_THISCALL Stop() override {
    ++stops;
    StopFeeder();
  }
  void QUORIX_THISCALL EnableAudio(int32_t on) override { audio = on; }
  bool QUORIX_THISCALL SetInfo(KsrSetInfoCode code, void* data) override {
    SetInfoCall call{code};
    if (data != nullptr) {
      switch (code) {
        case KsrSetInfoCode::kMacAddress:
          call.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + 6);
          break;
        case KsrSetInfoCode::kOwner:
          call.value = static_cast<int64_t>(reinterpret_cast<uintptr_t>(data));
          break;
        case KsrSetInfoCode::kBrandOption10:
        case KsrSetInfoCode::kBrandOption15:
        case KsrSetInfoCode::kBrandOption18:
        case KsrSetInfoCode::kSei: call.value = *static_cast<const uint8_t*>(data); break;
        default:
          std::memcpy(&call.value, data, sizeof(int32_t));
          call.value = static_cast<int32_t>(call.value);
      }
    }
    const std::lock_guard guard(m_lock);
    m_infos.push_back(std::move(call));
    return true;
  }

  std::vector<SetInfoCall> Infos() {
    const std::lock_guard guard(m_lock);
    return m_infos;
  }
  std::vector<StartCall> Starts() {
    const std::lock_guard guard(m_lock);
    return m_starts;
  }

  std::atomic<int> decodes{0};
  std::atomic<int> stops{0};
  std::atomic<int32_t> audio{-1};
  std::atomic<bool> released{false};

  // Ends the feeding thread, as the library's own threads end before a stop or a release returns.
  void StopFeeder() {
    m_stop = true;
    if (m_feeder.joinable()) m_feeder.join();
  }

 private:
  FakeLibrary& m_library;
  const size_t m_index;
  std::mutex m_lock;
  std::vector<SetInfoCall> m_infos;
  std::vector<StartCall> m_starts;
  std::atomic<bool> m_stop{false};
  std::thread m_feeder;
};

inline KsrReceiver* QUORIX_CDECL FakeLibrary::CreateFake() {
  FakeLibrary* library = Current();
  if (library == nullptr) return nullptr;
  const std::lock_guard guard(library->m_lock);
  library->m_receivers.push_back(std::make_unique<FakeReceiver>(*library, library->m_receivers.size()));
  ++library->created;
  return library->m_receivers.back().get();
}

// Released receivers are kept for the test to read; they only stop their thread.
inline void QUORIX_CDECL FakeLibrary::ReleaseFake(KsrReceiver* receiver) {
  auto* fake = static_cast<FakeReceiver*>(receiver);
  fake->StopFeeder();
  fake->released = true;
  if (FakeLibrary* library = Current()) ++library->released;
}

}  // namespace quorix::media::testing
