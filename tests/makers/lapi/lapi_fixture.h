// A LAPI camera of the KESTRAVON_2 line on a port of its own, and a channel of the camera object to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "makers/lapi/lapi_channel.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/makers/whole_body_server.h"

namespace quorix::makers {

class LapiTest : public ::testing::Test {
 protected:
  void SetUp() override { Serve(sim::TypicalLapiCamera()); }

  void Serve(sim::LapiPageSettings settings) {
    m_server.reset();
    m_wholeBodyServer.reset();
    m_page = std::make_shared<sim::LapiPage>(std::move(settings));
    if (m_wholeBodies) {
      m_wholeBodyServer = std::make_unique<sim::WholeBodyServer>(m_page);
      ASSERT_TRUE(m_wholeBodyServer->Start());
    } else {
      m_server = std::make_unique<sim::MakerServer>(m_page);
      ASSERT_TRUE(m_server->Start());
    }
  }
  int Port() const { return m_server ? m_server->Port() : m_wholeBodyServer->Port(); }

  LapiFacts Facts(const std::string& model = "IPC3232") const {
    return {.host = "127.0.0.1",
            .port = Port(),
            .user = "admin",
            .password = "Lapi#Pass1",
            .manufacturer = "KESTRAVON_2",
            .model = model};
  }
  std::unique_ptr<LapiChannel> Channel(const std::string& model = "IPC3232") {
    return std::make_unique<LapiChannel>(Facts(model), m_digestCount);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
  }
  // The host's own command with the camera object's connection data.
  bool Command(LapiChannel& lapi, int32_t command, int32_t value, int32_t* out = nullptr) {
    return lapi.SendLapiCommand("127.0.0.1", "admin", "Lapi#Pass1", command, value, out, Port());
  }

  std::vector<sim::MakerCall> CallsTo(const std::string& path) const {
    std::vector<sim::MakerCall> calls;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.path == path) calls.push_back(call);
    }
    return calls;
  }
  // Method and target of every call that was let in (the first try of each request asks for the login).
  std::vector<std::string> Requests() const {
    std::vector<std::string> requests;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.HasHeader("Authorization")) requests.push_back(call.method + " " + call.target);
    }
    return requests;
  }
  std::vector<std::string> Puts() const {
    std::vector<std::string> puts;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.method == "PUT" && call.HasHeader("Authorization")) puts.push_back(call.path);
    }
    return puts;
  }

  // Form uploads are checked by their bytes, which only the whole-body server hands over.
  bool m_wholeBodies = false;
  DigestCounter m_digestCount{0, NonceCountFormat::kDecimal};
  std::shared_ptr<sim::LapiPage> m_page;
  std::unique_ptr<sim::MakerServer> m_server;
  std::unique_ptr<sim::WholeBodyServer> m_wholeBodyServer;
};

}  // namespace quorix::makers
