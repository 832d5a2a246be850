#include "control/io/io_tokens.h"

#include <algorithm>
#include <limits>

namespace quorix::control {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

void IoTokens::Clear() {
  const LockGuard guard(m_lock);
  m_inputs.clear();
  m_relays.clear();
}

void IoTokens::Replace(IoKind kind, std::vector<std::string> tokens) {
  const LockGuard guard(m_lock);
  Of(kind) = std::move(tokens);
}

std::optional<int32_t> IoTokens::Find(IoKind kind, std::string_view token) const {
  const LockGuard guard(m_lock);
  const auto& list = Of(kind);
  // A place beyond what a pin number holds cannot be reported.
  const size_t end = std::min(list.size(), static_cast<size_t>(std::numeric_limits<int32_t>::max()));
  for (size_t i = 0; i < end; ++i) {
    if (EqualIgnoringCase(list[i], token)) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

std::vector<std::string> IoTokens::List(IoKind kind) const {
  const LockGuard guard(m_lock);
  return Of(kind);
}

}  // namespace quorix::control
