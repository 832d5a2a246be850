#include "camera_answers.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>

#include "base/http_client.h"
#include "onvif/soap_context.h"
#include "platform/clock.h"
#include "stdsoap2.h"

namespace quorix::fuzz {
namespace {

// A clock on which every pause is over at once and ten seconds pass between two readings, so that no
// retry or held pull makes a run wait.
class HurriedClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return m_ticks.fetch_add(10000) + 10000; }
  std::time_t UtcNow() override { return 1709212455; }  // 2024-02-29T13:14:15Z, so runs repeat
  void SleepMs(uint32_t) override {}

 private:
  std::atomic<uint32_t> m_ticks{0};
};

struct Answers {
  std::mutex lock;
  std::deque<std::string> waiting;
  std::size_t opened = 0;
  // The streams that SOAP contexts read and write; they live until the next input.
  std::vector<std::unique_ptr<std::istringstream>> readers;
  std::vector<std::unique_ptr<std::ostringstream>> writers;
};

Answers& State() {
  static Answers answers;
  return answers;
}

// A SOAP context's connection: the request goes into a buffer, the answer comes from the next input part.
int Connect(soap* context, const char*, const char*, int) {
  auto answer = NextAnswer();
  if (!answer) return context->error = SOAP_TCP_ERROR;
  auto& state = State();
  const std::lock_guard guard(state.lock);
  auto& reader = state.readers.emplace_back(std::make_unique<std::istringstream>(std::move(*answer)));
  auto& writer = state.writers.emplace_back(std::make_unique<std::ostringstream>());
  context->is = reader.get();
  context->os = writer.get();
  return SOAP_OK;
}

// A part that starts as an HTTP answer gives its status and header block; any other part is a 200's body.
HttpAnswer AnswerOf(std::string text, const HttpRequest& request) {
  HttpAnswer answer;
  answer.attempts = 1;
  answer.body_complete = true;
  answer.body_bytes_sent = request.body.size();
  if (text.rfind("HTTP/", 0) == 0) {
    const auto end = text.find("\r\n\r\n");
    const std::size_t head = end == std::string::npos ? text.size() : end + 4;
    answer.headers = text.substr(0, head);
    const auto blank = answer.headers.find(' ');
    answer.status = blank == std::string::npos ? 0 : std::atoi(answer.headers.c_str() + blank + 1);
    text.erase(0, head);
  } else {
    answer.status = 200;
    answer.headers = "HTTP/1.1 200 OK\r\n\r\n";
  }
  if (answer.status == 0) answer.error = HttpError::kDropped;
  if (text.size() > request.limits.max_answer_bytes) {
    text.resize(request.limits.max_answer_bytes);
    answer.body_cut = true;
  }
  answer.body = std::move(text);
  return answer;
}

}  // namespace

std::vector<std::string_view> SplitAnswers(std::string_view input) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto at = input.find(kAnswerSeparator);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) return parts;
    input.remove_prefix(at + kAnswerSeparator.size());
  }
}

void ServeAnswers(const std::vector<std::string_view>& answers) {
  auto& state = State();
  const std::lock_guard guard(state.lock);
  state.waiting.assign(answers.begin(), answers.end());
  state.opened = 0;
  state.readers.clear();
  state.writers.clear();
}

std::optional<std::string> NextAnswer() {
  auto& state = State();
  const std::lock_guard guard(state.lock);
  ++state.opened;
  if (state.waiting.empty()) return std::nullopt;
  std::string answer = std::move(state.waiting.front());
  state.waiting.pop_front();
  return answer;
}

std::size_t ConnectionsOpened() {
  auto& state = State();
  const std::lock_guard guard(state.lock);
  return state.opened;
}

void PrepareProcess() {
  static HurriedClock clock;
  platform::SetClockForTesting(&clock);
  onvif::InitSoapRuntime();
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace quorix::fuzz

// libFuzzer calls it once before the first input of every target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorix::fuzz::PrepareProcess();
  return 0;
}

// The linker sends the generated proxies' soap_connect and the makers' SendHttp here (--wrap).
extern "C" int __real_soap_connect(soap* context, const char* endpoint, const char* action);
// FUZZ_TRACE_REQUESTS=1 prints each request's action, which shows the order of answers a seed must give.
extern "C" int __wrap_soap_connect(soap* context, const char* endpoint, const char* action) {
  static const bool trace = std::getenv("FUZZ_TRACE_REQUESTS") != nullptr;
  if (trace)
    std::fprintf(stderr, "request %zu: %s %s\n", quorix::fuzz::ConnectionsOpened(), endpoint, action);
  context->fconnect = quorix::fuzz::Connect;
  return __real_soap_connect(context, endpoint, action);
}

#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
extern "C" quorix::HttpAnswer __wrap__ZN6quorix8SendHttpERKNS_11HttpRequestE(
    const quorix::HttpRequest& request) {
  auto text = quorix::fuzz::NextAnswer();
  if (!text) {
    quorix::HttpAnswer refused;
    refused.error = quorix::HttpError::kConnect;
    return refused;
  }
  return quorix::fuzz::AnswerOf(std::move(*text), request);
}
