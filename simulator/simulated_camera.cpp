/*
 * Runs a camera on a loopback address that answers SOAP requests from its state or from a folder
 * of recordings, and can be told to misbehave. Each POST goes first to the makers' pages and then
 * through Exchange, which inspects and records it, plays a fault if one is set, decides on a reply
 * and sends it. Workers and test code share the camera's state and changeable settings under
 * m_state_lock, while the waits of stalled and delayed requests use a lock of their own. Closing
 * wakes every waiting request before it joins the listener thread, and the camera can listen again
 * afterwards.
 */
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
#include "makers/maker_http.h"
#include "replay.h"
#include "rtsp/rtsp_server.h"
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
// This operation needs no token in any mode, since a client has to learn the camera's time before
// it can make a token with a fitting timestamp.
constexpr char kClockOperation[] = "GetSystemDateAndTime";
constexpr size_t kNonceBytes = 16;
constexpr char kGarbage[] = "\x01\x7f<<garbage&&;\xff\xfe not a SOAP answer";
constexpr auto kDripPause = std::chrono::milliseconds(2);

const SoapFault kNotAuthorized{true, "ter:NotAuthorized", "Sender not Authorized"};

// Accepts numeric addresses only, so a host name such as localhost counts as not loopback. For
// IPv4 the first octet decides: 0x7F000005 shifted right by 24 bits is 0x7F, or 127.
bool IsLoopback(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// A colon marks an IPv6 address, which a URL needs in brackets: "::1" becomes "[::1]", and one
// already in brackets stays as it is. An empty host has no colon, so front() is not called on it.
std::string UrlHost(const std::string& host) {
  return host.find(':') != std::string::npos && host.front() != '[' ? "[" + host + "]" : host;
}

// Each byte gives two digits, so 16 bytes make 32 characters; the byte 0x3f becomes "3f".
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The bytes are read as unsigned, or a byte of 0x80 and above could give a negative index into
  // the digits.
  for (const unsigned char c : raw) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 0xf]);
  }
  return hex;
}

// How an answer leaves: whole, cut short after some bytes, or a few bytes at a time.
struct Delivery {
  std::optional<size_t> truncate_at;
  std::optional<size_t> drip_bytes;
  // Exchange keeps an answer for the schema check only when this holds.
  bool Whole() const { return !truncate_at && !drip_bytes; }
};

// What goes back to the client once faults and checks are passed.
struct Reply {
  int status = 200;
  std::string content_type;
  std::string body;
  // Stays false for faults and recordings, which keeps them out of the schema check.
  bool ordinary = false;    // an answer from the state, neither a fault nor a recording
  std::string challenge{};  // WWW-Authenticate, for a 401
  bool conforming = true;   // false: the answer steps outside the schemas
};

Reply FaultReply(SoapVersion version, const SoapFault& fault) {
  return {FaultStatus(fault), ContentType(version), FaultEnvelope(version, fault), false, ""};
}

// A camera that speaks SOAP 1.1 only refuses a SOAP 1.2 envelope before it looks at what it asks.
std::optional<Reply> VersionRefusal(const CameraSettings& settings, const SoapRequest& soap) {
  // The refusal itself is sent as SOAP 1.1, the only version that such a camera speaks.
  if (!settings.soap11_only || soap.version == SoapVersion::k11) return std::nullopt;
  constexpr int kServerError = 500;
  return Reply{kServerError, ContentType(SoapVersion::k11), VersionMismatchEnvelope(), false, ""};
}

}  // namespace

// The HTTP side: one listening socket, a pool of workers, and the waits of stalled and delayed requests.
struct SimulatedCamera::Server {
  // Whether replay holds a value decides the whole mode: Inspect, Exchange and Decide all test it
  // to choose between recordings and state.
  explicit Server(SimulatedCamera& owner) : camera(owner) {
    if (!camera.m_settings.replay_folder.empty()) replay.emplace(camera.m_settings.replay_folder);
  }

  bool Listen(int wanted_port);
  void MarkRunning();
  void Close();
  // Listen sets http only after a successful bind and Close resets it, so the pointer doubles as
  // the listening flag.
  bool Listening() const { return http != nullptr; }

