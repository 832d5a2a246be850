// The queue and the worker. The worker's state is a Core that the worker shares, so that the camera object
// may go (DeleteOnvifPtr, from inside the client's callback too) while the worker still runs: the worker
// then touches only the Core, and ends as soon as it is back from the client.
#include "ui/json/channel/json_channel.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <json/value.h>

#include "camera/camera_link.h"
#include "platform/library_thread.h"
#include "ui/json/channel/json_methods.h"
#include "ui/json/common/json_value.h"

namespace quorix::ui::json {
namespace {

// The "method" member of a request text; empty for a text that is no object or names no method as text.
std::string MethodOf(const std::optional<Json::Value>& request) {
  if (!request) return {};
  const Json::Value& method = Member(*request, "method");
  return method.isString() ? method.asString() : std::string();
}

struct Reply {
  std::optional<std::string> text;
  int32_t id = 0;
  bool close = false;
};

}  // namespace

struct JsonChannel::Core {
  explicit Core(JsonChannelServices services)
      : methods(JsonMethods::Services{
            .use_camera_clock = std::move(services.use_camera_clock),
            .encoder_options = std::move(services.encoder_options),
            .link_made = [this](std::shared_ptr<camera::CameraLink> made) { KeepLink(std::move(made)); }}) {}

  void KeepLink(std::shared_ptr<camera::CameraLink> made) {
    const LockGuard guard(lock);
    link = std::move(made);
    if (stopping) link->Abort().Abort();
  }

  // Hands one answer to the client, outside the queue lock; nothing once the channel is going.
  void Deliver(const std::string& text, int32_t id) {
    WebInterfaceCallBack* client = nullptr;
    {
      const LockGuard guard(lock);
      if (stopping) return;
      client = callback;
    }
    if (client == nullptr) return;
    try {
      client->OnResponse(text.c_str(), static_cast<int32_t>(text.size()), id);
    } catch (...) {
      // The client's failure is its own; the worker goes on.
    }
  }

  Reply Serve(const std::string& text, int32_t& method_id);
  // The worker: serves the queued texts in order until a "Close" or the channel's end.
  void RequestWorker();

  // Guarded by `lock`.
  Mutex lock;
  std::condition_variable wake;    // a request arrived, or the channel is going
  std::condition_variable closed;  // a "Close" was answered, or the worker ended
  std::deque<std::string> queue GUARDED_BY(lock);
  WebInterfaceCallBack* callback GUARDED_BY(lock) = nullptr;
  // The last login's, to end its exchange from another thread.
  std::shared_ptr<camera::CameraLink> link GUARDED_BY(lock);
  bool stopping GUARDED_BY(lock) = false;
  bool worker_running GUARDED_BY(lock) = false;
  std::thread::id worker_id GUARDED_BY(lock);
  uint64_t closes_queued GUARDED_BY(lock) = 0;
  uint64_t closes_answered GUARDED_BY(lock) = 0;

  // Guarded by `thread_lock`.
  Mutex thread_lock;
  platform::LibraryThread thread GUARDED_BY(thread_lock);

  // The worker's alone.
  JsonMethods methods;
};

Reply JsonChannel::Core::Serve(const std::string& text, int32_t& method_id) {
  Reply reply;
  try {
    const std::optional<Json::Value> request = ParseObject(text);
    const std::string method = MethodOf(request);
    if (method != kInitOnvifMethod && method != kCloseMethod && !methods.LoggedIn()) {
      reply.text = kRefused;
      reply.id = method_id;
      return reply;
    }
    if (method == kCloseMethod) {
      reply.text = kAccepted;
      reply.id = kCloseId;
      reply.close = true;
      return reply;
    }
    const MethodRow* row = FindMethod(method);
    if (row == nullptr) return reply;
    method_id = row->id;
    reply.id = method_id;
    if (row->handler == nullptr) return reply;
    MethodAnswer answer{.text = {}, .id = method_id};
    row->handler(methods, *request, answer);
    method_id = answer.id;
    reply.id = answer.id;
    if (!answer.text.empty()) reply.text = std::move(answer.text);
  } catch (const std::exception& error) {
    // A member of a kind its method does not read: nothing went to the camera, and the client hears why.
    reply.text = error.what();
    reply.id = method_id;
  } catch (...) {
    reply.text.reset();
  }
  return reply;
}

void JsonChannel::Core::RequestWorker() {
  int32_t method_id = 0;
  UniqueLock guard(lock);
  worker_id = std::this_thread::get_id();
  while (true) {
    wake.wait(guard.Std(), [&]() REQUIRES(lock) { return stopping || !queue.empty(); });
    if (stopping) break;
    const std::string text = std::move(queue.front());
    queue.pop_front();
    guard.unlock();
    const Reply reply = Serve(text, method_id);
    if (reply.text) Deliver(*reply.text, reply.id);
    guard.lock();
    if (!reply.close) continue;
    ++closes_answered;
    closed.notify_all();
    // Requests that came after the "Close" are a new worker's, which starts afresh.
    if (queue.empty() || stopping) break;
    method_id = 0;
  }
  worker_running = false;
  worker_id = {};
  closed.notify_all();
}

JsonChannel::JsonChannel(JsonChannelServices services)
    : m_core(std::make_shared<Core>(std::move(services))) {}

JsonChannel::~JsonChannel() {
  std::shared_ptr<camera::CameraLink> link;
  {
    const LockGuard guard(m_core->lock);
    m_core->stopping = true;
    m_core->queue.clear();
    link = m_core->link;
    m_core->wake.notify_all();
    m_core->closed.notify_all();
  }
  if (link) link->Abort().Abort();
  // From the worker itself (DeleteOnvifPtr inside the callback) this only lets the thread go; it ends by
  // itself once the client returns, holding the Core.
  const LockGuard guard(m_core->thread_lock);
  m_core->thread.Join();
}

void JsonChannel::SetCallback(WebInterfaceCallBack* callback) {
  const LockGuard guard(m_core->lock);
  m_core->callback = callback;
}

bool JsonChannel::Request(const char* text, int32_t, int32_t) {
  if (text == nullptr) return true;
  // The whole text up to its end, whatever the length argument says.
  std::string copy(text);
  const bool close = MethodOf(ParseObject(copy)) == kCloseMethod;
  Core& core = *m_core;
  UniqueLock guard(core.lock);
  if (core.stopping) return true;
  if (close && !core.worker_running) {
    guard.unlock();
    core.Deliver(kAccepted, kCloseId);
    return true;
  }
  core.queue.push_back(std::move(copy));
  core.wake.notify_one();
  if (close) {
    const uint64_t ticket = ++core.closes_queued;
    // A "Close" from inside the callback cannot wait for the worker that is calling it.
    if (core.worker_id == std::this_thread::get_id()) return true;
    core.closed.wait(guard.Std(), [&]() REQUIRES(core.lock) {
      return core.closes_answered >= ticket || !core.worker_running;
    });
    return true;
  }
  if (core.worker_running) return true;
  core.worker_running = true;
  guard.unlock();
  const LockGuard thread_guard(core.thread_lock);
  core.thread.Join();  // the worker that ended at the last "Close"
  bool started = false;
  {
    const LockGuard again(core.lock);
    // A channel that began to go meanwhile starts nothing more.
    started = !core.stopping;
  }
  if (started) started = core.thread.Start([shared = m_core] { shared->RequestWorker(); });
  if (!started) {
    const LockGuard again(core.lock);
    core.worker_running = false;
    core.queue.clear();
  }
  return true;
}

}  // namespace quorix::ui::json
