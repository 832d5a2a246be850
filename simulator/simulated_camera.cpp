#include "simulated_camera.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <optional>
#include <thread>

#include "conformance_dump.h"
#include "connections.h"
#include "replay.h"
#include "services/service_table.h"
#include "soap_message.h"
#include "username_token.h"

namespace quorix::sim {
namespace {

constexpr int kListenBacklog = 1024;
constexpr size_t kKeepAliveRequests = 10000;
constexpr time_t kKeepAliveSeconds = 5;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr size_t kMaxRequestBytes = 16 * 1024 * 1024;
constexpr char kClockOperation[] = "GetSystemDateAndTime";
constexpr char kGarbage[] = "\x01\x7f<<garbage&&;\xff\xfe not a SOAP answer";

const SoapFault kNotAuthorized{true, "ter:NotAuthorized", "Sender not Authorized"};

bool IsLoopback(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string UrlHost(const std::string& host) {
  return host.find(':') != std::string::npos && host.front() != '[' ? "[" + host + "]" : host;
}

std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : raw) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 0xf]);
  }
  return hex;
}

// What goes back to the client once faults and checks are passed.
struct Reply {
  int status = 200;
  std::string content_type;
  std::string body;
  bool ordinary = false;  // an answer from the state, neither a fault nor a recording
};

Reply FaultReply(SoapVersion version, const SoapFault& fault) {
  return {FaultStatus(fault), ContentType(version), FaultEnvelope(version, fault), false};
}

}  // namespace

// The HTTP side: one listening socket, a pool of workers, and the waits of stalled and delayed requests.
struct SimulatedCamera::Server {
  explicit Server(SimulatedCamera& owner) : camera(owner) {
    if (!camera.m_settings.replay_folder.empty()) replay.emplace(camera.m_settings.replay_folder);
  }

  bool Listen(int wanted_port);
  void Close();
  bool Listening() const { return http != nullptr; }

  void Exchange(const httplib::Request& request, httplib::Response& response);
  Reply Answer(const SoapRequest& soap, const Service* service);
  Reply Replay(const SoapRequest& soap, std::string_view service);
  bool NeedsToken(const std::string& operation) const;

  // False when the camera is stopping: the request is then dropped.
  bool WaitForRelease();
  bool Pause(std::chrono::milliseconds time);
  void Release();

  SimulatedCamera& camera;
  ConformanceDump dump = ConformanceDump::FromEnvironment();
  std::optional<ReplayFolder> replay;
  std::unique_ptr<httplib::Server> http;
  std::thread listener;
  int port = 0;
  Endpoint endpoint;

  std::mutex wait_lock;
  std::condition_variable wake;
  bool stopping = false;
  bool running = false;  // the server has started its accept loop
  unsigned release_generation = 0;
};

bool SimulatedCamera::Server::Listen(int wanted_port) {
  const CameraSettings& settings = camera.m_settings;
  auto server = std::make_unique<httplib::Server>();
  int listen_socket = -1;
  server->set_socket_options([&listen_socket](socket_t fd) {
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listen_socket = fd;
  });
  const size_t workers = static_cast<size_t>(std::max(1, settings.worker_threads));
  // The server asks for its queue once it runs, and owns and deletes it. Until then its stop() would do
  // nothing, so Listen waits for that moment.
  server->new_task_queue = [this, workers] {
    {
      std::lock_guard lock(wait_lock);
      running = true;
    }
    wake.notify_all();
    return new httplib::ThreadPool(workers);
  };
  server->set_keep_alive_max_count(kKeepAliveRequests);
  server->set_keep_alive_timeout(kKeepAliveSeconds);
  server->set_read_timeout(kReadTimeoutSeconds, 0);
  server->set_write_timeout(kReadTimeoutSeconds, 0);
  server->set_payload_max_length(kMaxRequestBytes);
  server->Post(".*", [this](const httplib::Request& q, httplib::Response& r) { Exchange(q, r); });

  const int bound = wanted_port > 0
                        ? (server->bind_to_port(settings.bind_address, wanted_port) ? wanted_port : -1)
                        : server->bind_to_any_port(settings.bind_address);
  if (bound <= 0) return false;
  // The library listens with a short backlog; a burst of hundreds of connects needs a longer one.
  if (listen_socket >= 0) ::listen(listen_socket, kListenBacklog);
  port = bound;
  endpoint.host =
      UrlHost(settings.advertised_host.empty() ? settings.bind_address : settings.advertised_host);
  endpoint.port = settings.advertised_port > 0 ? settings.advertised_port : port;
  http = std::move(server);
  running = false;
  listener = std::thread([server = http.get()] { server->listen_after_bind(); });
  std::unique_lock lock(wait_lock);
  wake.wait(lock, [&] { return running; });
  return true;
}