  // What the camera learns of a request before it decides how to answer.
  struct Inbound {
    unsigned arrived_in = 0;  // the release generation when it arrived
    SoapRequest soap;
    bool is_soap = false;
    const Service* service = nullptr;  // the offered service at its path; none when replaying
    std::string replay_service;
    AuthMode mode = AuthMode::kToken;
    bool needs_token = true;
    bool authenticated = false;
    bool conforming = true;  // the camera's state is one that the schemas allow
    std::string target;      // the path with its query part
  };

  void Exchange(const httplib::Request& request, httplib::Response& response);
  // True when a maker's page answered.
  bool MakerExchange(const httplib::Request& request, httplib::Response& response);
  Inbound Inspect(const httplib::Request& request, RecordedRequest& record);
  // Plays the fault; true when that was the whole answer.
  bool Misbehave(const Fault& fault, const Inbound& in, const httplib::Request& request,
                 httplib::Response& response, Delivery& delivery);
  Reply Decide(const Inbound& in);
  static void Send(Reply reply, Delivery delivery, httplib::Response& response);
  std::string Challenge() const;
  Reply Answer(const SoapRequest& soap, const Service* service, std::string_view target);
  Reply Replay(const SoapRequest& soap, std::string_view service);
  bool NeedsToken(const std::string& operation) const;

  // False when the camera is stopping: the request is then dropped. A request is released by any release
  // after it arrived, so the generation is taken before the request is recorded for tests to see.
  unsigned ReleaseGeneration();
  bool WaitForRelease(unsigned arrived_in);
  bool Pause(std::chrono::milliseconds time);
  void Release();

  SimulatedCamera& camera;
  ConformanceDump dump = ConformanceDump::FromEnvironment();
  std::optional<ReplayFolder> replay;
  // The listener thread uses this object through a raw pointer, so it may be reset only after that
  // thread is joined.
  std::unique_ptr<httplib::Server> http;
  std::thread listener;
  // Close leaves the port in place, which lets AcceptConnections come back on the same one.
  int port = 0;
  Endpoint endpoint;

  // Guards stopping, running and release_generation. Startup, stalls and delays all wait on the
  // one condition variable, each with its own predicate, so every change must notify all of them.
  std::mutex wait_lock;
  std::condition_variable wake;
  bool stopping = false;
  bool running = false;  // the server has started its accept loop
  unsigned release_generation = 0;
};

// Called when the server asks for its task queue and once more when the accept loop ends; the
// second call changes nothing if the loop had started.
void SimulatedCamera::Server::MarkRunning() {
  {
    std::lock_guard lock(wait_lock);
    running = true;
  }
  wake.notify_all();
}

