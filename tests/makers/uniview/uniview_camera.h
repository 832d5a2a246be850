// A Uniview camera served alone, and what reached it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simulator/makers/uniview/uniview_page.h"

namespace quorix::makers {

class UniviewCamera : public ::testing::Test {
 protected:
  void Serve(sim::UniviewPageSettings settings) {
    m_page = std::make_shared<sim::UniviewPage>(std::move(settings));
    m_server = std::make_unique<sim::MakerServer>(m_page);
    ASSERT_TRUE(m_server->Start());
  }
  void SetUp() override { Serve(sim::TypicalUniviewCamera()); }

  int Port() const { return m_server->Port(); }
  // The calls that carried a login, in order; the challenged first tries are left out.
  std::vector<sim::MakerCall> Authorized() const {
    std::vector<sim::MakerCall> calls;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.HasHeader("Authorization")) calls.push_back(call);
    }
    return calls;
  }
  std::vector<std::string> Requests() const {
    std::vector<std::string> requests;
    for (const sim::MakerCall& call : Authorized()) requests.push_back(call.method + " " + call.target);
    return requests;
  }

  std::shared_ptr<sim::UniviewPage> m_page;
  std::unique_ptr<sim::MakerServer> m_server;
};

constexpr sim::UniviewFault kFaults[] = {sim::UniviewFault::kRefused, sim::UniviewFault::kNotJson,
                                         sim::UniviewFault::kWrongKind, sim::UniviewFault::kError};

inline const char* FaultName(sim::UniviewFault fault) {
  switch (fault) {
    case sim::UniviewFault::kRefused: return "refused";
    case sim::UniviewFault::kNotJson: return "not JSON";
    case sim::UniviewFault::kWrongKind: return "wrong kind";
    case sim::UniviewFault::kError: return "status 500";
    case sim::UniviewFault::kNone: break;
  }
  return "none";
}

}  // namespace quorix::makers