void SimulatedCamera::Server::Close() {
  if (!http) return;
  {
    std::lock_guard lock(wait_lock);
    stopping = true;
  }
  wake.notify_all();
  http->stop();
  // Idle keep-alive connections would hold their workers for the whole keep-alive time.
  ShutDownConnections(port);
  listener.join();
  http.reset();
  std::lock_guard lock(wait_lock);
  stopping = false;
}

bool SimulatedCamera::Server::WaitForRelease() {
  std::unique_lock lock(wait_lock);
  const unsigned generation = release_generation;
  wake.wait(lock, [&] { return stopping || release_generation != generation; });
  return !stopping;
}

bool SimulatedCamera::Server::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(wait_lock);
  return !wake.wait_for(lock, time, [&] { return stopping; });
}

void SimulatedCamera::Server::Release() {
  {
    std::lock_guard lock(wait_lock);
    ++release_generation;
  }
  wake.notify_all();
}

bool SimulatedCamera::Server::NeedsToken(const std::string& operation) const {
  const auto& open = camera.m_settings.open_operations;
  return operation != kClockOperation && std::find(open.begin(), open.end(), operation) == open.end();
}

Reply SimulatedCamera::Server::Answer(const SoapRequest& soap, const Service* service) {
  const Operation* operation = FindOperation(*service, soap.operation_namespace, soap.operation);
  if (operation == nullptr) return FaultReply(soap.version, NotSupported());
  SoapAnswer answer(soap.version);
  std::optional<SoapFault> fault;
  {
    std::lock_guard lock(camera.m_state_lock);
    Call call{soap.payload, camera.m_state, endpoint, answer.Body()};
    fault = operation->handler(call);
  }
  if (fault) return FaultReply(soap.version, *fault);
  return {200, ContentType(soap.version), answer.Text(), true};
}

Reply SimulatedCamera::Server::Replay(const SoapRequest& soap, std::string_view service) {
  auto recorded = replay->Answer(service, soap.operation);
  if (!recorded) return FaultReply(soap.version, NotSupported());
  SoapRequest parsed;
  const bool soap11 = ParseSoapRequest(*recorded, parsed) && parsed.version == SoapVersion::k11;
  const bool fault = parsed.payload && parsed.operation == "Fault";
  return {fault ? 500 : 200, ContentType(soap11 ? SoapVersion::k11 : SoapVersion::k12), std::move(*recorded),
          false};
}

void SimulatedCamera::Server::Exchange(const httplib::Request& request, httplib::Response& response) try {
  RecordedRequest record;
  record.time = std::chrono::system_clock::now();
  record.method = request.method;
  record.path = request.path;
  record.body = request.body;
  for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);

  SoapRequest soap;
  const bool is_soap = ParseSoapRequest(request.body, soap);
  const Service* service = replay ? nullptr : ServiceAtPath(request.path);
  AuthMode mode;
  bool offered = false;
  bool needs_token = true;
  {
    std::lock_guard lock(camera.m_state_lock);
    mode = camera.m_settings.auth;
    offered = service != nullptr && Offers(camera.m_state, *service);
    if (is_soap) {
      record.operation = soap.operation;
      record.operation_namespace = soap.operation_namespace;
      const TokenCheck check = CheckUsernameToken(soap.header, camera.m_state.users,
                                                  camera.m_state.clock.Now(), camera.m_settings.token_window);
      record.verdict = check.verdict;
      record.user = check.user;
      record.authenticated = check.verdict == TokenVerdict::kAccepted;
      needs_token = NeedsToken(soap.operation);
    }
  }
  const std::string replay_service = replay ? std::string(ServiceOfNamespace(soap.operation_namespace)) : "";
  record.service = replay ? replay_service : (offered ? service->name : "");
  if (is_soap) dump.Request(soap.operation, request.body);
  if (camera.m_settings.on_request) camera.m_settings.on_request(record);
  camera.m_log.Add(record);

  if (!replay && !offered) {
    response.status = 404;
    return;
  }
  if (!is_soap) {
    const Reply reply = FaultReply(SoapVersion::k12, {true, "", "The request is no SOAP envelope"});
    response.status = reply.status;
    response.set_content(reply.body, reply.content_type);
    return;
  }

  std::optional<size_t> truncate_at;
  if (const auto fault = camera.m_faults.Take(soap.operation)) {
    switch (fault->kind) {
      case FaultKind::kDelay:
        if (Pause(std::chrono::milliseconds(fault->value))) break;
        ResetConnection(request.local_port, request.remote_port);
        return;
      case FaultKind::kStall:
        if (WaitForRelease()) break;
        ResetConnection(request.local_port, request.remote_port);
        return;
      case FaultKind::kReset: ResetConnection(request.local_port, request.remote_port); return;
      case FaultKind::kTruncate: truncate_at = static_cast<size_t>(fault->value); break;
      case FaultKind::kGarbage:
        response.set_content(std::string(kGarbage, sizeof kGarbage - 1), ContentType(soap.version));
        return;
      case FaultKind::kHttpStatus:
        response.status = fault->value;
        if (fault->value == 401) {
          response.set_header("WWW-Authenticate", "Digest realm=\"" + camera.m_settings.model +
                                                      "\", qop=\"auth\", nonce=\"" + RandomHex(16) + "\"");
        }
        response.set_content("HTTP " + std::to_string(fault->value), "text/plain");
        return;
      case FaultKind::kSoapFault: {
        const Reply reply = FaultReply(soap.version, {false, "", fault->reason});
        response.status = reply.status;
        response.set_content(reply.body, reply.content_type);
        return;
      }
    }
  }

  Reply reply;
  if (needs_token && mode == AuthMode::kHttp401) {
    response.status = 401;
    response.set_header("WWW-Authenticate", "Digest realm=\"" + camera.m_settings.model +
                                                "\", qop=\"auth\", nonce=\"" + RandomHex(16) + "\"");
    return;
  }
  if (needs_token && mode == AuthMode::kFirstLogin) {
    reply = FaultReply(soap.version, {true, "ter:NotAuthorized", camera.m_settings.first_login_reason});
  } else if (needs_token && !record.authenticated) {
    reply = FaultReply(soap.version, kNotAuthorized);
  } else if (replay) {
    reply = Replay(soap, replay_service);
  } else {
    reply = Answer(soap, service);
  }
  if (reply.ordinary && !truncate_at) dump.Answer(soap.operation, reply.body);

  response.status = reply.status;
  if (!truncate_at) {
    response.set_content(reply.body, reply.content_type);
    return;
  }
  // The headers promise the whole answer; the body stops short and the connection closes.
  const size_t cut = std::min(*truncate_at, reply.body.size());
  // The library leaves the length of a provided body unsaid; the promise is the point of this fault.
  response.set_header("Content-Length", std::to_string(reply.body.size()));
  response.set_content_provider(
      reply.body.size(), reply.content_type,
      [body = std::move(reply.body), cut](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset < cut) sink.write(body.data() + offset, cut - offset);
        return offset == 0 && cut > 0;
      });
} catch (const std::exception&) {
  response.status = 500;
}