bool SimulatedCamera::Server::Listen(int wanted_port) {
  const CameraSettings& settings = camera.m_settings;
  auto server = std::make_unique<httplib::Server>();
  int listen_socket = -1;
  // The callback runs during the bind below, while the local variable it refers to is still alive.
  // SO_REUSEADDR lets a camera return to its port while old connections still linger there.
  server->set_socket_options([&listen_socket](socket_t fd) {
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listen_socket = fd;
  });
  const size_t workers = static_cast<size_t>(std::max(1, settings.worker_threads));
  // The server asks for its queue once it runs, and owns and deletes it. Until then its stop() would do
  // nothing, so Listen waits for that moment.
  server->new_task_queue = [this, workers] {
    MarkRunning();
    return new httplib::ThreadPool(workers);
  };
  server->set_tcp_nodelay(true);
  server->set_keep_alive_max_count(kKeepAliveRequests);
  server->set_keep_alive_timeout(kKeepAliveSeconds);
  server->set_read_timeout(kReadTimeoutSeconds, 0);
  server->set_write_timeout(kReadTimeoutSeconds, 0);
  server->set_payload_max_length(kMaxRequestBytes);
  // The makers' pages are asked first, so a page can take over any path, even that of a SOAP
  // service.
  server->Post(".*", [this](const httplib::Request& q, httplib::Response& r) {
    if (!MakerExchange(q, r)) Exchange(q, r);
  });
  // Other verbs reach only the makers' pages.
  const auto makers_only = [this](const httplib::Request& q, httplib::Response& r) {
    if (!MakerExchange(q, r)) r.status = 404;
  };
  server->Get(".*", makers_only);
  server->Put(".*", makers_only);
  server->Delete(".*", makers_only);

  // The two bind calls report differently, one with a bool and the other with the port or a
  // negative number; both are brought to a port or -1 here.
  const int bound = wanted_port > 0
                        ? (server->bind_to_port(settings.bind_address, wanted_port) ? wanted_port : -1)
                        : server->bind_to_any_port(settings.bind_address);
  // The http member is still null here, so the camera counts as not listening and a later attempt
  // starts afresh.
  if (bound <= 0) return false;
  // The library listens with a short backlog; a burst of hundreds of connects needs a longer one.
  if (listen_socket >= 0) ::listen(listen_socket, kListenBacklog);
  port = bound;
  // The addresses in answers may name another host and port than the bound ones, as for a camera
  // behind a forwarder. The endpoint must be complete before the thread starts, because handlers
  // read it without a lock.
  endpoint.host =
      UrlHost(settings.advertised_host.empty() ? settings.bind_address : settings.advertised_host);
  endpoint.port = settings.advertised_port > 0 ? settings.advertised_port : port;
  if (camera.m_rtsp) endpoint.rtsp_port = camera.m_rtsp->Port();
  http = std::move(server);
  // A previous Listen left this true. Without the reset, the wait below would end before the new
  // loop had started.
  running = false;
  listener = std::thread([this, server = http.get()] {
    try {
      server->listen_after_bind();
    } catch (...) {
      // Nothing may leave the thread; the camera then just stops listening.
    }
    MarkRunning();  // should the loop never have started, Listen must not wait for it
  });
  std::unique_lock lock(wait_lock);
  wake.wait(lock, [&] { return running; });
  return true;
}

void SimulatedCamera::Server::Close() {
  // Makes a second Close harmless, as when Stop follows RefuseConnections or the destructor
  // follows Stop.
  if (!http) return;
  // A held PullMessages would keep its worker until its Timeout.
  camera.WakeHeldPulls();
  {
    std::lock_guard lock(wait_lock);
    // This must come before the join: a worker held in a stall would otherwise wait for a release
    // that may not come, and the join would wait for that worker.
    stopping = true;
  }
  wake.notify_all();
  http->stop();
  // Idle keep-alive connections would hold their workers for the whole keep-alive time.
  ShutDownConnections(port);
  listener.join();
  http.reset();
  std::lock_guard lock(wait_lock);
  // The waiting requests are gone after the join. If the flag stayed true, every stall and delay
  // after the next Listen would be dropped at once.
  stopping = false;
}

unsigned SimulatedCamera::Server::ReleaseGeneration() {
  std::lock_guard lock(wait_lock);
  return release_generation;
}

// Any change of the generation counts, so a release between arrival and this wait is not lost: a
// request that arrived in generation 3 goes straight on if the number is already 4. Stopping wins
// over a release.
bool SimulatedCamera::Server::WaitForRelease(unsigned arrived_in) {
  std::unique_lock lock(wait_lock);
  wake.wait(lock, [&] { return stopping || release_generation != arrived_in; });
  return !stopping;
}

// True when the whole time has passed, false when the camera began to stop. A release also wakes
// the wait, but the predicate sends it back to sleep for the rest of the time.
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

// Reads the open operations without locking. Inspect calls it with m_state_lock held, the lock
// under which AllowWithoutToken adds to them; taking it here too would deadlock.
bool SimulatedCamera::Server::NeedsToken(const std::string& operation) const {
  const auto& open = camera.m_settings.open_operations;
  return operation != kClockOperation && std::find(open.begin(), open.end(), operation) == open.end();
}

