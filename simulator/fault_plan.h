// Faults that a test switches on per operation: the camera then misbehaves for that operation's requests.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quorix::sim {

enum class FaultKind {
  kDelay,       // answer after `value` milliseconds
  kStall,       // accept the request and answer nothing until released (then answer) or stopped (then drop)
  kReset,       // reset the connection instead of answering
  kTruncate,    // send the answer's headers and only `value` bytes of its body, then close
  kDrip,        // send the whole answer `value` bytes at a time, with a short pause after each piece
  kGarbage,     // answer HTTP 200 with a body that is no XML
  kHttpStatus,  // answer with the HTTP status `value` (401 carries a Digest challenge) and no SOAP
  kSoapFault,   // answer a SOAP fault (Receiver) whose reason is `reason`
  // answer the Sender fault ter:NotAuthorized, "Sender not Authorized" unless `reason` says otherwise: a
  // camera that lets the user in but refuses him this operation
  kNotAuthorized,
};

struct Fault {
  FaultKind kind = FaultKind::kSoapFault;
  int value = 0;
  std::string reason{};
  int times = -1;  // how many requests it hits before it wears off; 0 or less: all of them
};

// "delay:MS", "stall", "reset", "truncate:BYTES", "drip:BYTES", "garbage", "http:STATUS", "fault:REASON",
// "refuse[:REASON]".
std::optional<Fault> ParseFault(std::string_view text);

class FaultPlan {
 public:
  static constexpr char kAnyOperation[] = "*";

  void Set(const std::string& operation, Fault fault);
  void Clear();
  // The fault that hits this request, if any; a fault for the operation itself comes before one for all.
  std::optional<Fault> Take(const std::string& operation);

 private:
  std::optional<Fault> TakeFrom(const std::string& key);

  std::mutex m_lock;
  std::map<std::string, Fault> m_faults;
};

}  // namespace quorix::sim
