// A speed dome or fish-eye camera on its own port, with the log lines that the client wrote meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "simulator/makers/dome/dome_page.h"

namespace quorix::makers {

class DomeCameraTest : public ::testing::Test {
 protected:
  void Serve(sim::DomePageSettings settings) {
    m_server.reset();
    m_page = std::make_shared<sim::DomePage>(std::move(settings));
    m_server = std::make_unique<sim::MakerServer>(m_page);
    ASSERT_TRUE(m_server->Start());
  }
  void SetUp() override {
    SetLogWatcher([this](std::string_view line) {
      std::lock_guard guard(m_log_lock);
      m_log.emplace_back(line);
    });
  }
  void TearDown() override { SetLogWatcher(nullptr); }

  int Port() const { return m_server->Port(); }
  std::vector<sim::MakerCall> Calls() const { return m_page->Calls().All(); }
  std::vector<std::string> LogLines() const {
    std::lock_guard guard(m_log_lock);
    return m_log;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& have : LogLines()) {
      if (have.find(line) != std::string::npos) return true;
    }
    return false;
  }

  std::shared_ptr<sim::DomePage> m_page;
  std::unique_ptr<sim::MakerServer> m_server;

 private:
  mutable std::mutex m_log_lock;
  std::vector<std::string> m_log;
};

}  // namespace quorix::makers