// The service must not be null; Exchange answers 404 before it comes to that.
Reply SimulatedCamera::Server::Answer(const SoapRequest& soap, const Service* service,
                                      std::string_view target) {
  const Operation* operation = FindOperation(*service, soap.operation_namespace, soap.operation);
  if (operation == nullptr) return FaultReply(soap.version, NotSupported());
  SoapAnswer answer(soap.version);
  std::optional<SoapFault> fault;
  bool conforming = true;
  {
    // The handler runs under the state lock, so it sees and changes the state as one step. It gets
    // the lock itself so that a waiting handler can let go of it.
    std::unique_lock lock(camera.m_state_lock);
    Call call{soap.payload, camera.m_state, endpoint, answer.Body(), &lock};
    call.service = service;
    call.target = target;
    fault = operation->handler(call);
    conforming = call.conforming;
  }
  // Faults are neither mutated nor counted. This works on the finished answer alone, so the state
  // lock is no longer needed.
  if (const auto mutation = camera.m_mutations.Find(soap.operation); mutation && !fault) {
    const bool hit = MutateElement(answer.Body(), *mutation);
    camera.m_mutations.Count(hit);
    // An answer that was really changed must not reach the schema check; a mutation that found
    // nothing leaves it eligible.
    conforming = conforming && !hit;
  }
  // Anything that the handler had already added to the answer is dropped in favour of the fault.
  if (fault) return FaultReply(soap.version, *fault);
  return {200, ContentType(soap.version), answer.Text(), true, "", conforming};
}

Reply SimulatedCamera::Server::Replay(const SoapRequest& soap, std::string_view service) {
  auto recorded = replay->Answer(service, soap.operation);
  if (!recorded) return FaultReply(soap.version, NotSupported());
  SoapRequest parsed;
  // The request parser is used on the recorded answer to learn its SOAP version and its first body
  // element. A recording that it cannot parse is labelled SOAP 1.2.
  const bool soap11 = ParseSoapRequest(*recorded, parsed) && parsed.version == SoapVersion::k11;
  // A recorded fault goes out with status 500, any other recording with 200, whatever status it
  // first had.
  const bool fault = parsed.payload && parsed.operation == "Fault";
  return {fault ? 500 : 200, ContentType(soap11 ? SoapVersion::k11 : SoapVersion::k12), std::move(*recorded),
          false};
}

SimulatedCamera::Server::Inbound SimulatedCamera::Server::Inspect(const httplib::Request& request,
                                                                  RecordedRequest& record) {
  Inbound in;
  in.arrived_in = ReleaseGeneration();
  record.time = std::chrono::system_clock::now();
  record.method = request.method;
  record.path = request.path;
  record.target = in.target = request.target;
  record.body = request.body;
  for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);

  in.is_soap = ParseSoapRequest(request.body, in.soap);
  // When replaying, the path does not choose the service; the namespace of the operation does,
  // further down.
  const Service* service = replay ? nullptr : ServiceAtPath(request.path);
  // From here on the users, the clock, the token window and the authentication mode are read
  // together, while a test may be changing them from another thread.
  std::lock_guard lock(camera.m_state_lock);
  in.mode = camera.m_settings.auth;
  in.conforming = camera.m_state.conforming;
  // A service that this camera does not offer is left null, so Exchange answers 404 as for an
  // unknown path.
  if (service != nullptr && Offers(camera.m_state, *service)) in.service = service;
  if (replay) in.replay_service = ServiceOfNamespace(in.soap.operation_namespace);
  record.service = replay ? in.replay_service : (in.service != nullptr ? in.service->name : "");
  // The fields below keep their defaults for a body that is no SOAP. Exchange refuses such a
  // request before it looks at them.
  if (!in.is_soap) return in;
  record.operation = in.soap.operation;
  record.operation_namespace = in.soap.operation_namespace;
  // The token is checked even when the operation needs none, so the record still shows the verdict
  // and the user.
  const TokenCheck check = CheckUsernameToken(in.soap.header, camera.m_state.users,
                                              camera.m_state.clock.Now(), camera.m_settings.token_window);
  record.verdict = check.verdict;
  record.user = check.user;
  record.authenticated = in.authenticated = check.verdict == TokenVerdict::kAccepted;
  in.needs_token = NeedsToken(in.soap.operation);
  return in;
}

