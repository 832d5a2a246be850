// A TVT camera served by its simulated page on a port of its own, and a client logged in to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "makers/client/stream_maker.h"
#include "makers/tvt/tvt_cgi.h"
#include "simulator/makers/tvt/tvt_page.h"

namespace quorix::makers {

// SetUp serves a typical camera before each test, and a test that needs other settings calls Serve
// again, which replaces page and server together. Client and Login take the port of the server
// that stands at the time of the call, so they belong after the last Serve.
class TvtCamera : public ::testing::Test {
 protected:
  void Serve(sim::TvtPageSettings settings) {
    m_page = std::make_shared<sim::TvtPage>(std::move(settings));
    // The server works on the same page object the fixture keeps, so a fault set through m_page
    // changes the answers, and the calls a client makes can be read back from it.
    m_server = std::make_unique<sim::MakerServer>(m_page);
    ASSERT_TRUE(m_server->Start());
  }
  void SetUp() override { Serve(sim::TypicalTvtCamera()); }

  CTvtCgi Client(const std::string& password = "Tvt!2024") const {
    CTvtCgi client;
    client.SetInfo("127.0.0.1", m_server->Port(), "admin", password.c_str());
    return client;
  }
  MakerLogin Login() const {
    return {.host = "127.0.0.1",
            .port = m_server->Port(),
            .user = "admin",
            .password = "Tvt!2024",
            .onvif_ini = {}};
  }

  std::vector<sim::MakerCall> CallsTo(const std::string& path) const {
    std::vector<sim::MakerCall> calls;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.path == path) calls.push_back(call);
    }
    return calls;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const sim::MakerCall& call : m_page->Calls().All()) paths.push_back(call.path);
    return paths;
  }

  std::shared_ptr<sim::TvtPage> m_page;
  std::unique_ptr<sim::MakerServer> m_server;
};

}  // namespace quorix::makers
