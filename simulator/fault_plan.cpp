/*
 * Turns a fault's text into a Fault and keeps the faults set per operation until requests use them
 * up. ParseFault only reads text; Set files the result under an operation's name or the "*" key,
 * and Take hands a copy to each request that it hits. One lock guards the map, so tests may change
 * faults while requests are being served.
 */
#include "fault_plan.h"

#include <charconv>

namespace quorix::sim {
namespace {

struct FaultWord {
  std::string_view word;
  FaultKind kind;
  bool needs_number;
};
constexpr FaultWord kFaultWords[] = {
    {"delay", FaultKind::kDelay, true},
    {"stall", FaultKind::kStall, false},
    {"reset", FaultKind::kReset, false},
    {"truncate", FaultKind::kTruncate, true},
    {"drip", FaultKind::kDrip, true},
    {"garbage", FaultKind::kGarbage, false},
    {"http", FaultKind::kHttpStatus, true},
    {"fault", FaultKind::kSoapFault, false},
    {"refuse", FaultKind::kNotAuthorized, false},
};

}  // namespace

std::optional<Fault> ParseFault(std::string_view text) {
  // Only the first colon splits, so "fault:a:b" keeps the reason "a:b".
  const auto colon = text.find(':');
  const std::string_view word = text.substr(0, colon);
  const std::string_view argument =
      colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
  for (const auto& entry : kFaultWords) {
    if (entry.word != word) continue;
    Fault fault;
    fault.kind = entry.kind;
    // Words that need no number do not look at one: "stall:5" is a plain stall.
    if (entry.needs_number) {
      const auto result = std::from_chars(argument.data(), argument.data() + argument.size(), fault.value);
      // The number must fill the whole argument: "delay:250" passes, "delay:250ms" and "delay:" do
      // not. A drip of 0 bytes is refused because it would never get through the answer.
      if (argument.empty() || result.ec != std::errc() || result.ptr != argument.data() + argument.size() ||
          fault.value < 0 || (entry.kind == FaultKind::kDrip && fault.value == 0)) {
        return std::nullopt;
      }
    }
    if (entry.kind == FaultKind::kSoapFault)
      fault.reason = argument.empty() ? "Simulated fault" : std::string(argument);
    // An empty reason stays empty here, which leaves the standard wording to whoever answers.
    if (entry.kind == FaultKind::kNotAuthorized) fault.reason = std::string(argument);
    return fault;
  }
  return std::nullopt;
}

void FaultPlan::Set(const std::string& operation, Fault fault) {
  std::lock_guard lock(m_lock);
  // A second fault for the same operation replaces the first, its remaining count included.
  m_faults[operation] = std::move(fault);
}

void FaultPlan::Clear() {
  std::lock_guard lock(m_lock);
  m_faults.clear();
}

std::optional<Fault> FaultPlan::Take(const std::string& operation) {
  std::lock_guard lock(m_lock);
  // When the operation's own fault hits, the one for any operation is not looked up and keeps its
  // count.
  if (auto fault = TakeFrom(operation)) return fault;
  return TakeFrom(kAnyOperation);
}

// Expects m_lock to be held already; Take holds it across both lookups.
std::optional<Fault> FaultPlan::TakeFrom(const std::string& key) {
  const auto found = m_faults.find(key);
  if (found == m_faults.end()) return std::nullopt;
  // Copied before the countdown, since the erase destroys the entry. With times 2 the first
  // request leaves 1 and the second removes the fault; with 0 or -1 nothing is counted and it
  // stays.
  Fault fault = found->second;
  if (found->second.times > 0 && --found->second.times == 0) m_faults.erase(found);
  return fault;
}

}  // namespace quorix::sim
