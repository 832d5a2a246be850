#include "shell/connection_makers.h"

#include <algorithm>

#include "base/base64.h"
#include "base/raw_http.h"
#include "makers/milesight/milesight_cgi.h"
#include "makers/raysharp/raysharp_cgi.h"
#include "makers/tvt/tvt_cgi.h"
#include "makers/uniview/uniview_cgi.h"
#include "onvif/abort_switch.h"
#include "platform/socket.h"

namespace quorix {
namespace {

constexpr int32_t kLapiPresetCommand = 49;
// What the maker-CGI socket takes in of one answer.
constexpr int kDomeAnswerBytes = 2048;

// A maker's client for one task, on the stack of the call.
template <class Client, class Task>
auto WithClient(const makers::MakerLogin& login, Task task) {
  Client client;
  client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
  return task(client);
}

makers::LapiFacts LapiFactsOf(const makers::MakerLogin& login, std::string manufacturer, std::string model,
                              onvif::AbortSwitch* abort = nullptr) {
  return {.host = login.host,
          .port = login.port,
          .user = login.user,
          .password = login.password,
          .manufacturer = std::move(manufacturer),
          .model = std::move(model),
          .abort = abort};
}

}  // namespace

// The speed domes' two senders: the LAPI component, and the maker-CGI socket of the PTZ component under
// its lock, which the dome sender takes itself.
class ConnectionMakers::DomeSockets final : public makers::DomeTransport {
 public:
  explicit DomeSockets(ConnectionMakers& owner) : m_owner(owner) {}
  void Attach(control::PtzControl* ptz) { m_ptz = ptz; }

  std::optional<std::string> LapiGet(const std::string& url) override {
    const auto& login = m_owner.m_connection.login;
    std::string answer;
    if (!m_owner.m_lapi.LapiJsonRequest(url, "GET", login.user, login.password, {}, &answer))
      return std::nullopt;
    return answer;
  }

  makers::DomeRawAnswer RawGet(const std::string& host, int port, const std::string& request,
                               int timeout_ms) override {
    makers::DomeRawAnswer answer;
    if (m_ptz == nullptr) return answer;
    platform::SocketHandle& socket = m_ptz->CgiSocketHeld();
    // A disconnection shuts the socket down, whether it is connecting, sending or waiting for the answer.
    platform::SocketCancel cancel;
    const onvif::SocketAbortScope scope(m_owner.m_connection.abort, cancel);
    if (ConnectWinSock(socket, host, port, timeout_ms, &cancel) && cancel.Register(socket)) {
      answer.connected = true;
      std::string buffer(kDomeAnswerBytes, '\0');
      int length = 0;
      answer.ok = SendHttpWinSock(socket, request, buffer.data(), kDomeAnswerBytes - 1, &length, 0);
      answer.text.assign(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
      cancel.Forget();
    }
    platform::ShutdownAndClose(socket);
    return answer;
  }

  Mutex& MakerCgiLock() override { return m_ptz != nullptr ? m_ptz->CgiLock() : m_spareLock; }

 private:
  ConnectionMakers& m_owner;
  control::PtzControl* m_ptz = nullptr;
  Mutex m_spareLock;  // before PTZ is attached nothing else uses the socket
};

ConnectionMakers::ConnectionMakers(MakerConnection connection, makers::DigestCounter& lapi_count)
    : m_connection(std::move(connection)),
      m_lapi(
          LapiFactsOf(m_connection.login, m_connection.manufacturer, m_connection.model, m_connection.abort),
          lapi_count),
      m_domeSockets(std::make_unique<DomeSockets>(*this)) {
  const auto& login = m_connection.login;
  m_speedDome = std::make_unique<makers::CSpeedDomeCgi>(
      *m_domeSockets, makers::DomeCamera{.address = login.host,
                                         .port = login.port,
                                         .firmware = m_connection.firmware_number,
                                         .basic_credential = Base64Encode(login.user + ":" + login.password),
                                         .cgi_timeout_ms = m_connection.cgi_timeout_ms});
}

ConnectionMakers::~ConnectionMakers() = default;

void ConnectionMakers::AttachPtz(control::PtzControl* ptz) { m_domeSockets->Attach(ptz); }

bool ConnectionMakers::LapiRequest(const std::string& url, std::string_view method, std::string_view body) {
  const auto& login = m_connection.login;
  return m_lapi.LapiJsonRequest(url, method, login.user, login.password, body, nullptr);
}

bool ConnectionMakers::SendLapiCommand(int32_t command, int32_t value) {
  const auto& login = m_connection.login;
  int32_t out = 0;
  return m_lapi.SendLapiCommand(login.host, login.user, login.password, command, value, &out, login.port);
}

bool ConnectionMakers::RunCruise(int32_t index, bool start) {
  return WithClient<makers::CTvtCgi>(m_connection.login,
                                     [&](makers::CTvtCgi& tvt) { return tvt.RunCruise(index, start); });
}

bool ConnectionMakers::SetTimeSyncMode() {
  return WithClient<makers::CUniviewCgi>(
      m_connection.login, [](makers::CUniviewCgi& uniview) { return uniview.SetTimeSyncMode(); });
}

bool ConnectionMakers::MakerLogin() {
  return WithClient<makers::CRaySharpCgi>(m_connection.login,
                                          [](makers::CRaySharpCgi& raysharp) { return raysharp.Login(); });
}

bool ConnectionMakers::UpgradeFirmware(const std::string& path) {
  return WithClient<makers::CTvtCgi>(m_connection.login,
                                     [&](makers::CTvtCgi& tvt) { return tvt.UpgradeFirmware(path.c_str()); });
}

int MakerActivationState(const makers::MakerLogin& camera) {
  return WithClient<makers::CMilesightCgi>(
      camera, [](makers::CMilesightCgi& milesight) { return milesight.GetActiveStatus(); });
}

std::optional<std::vector<makers::LapiPreset>> ReadLapiPresets(const makers::MakerLogin& camera,
                                                               makers::DigestCounter& lapi_count) {
  makers::LapiChannel lapi(LapiFactsOf(camera, {}, {}), lapi_count);
  int32_t out = 0;
  if (!lapi.SendLapiCommand(camera.host, camera.user, camera.password, kLapiPresetCommand, 0, &out,
                            camera.port)) {
    return std::nullopt;
  }
  return lapi.TakeReadPresets();
}

std::optional<std::string> LapiGetBody(const makers::MakerLogin& camera, makers::DigestCounter& lapi_count,
                                       const std::string& url) {
  makers::LapiChannel lapi(LapiFactsOf(camera, {}, {}), lapi_count);
  std::string answer;
  if (!lapi.LapiJsonRequest(url, "GET", camera.user, camera.password, {}, &answer)) return std::nullopt;
  return answer;
}

}  // namespace quorix
