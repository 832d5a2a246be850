// Every request that reached the camera, in order, for tests to assert on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "camera_clock.h"
#include "username_token.h"

namespace quorix::sim {

struct RecordedRequest {
  TimePoint time;  // real UTC of arrival
  std::string method, path;
  std::string target;     // the path with its query part, as the request line had it
  std::string service;    // "device", "media", ... ; empty for a path the camera does not serve
  std::string operation;  // local name of the body's first element; empty when the body is no SOAP
  std::string operation_namespace;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool authenticated = false;  // a token that the camera accepted
  TokenVerdict verdict = TokenVerdict::kMissing;
  std::string user;

  std::string Header(std::string_view name) const;  // first value, the name's case ignored
};

class RequestLog {
 public:
  // Keeps at most `limit` requests, the latest; 0 keeps all.
  explicit RequestLog(size_t limit = 0) : m_limit(limit) {}

  void Add(RecordedRequest request);
  std::vector<RecordedRequest> All() const;
  size_t Count() const;  // arrivals since the last Clear, kept or not
  size_t CountOf(std::string_view operation) const;
  void Clear();
  // Waits until at least `count` requests have arrived since the last Clear; false when time ran out.
  bool WaitFor(size_t count, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex m_lock;
  mutable std::condition_variable m_arrived;
  size_t m_limit;
  size_t m_arrivals = 0;
  std::deque<RecordedRequest> m_requests;
};

}  // namespace quorix::sim