SimulatedCamera::SimulatedCamera(CameraSettings settings)
    : m_settings(std::move(settings)),
      m_state(MakeInitialState(m_settings)),
      m_server(std::make_unique<Server>(*this)) {
  if (m_server->replay) {
    if (const auto recorded = m_server->replay->RecordedTime()) m_state.clock.SetTo(*recorded);
  }
}

SimulatedCamera::~SimulatedCamera() { Stop(); }

bool SimulatedCamera::Start() {
  if (m_server->Listening()) return true;
  if (!IsLoopback(m_settings.bind_address)) return false;
  return m_server->Listen(m_settings.port);
}

void SimulatedCamera::Stop() { m_server->Close(); }

void SimulatedCamera::RefuseConnections() { m_server->Close(); }

bool SimulatedCamera::AcceptConnections() {
  if (m_server->Listening()) return true;
  return m_server->port > 0 && m_server->Listen(m_server->port);
}

bool SimulatedCamera::Listening() const { return m_server->Listening(); }

int SimulatedCamera::Port() const { return m_server->port; }

std::string SimulatedCamera::DeviceServiceUrl() const { return ServiceUrl("device"); }

std::string SimulatedCamera::ServiceUrl(std::string_view service) const {
  const Service* found = FindService(service);
  return found == nullptr ? std::string() : m_server->endpoint.Url(found->path);
}

void SimulatedCamera::SetFault(const std::string& operation, Fault fault) {
  m_faults.Set(operation, std::move(fault));
}

void SimulatedCamera::ClearFaults() { m_faults.Clear(); }

void SimulatedCamera::ReleaseStalled() { m_server->Release(); }

void SimulatedCamera::SetClockOffset(std::chrono::milliseconds offset) {
  std::lock_guard lock(m_state_lock);
  m_state.clock.SetOffset(offset);
}

TimePoint SimulatedCamera::CameraNow() const {
  std::lock_guard lock(m_state_lock);
  return m_state.clock.Now();
}

void SimulatedCamera::SetTokenWindow(std::chrono::seconds window) {
  std::lock_guard lock(m_state_lock);
  m_settings.token_window = window;
}

void SimulatedCamera::SetAuthMode(AuthMode mode) {
  std::lock_guard lock(m_state_lock);
  m_settings.auth = mode;
}

void SimulatedCamera::AllowWithoutToken(const std::string& operation) {
  std::lock_guard lock(m_state_lock);
  m_settings.open_operations.push_back(operation);
}

}  // namespace quorix::sim
