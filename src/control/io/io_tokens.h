// The tokens of a camera's digital inputs and relay outputs, in the order the camera listed them: a token's
// place in its list is the pin number that events report for it, counted from 0. The event puller reads the
// lists while a connection set-up reloads them, so every access holds the one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/thread_annotations.h"

namespace quorix::control {

enum class IoKind { kInput, kRelay };

class IoTokens {
 public:
  void Clear();
  // Puts a whole new list in place at once, so that a reader sees the old list or the new one.
  void Replace(IoKind kind, std::vector<std::string> tokens);
  // The place of the first token that equals `token` with the case of ASCII letters ignored.
  std::optional<int32_t> Find(IoKind kind, std::string_view token) const;
  std::vector<std::string> List(IoKind kind) const;

 private:
  std::vector<std::string>& Of(IoKind kind) REQUIRES(m_lock) {
    return kind == IoKind::kInput ? m_inputs : m_relays;
  }
  const std::vector<std::string>& Of(IoKind kind) const REQUIRES(m_lock) {
    return kind == IoKind::kInput ? m_inputs : m_relays;
  }

  mutable Mutex m_lock;
  std::vector<std::string> m_inputs GUARDED_BY(m_lock);
  std::vector<std::string> m_relays GUARDED_BY(m_lock);
};

}  // namespace quorix::control
