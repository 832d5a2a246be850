// A test that connects cameras through the staged library's QuorixConnect and QuorixDisconnect, as a host
// does.
#pragma once

#include <gtest/gtest.h>

#include "platform/dynamic_library.h"
#include "quorix/exports.h"
#include "support/staged_library.h"

namespace quorix::test {

class ConnectExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_library = platform::DynamicLibrary::Load(LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    ASSERT_TRUE(m_library.IsLoaded());
    m_connect = reinterpret_cast<QuorixConnectFunc>(m_library.Symbol("QuorixConnect"));
    m_disconnect = reinterpret_cast<QuorixDisconnectFunc>(m_library.Symbol("QuorixDisconnect"));
  }

  platform::DynamicLibrary m_library;
  QuorixConnectFunc m_connect = nullptr;
  QuorixDisconnectFunc m_disconnect = nullptr;
};

}  // namespace quorix::test
