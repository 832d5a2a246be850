#include "request_log.h"

#include <strings.h>
#include <algorithm>

namespace quorix::sim {

std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return {};
}

void RequestLog::Add(RecordedRequest request) {
  {
    std::lock_guard lock(m_lock);
    m_requests.push_back(std::move(request));
    ++m_arrivals;
    if (m_limit > 0 && m_requests.size() > m_limit) m_requests.pop_front();
  }
  m_arrived.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
  std::lock_guard lock(m_lock);
  return {m_requests.begin(), m_requests.end()};
}

size_t RequestLog::Count() const {
  std::lock_guard lock(m_lock);
  return m_arrivals;
}

size_t RequestLog::CountOf(std::string_view operation) const {
  std::lock_guard lock(m_lock);
  return static_cast<size_t>(
      std::count_if(m_requests.begin(), m_requests.end(),
                    [&](const RecordedRequest& r) { return r.operation == operation; }));
}

void RequestLog::Clear() {
  std::lock_guard lock(m_lock);
  m_requests.clear();
  m_arrivals = 0;
}

bool RequestLog::WaitFor(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_lock);
  return m_arrived.wait_for(lock, timeout, [&] { return m_arrivals >= count; });
}

}  // namespace quorix::sim