// There are three outcomes: the connection is reset or a full answer is sent, both returning true,
// or the request goes on to a normal answer, perhaps with a changed delivery. Delay and stall
// return false after their wait, so a delayed request is still answered properly.
bool SimulatedCamera::Server::Misbehave(const Fault& fault, const Inbound& in,
                                        const httplib::Request& request, httplib::Response& response,
                                        Delivery& delivery) {
  // Also used when the camera stops during a wait; a client then sees a broken connection instead
  // of a late answer.
  auto drop = [&] {
    ResetConnection(request.local_port, request.remote_port);
    return true;
  };
  switch (fault.kind) {
    case FaultKind::kDelay: return Pause(std::chrono::milliseconds(fault.value)) ? false : drop();
    case FaultKind::kStall: return WaitForRelease(in.arrived_in) ? false : drop();
    case FaultKind::kReset: return drop();
    // Nothing is damaged yet: the normal answer is still made, and Send applies the cut or the
    // drip.
    case FaultKind::kTruncate: delivery.truncate_at = static_cast<size_t>(fault.value); return false;
    case FaultKind::kDrip: delivery.drip_bytes = static_cast<size_t>(fault.value); return false;
    case FaultKind::kGarbage:
      // The length is given explicitly, less one for the terminating null, which should not be
      // sent.
      response.set_content(std::string(kGarbage, sizeof kGarbage - 1), ContentType(in.soap.version));
      return true;
    case FaultKind::kHttpStatus:
      response.status = fault.value;
      // A 401 carries a challenge so that the client can tell which scheme is wanted.
      if (fault.value == 401) response.set_header("WWW-Authenticate", Challenge());
      response.set_content("HTTP " + std::to_string(fault.value), "text/plain");
      return true;
    case FaultKind::kSoapFault:
      Send(FaultReply(in.soap.version, {false, "", fault.reason}), Delivery{}, response);
      return true;
    case FaultKind::kNotAuthorized:
      Send(FaultReply(in.soap.version, fault.reason.empty()
                                           ? kNotAuthorized
                                           : SoapFault{true, kNotAuthorized.subcode, fault.reason}),
           Delivery{}, response);
      return true;
  }
  return false;
}

// The first two modes refuse every operation that needs a token, even when the token is good; only
// in the remaining mode does the token's verdict count. Open operations pass in all modes. The
// mode is taken from the inspected request, so a change during a delay does not affect it.
Reply SimulatedCamera::Server::Decide(const Inbound& in) {
  if (in.needs_token && in.mode == AuthMode::kHttp401)
    return {401, "text/plain", "Unauthorized", false, Challenge()};
  if (in.needs_token && in.mode == AuthMode::kFirstLogin) {
    return FaultReply(in.soap.version, {true, "ter:NotAuthorized", camera.m_settings.first_login_reason});
  }
  if (in.needs_token && !in.authenticated) return FaultReply(in.soap.version, kNotAuthorized);
  return replay ? Replay(in.soap, in.replay_service) : Answer(in.soap, in.service, in.target);
}

// Takes the reply by value because the body moves into a provider that the library calls after
// this function has returned. If both a drip and a cut are set, the drip wins.
void SimulatedCamera::Server::Send(Reply reply, Delivery delivery, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.challenge.empty()) response.set_header("WWW-Authenticate", reply.challenge);
  if (delivery.drip_bytes) {
    const size_t length = reply.body.size();  // before the body moves into the provider
    response.set_content_provider(length, reply.content_type,
                                  [body = std::move(reply.body), piece = *delivery.drip_bytes](
                                      size_t offset, size_t, httplib::DataSink& sink) {
                                    std::this_thread::sleep_for(kDripPause);
                                    // The library calls again with the next offset until the full
                                    // length is out. A body of 10 bytes in pieces of 4 leaves as
                                    // 4, 4 and 2, with a pause before each.
                                    return sink.write(body.data() + offset,
                                                      std::min(piece, body.size() - offset));
                                  });
    return;
  }
  if (!delivery.truncate_at) {
    response.set_content(reply.body, reply.content_type);
    return;
  }
  const std::optional<size_t> truncate_at = delivery.truncate_at;
  // The headers promise the whole answer; the body stops short and the connection closes. The library
  // leaves the length of a provided body unsaid, so it is set here: the promise is the point.
  const size_t cut = std::min(*truncate_at, reply.body.size());
  response.set_header("Content-Length", std::to_string(reply.body.size()));
  response.set_content_provider(
      reply.body.size(), reply.content_type,
      [body = std::move(reply.body), cut](size_t offset, size_t, httplib::DataSink& sink) {
        // With a body of 1200 bytes cut at 300, the first call writes 300 and returns true. The
        // second, at offset 300, writes nothing and returns false, which makes the library give up
        // the connection.
        if (offset < cut) sink.write(body.data() + offset, cut - offset);
        // A cut at 0 fails on the first call, so the client gets headers and no body.
        return offset == 0 && cut > 0;
      });
}

