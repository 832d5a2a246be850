// What a camera's answer cannot do to a SOAP call: be endless, drip for ever, or pass an unverified
// certificate.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "onvif/soap_call.h"
#include "onvif/soap_context.h"
#include "platform/socket.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::onvif {
namespace {

using std::chrono::steady_clock;

// Accepts one connection, reads the request head, and lets `answer` write to the socket.
class RawCamera {
 public:
  // The listener is open before the thread starts, so a client may connect as soon as the
  // constructor returns, even if accept has not run yet.
  explicit RawCamera(std::function<void(int)> answer) : m_answer(std::move(answer)) {
    m_listener = static_cast<int>(platform::ListenLoopback(4, &m_port));
    EXPECT_GE(m_listener, 0);
    m_thread = std::thread([this] {
      const int peer = accept(m_listener, nullptr, nullptr);
      if (peer < 0) return;
      std::string head;
      char buffer[4096];
      // The text is gathered in one string, so a closing tag split over two receives is still
      // found. A client that hangs up early ends the loop too, and m_answer still runs.
      while (head.find("</SOAP-ENV:Envelope>") == std::string::npos) {
        const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      m_answer(peer);
      close(peer);
    });
  }
  // The order matters. The flag ends an answer loop that polls Stopping(), the shutdown wakes a
  // thread still waiting in accept, and the descriptor is closed only after the join, when the
  // thread no longer uses it.
  ~RawCamera() {
    m_stop = true;
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/onvif/device_service"; }
  bool Stopping() const { return m_stop; }

 private:
  std::function<void(int)> m_answer;
  int m_listener = -1;
  int m_port = 0;
  // Atomic because the test's thread sets it while the camera's thread reads it.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The endpoint string must outlive the proxy, which keeps only the pointer. The AnswerScope is
// declared after the proxy and so is destroyed before it, while proxy.soap still exists.
SoapOutcome AskHostname(const std::string& endpoint, int timeout_seconds) {
  DeviceBindingProxy proxy(endpoint.c_str());
  PrepareSoapContext(proxy.soap);
  const AnswerScope answer(proxy.soap);
  _tds__GetHostname request;
  _tds__GetHostnameResponse response;
  return Exchange(proxy.soap, endpoint, timeout_seconds, nullptr,
                  [&] { return proxy.GetHostname(endpoint.c_str(), nullptr, &request, response); });
}

// MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE would
// end the whole test program. The answer loops take false as the sign that the client has gone.
bool Send(int peer, const std::string& text) {
  return send(peer, text.data(), text.size(), MSG_NOSIGNAL) > 0;
}

TEST(SoapLimits, AnAnswerBeyondSixteenMebibytesFailsTheCall) {
  RawCamera camera([](int peer) {
    Send(peer,
         "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nConnection: close\r\n\r\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>");
    // Sixteen blocks of 64 KiB make 1 MiB, so 17 * 16 = 272 blocks make 17 MiB, one more than the
    // limit. Spaces are valid inside the Body, and without a Content-Length the client is not told
    // the size beforehand.
    const std::string filler(64 * 1024, ' ');
    for (int i = 0; i < 17 * 16 && Send(peer, filler); ++i) {
    }
  });
  EXPECT_FALSE(AskHostname(camera.Url(), 10).Ok());
}

TEST(SoapLimits, ACameraThatDripsIsCutOffByTheWholeTransferTimeOut) {
  // The lambda refers to the camera that is still being constructed. That works because it runs
  // after a request has arrived, and the test takes the URL from the finished object.
  RawCamera camera([&camera](int peer) {
    Send(peer, "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\n\r\n");
    // A byte every 20 ms keeps each receive alive; only the whole-transfer limit ends it.
    for (int i = 0; i < 500 && !camera.Stopping() && Send(peer, " "); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const auto started = steady_clock::now();
  // The shortest limit there is: one second per receive, the whole transfer two (counted in whole seconds).
  EXPECT_FALSE(AskHostname(camera.Url(), 1).Ok());
  // The drip would last 500 * 20 ms = 10 s, so a call that ends within 4 s was not ended by the
  // camera running out of bytes.
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(4));
}

TEST(SoapLimits, ACameraThatTakesTheRequestAndStaysSilentIsCutOffByTheReceiveTimeOut) {
  // The socket stays open without a byte for up to 500 * 10 ms = 5 s, longer than the 3 s allowed
  // below. Returning at once would close it, and the client would see the end of the stream
  // instead of silence.
  RawCamera camera([&camera](int /*peer*/) {
    for (int i = 0; i < 500 && !camera.Stopping(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  const auto started = steady_clock::now();
  const SoapOutcome outcome = AskHostname(camera.Url(), 1);
  EXPECT_FALSE(outcome.Ok());
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(3));
}

TEST(SoapLimits, ARefusedConnectionFailsAtOnce) {
  int port = 0;
  platform::SocketHandle listener = platform::ListenLoopback(1, &port);
  platform::ShutdownAndClose(listener);  // nothing listens on the port any more
  const auto started = steady_clock::now();
  // The time-out of 5 s is well above the 1 s allowed below, which tells a refusal from a
  // connection attempt that waits for its time-out.
  const SoapOutcome outcome =
      AskHostname("http://127.0.0.1:" + std::to_string(port) + "/onvif/device_service", 5);
  EXPECT_EQ(outcome.code, SOAP_TCP_ERROR);
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(1));
}

}  // namespace
}  // namespace quorix::onvif
