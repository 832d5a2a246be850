// A connection's abort switch ends a request that a stalled camera holds, at once.
#include "onvif/abort_switch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>

#include "onvif/soap_call.h"
#include "simulator/simulated_camera.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::onvif {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kLongTimeoutSeconds = 30;

class AbortSwitchTest : public testing::Test {
 protected:
  void SetUp() override {
    sim::CameraSettings settings;
    settings.worker_threads = 4;
    settings.open_operations = {"GetHostname"};
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_endpoint = m_camera->DeviceServiceUrl();
  }

  SoapOutcome AskHostname() {
    DeviceBindingProxy proxy(m_endpoint.c_str());
    PrepareSoapContext(proxy.soap);
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    const AnswerScope answer(proxy.soap);
    return Exchange(proxy.soap, m_endpoint, kLongTimeoutSeconds, &m_switch,
                    [&] { return proxy.GetHostname(&request, response); });
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::string m_endpoint;
  AbortSwitch m_switch;
};

TEST_F(AbortSwitchTest, AnswersNormallyUntilAborted) { EXPECT_TRUE(AskHostname().Ok()); }

TEST_F(AbortSwitchTest, AnExchangeWithoutAnAddressSendsNothingAndFails) {
  m_endpoint.clear();
  const auto outcome = AskHostname();
  EXPECT_EQ(outcome.code, SOAP_TCP_ERROR);
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(AbortSwitchTest, AnAddressThatTheSplitterCannotReadFailsAsARefusedConnectionAndSendsNothing) {
  const std::string port = std::to_string(m_camera->Port());
  for (const std::string& address :
       {"http://[127.0.0.1:" + port + "/onvif/device_service",
        "http://u@[127.0.0.1:" + port + "/onvif/device_service", std::string("junk")}) {
    SCOPED_TRACE(address);
    m_endpoint = address;
    EXPECT_EQ(AskHostname().code, SOAP_TCP_ERROR);
  }
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(AbortSwitchTest, AbortEndsAStalledRequestAndRefusesTheNext) {
  m_camera->SetFault("GetHostname", {.kind = sim::FaultKind::kStall});
  const auto started = steady_clock::now();
  auto pending = std::async(std::launch::async, [this] { return AskHostname(); });
  ASSERT_TRUE(m_camera->WaitForRequests(1, milliseconds(5000)));
  m_switch.Abort();
  ASSERT_EQ(pending.wait_for(milliseconds(5000)), std::future_status::ready);
  EXPECT_FALSE(pending.get().Ok());
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(5));

  m_camera->ClearFaults();
  EXPECT_FALSE(AskHostname().Ok());
  EXPECT_EQ(m_camera->RequestCount(), 1u) << "nothing more reaches the camera after the abort";
}

// Puts a pipe in place of one of the process's standard streams for the scope's life.
class PipedStream {
 public:
  explicit PipedStream(int stream) : m_stream(stream) {
    EXPECT_EQ(pipe2(m_pipe, O_NONBLOCK), 0);
    m_saved = dup(stream);
    dup2(m_stream == STDIN_FILENO ? m_pipe[0] : m_pipe[1], m_stream);
  }
  ~PipedStream() {
    Restore();
    close(m_pipe[0]);
    close(m_pipe[1]);
  }
  void Restore() {
    if (m_saved < 0) return;
    dup2(m_saved, m_stream);
    close(m_saved);
    m_saved = -1;
  }
  void Write(const char* text) { EXPECT_GT(write(m_pipe[1], text, std::strlen(text)), 0); }
  std::string Pending() {
    char buffer[4096];
    const ssize_t got = read(m_pipe[0], buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
  }

 private:
  int m_stream;
  int m_pipe[2] = {-1, -1};
  int m_saved = -1;
};

TEST_F(AbortSwitchTest, AContextWithoutASocketNeitherWritesStandardOutputNorReadsStandardInput) {
  constexpr char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
  DeviceBindingProxy proxy(m_endpoint.c_str());
  PrepareSoapContext(proxy.soap);
  int sent = SOAP_OK;
  int received = SOAP_OK;
  std::string written;
  std::string left;
  {
    PipedStream output(STDOUT_FILENO);
    PipedStream input(STDIN_FILENO);
    input.Write(kAnswer);
    // The exchange's own socket is gone, as after a disconnection, and the context is asked to go on.
    Exchange(proxy.soap, m_endpoint, kLongTimeoutSeconds, &m_switch, [&] {
      proxy.soap->socket = SOAP_INVALID_SOCKET;
      sent = soap_begin_send(proxy.soap) || soap_send(proxy.soap, "<probe/>") || soap_end_send(proxy.soap);
      received = soap_begin_recv(proxy.soap);
      return sent;
    });
    output.Restore();
    input.Restore();
    written = output.Pending();
    left = input.Pending();
  }
  EXPECT_NE(sent, SOAP_OK);
  EXPECT_NE(received, SOAP_OK);
  EXPECT_EQ(written, "");
  EXPECT_EQ(left, kAnswer) << "standard input was read";
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

}  // namespace
}  // namespace quorix::onvif