// Every challenge has a fresh nonce, and the realm is the camera's model.
std::string SimulatedCamera::Server::Challenge() const {
  return "Digest realm=\"" + camera.m_settings.model + "\", qop=\"auth\", nonce=\"" + RandomHex(kNonceBytes) +
         "\"";
}

// False means that no page wanted the request and the caller must answer it. An exception counts
// as an answer, with status 500, so the SOAP side does not try the same request again.
bool SimulatedCamera::Server::MakerExchange(const httplib::Request& request,
                                            httplib::Response& response) try {
  std::vector<std::shared_ptr<MakerPage>> pages;
  {
    std::lock_guard guard(camera.m_pages_lock);
    // The list is copied so that the pages run without the lock. The shared pointers keep each
    // page alive for the length of the call.
    pages = camera.m_pages;
  }
  if (pages.empty()) return false;
  const MakerCall call = CallOf(request, false);
  auto reply = AnswerFromPages(pages, call);
  if (!reply) return false;
  // Pages have no operation name, so their mutations are set under the request path. Replies with
  // a status other than 200 are left alone.
  if (const auto mutation = camera.m_mutations.Find(call.path); mutation && reply->status == 200) {
    auto mutated = MutateText(reply->body, *mutation);
    // Misses are counted as well as hits.
    camera.m_mutations.Count(mutated.has_value());
    if (mutated) reply->body = std::move(*mutated);
  }
  SendReply(*reply, response);
  return true;
} catch (...) {
  response.status = 500;
  return true;
}

// The order of the checks matters: unknown paths, bodies that are no SOAP and refused SOAP
// versions are answered before a fault is taken, so they do not use one up. Authentication comes
// after the fault, which therefore also strikes requests without a valid token.
void SimulatedCamera::Server::Exchange(const httplib::Request& request, httplib::Response& response) try {
  RecordedRequest record;
  const Inbound in = Inspect(request, record);
  // What a client sends in answer to a camera that breaks the schemas may break them too.
  if (in.is_soap && in.conforming) dump.Request(in.soap.operation, request.body);
  // The hook must run before the record moves into the log. Inspect has released the state lock by
  // now, so the hook may call the camera's own locking methods.
  if (camera.m_settings.on_request) camera.m_settings.on_request(record);
  // Logged before any answer is chosen, so a test can see a stalled request while it is still
  // waiting.
  camera.m_log.Add(std::move(record));

  if (!replay && in.service == nullptr) {
    response.status = 404;
    return;
  }
  if (!in.is_soap) {
    // The body gave no version to answer in, so SOAP 1.2 is used.
    Send(FaultReply(SoapVersion::k12, {true, "", "The request is no SOAP envelope"}), Delivery{}, response);
    return;
  }
  if (auto refusal = VersionRefusal(camera.m_settings, in.soap)) {
    Send(std::move(*refusal), Delivery{}, response);
    return;
  }
  Delivery delivery;
  if (const auto fault = camera.m_faults.Take(in.soap.operation)) {
    if (Misbehave(*fault, in, request, response, delivery)) return;
  }
  Reply reply = Decide(in);
  // The answer is kept before Send, which takes the body away.
  if (reply.ordinary && reply.conforming && in.conforming && delivery.Whole())
    dump.Answer(in.soap.operation, reply.body);
  Send(std::move(reply), delivery, response);
} catch (...) {
  response.status = 500;
}

// The initialisers read m_settings, not the parameter, which has been moved from. The members
// below depend on it, so it must be declared before them.
SimulatedCamera::SimulatedCamera(CameraSettings settings)
    : m_settings(std::move(settings)),
      m_state(MakeInitialState(m_settings)),
      m_log(m_settings.recorded_requests),
      m_server(std::make_unique<Server>(*this)) {
  // When replaying, the clock starts at the recorded time, if there is one, so that the camera's
  // time fits its recordings.
  if (m_server->replay) {
    if (const auto recorded = m_server->replay->RecordedTime()) m_state.clock.SetTo(*recorded);
  }
}

// The worker threads refer to this object, so they must have ended before its members go.
SimulatedCamera::~SimulatedCamera() { Stop(); }

// Starting a camera that already listens succeeds and changes nothing.
bool SimulatedCamera::Start() {
  if (m_server->Listening()) return true;
  // The camera serves this machine only; any other bind address, or a host name, makes the start
  // fail.
  if (!IsLoopback(m_settings.bind_address)) return false;
  if (m_settings.rtsp.enabled) {
    // The RTSP server is started first because Listen copies its port into the endpoint. It is
    // built once and used again after a Stop.
    if (!m_rtsp) {
      m_rtsp = std::make_unique<RtspServer>(m_settings.rtsp, m_settings.bind_address,
                                            [this](const std::function<void(const CameraState&)>& read) {
                                              // The RTSP side gets at the state only through this
                                              // function, which holds the lock while the callback
                                              // reads.
                                              std::lock_guard lock(m_state_lock);
                                              read(m_state);
                                            });
    }
    if (!m_rtsp->Start()) {
      // Dropped after a failed start, so the next try builds a new one.
      m_rtsp.reset();
      return false;
    }
  }
  return m_server->Listen(m_settings.port);
}

void SimulatedCamera::Stop() {
  m_server->Close();
  if (m_rtsp) m_rtsp->Stop();
}

// Unlike Stop, this leaves the RTSP server running.
void SimulatedCamera::RefuseConnections() { m_server->Close(); }

bool SimulatedCamera::AcceptConnections() {
  if (m_server->Listening()) return true;
  // The port is above 0 only after one successful Listen, so this fails on a camera that was never
  // started. It asks for the same port, so the URLs that clients hold stay good unless another
  // program has taken it.
  return m_server->port > 0 && m_server->Listen(m_server->port);
}

bool SimulatedCamera::Listening() const { return m_server->Listening(); }

int SimulatedCamera::Port() const { return m_server->port; }

std::string SimulatedCamera::DeviceServiceUrl() const { return ServiceUrl("device"); }

// An unknown name gives an empty string. The state is not consulted, so a service that this camera
// does not offer still gets its URL.
std::string SimulatedCamera::ServiceUrl(std::string_view service) const {
  const Service* found = FindService(service);
  return found == nullptr ? std::string() : m_server->endpoint.Url(found->path);
}

void SimulatedCamera::AddMakerPage(std::shared_ptr<MakerPage> page) {
  std::lock_guard guard(m_pages_lock);
  m_pages.push_back(std::move(page));
}

void SimulatedCamera::SetFault(const std::string& operation, Fault fault) {
  m_faults.Set(operation, std::move(fault));
}

void SimulatedCamera::ClearFaults() { m_faults.Clear(); }

void SimulatedCamera::SetMutation(const std::string& operation, Mutation mutation) {
  m_mutations.Set(operation, mutation);
}

void SimulatedCamera::ClearMutations() { m_mutations.Clear(); }

// Frees the requests that have already arrived; one that stalls later waits for the next release.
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
  // The lock is that of the state although this is a setting, because Inspect reads it under the
  // same lock.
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

void SimulatedCamera::RaiseEvent(CameraEvent event) {
  std::lock_guard lock(m_state_lock);
  // An event without a time is stamped with the camera's clock, so a clock offset shows in it too.
  if (event.utc_time == TimePoint{}) event.utc_time = m_state.clock.Now();
  m_state.events.Raise(event);
}

// Connections stay open; a client notices the reboot because its subscriptions are gone.
void SimulatedCamera::Reboot() {
  std::lock_guard lock(m_state_lock);
  ++m_state.reboots;
  m_state.events.ForgetSubscriptions();
}

// Takes the state lock itself, so it must not be called with that lock held.
void SimulatedCamera::WakeHeldPulls() {
  std::lock_guard lock(m_state_lock);
  m_state.events.WakeAll();
}

}  // namespace quorix::sim
