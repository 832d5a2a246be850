// A simulated camera started for one test, with a client that speaks to it over plain sockets.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "simulator/http_exchange.h"
#include "simulator/simulated_camera.h"
#include "simulator/soap_request.h"
#include "support/canary.h"

namespace quorix::sim::testing {

inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

class CameraTest : public ::testing::Test {
 protected:
  static CameraSettings DefaultSettings() {
    CameraSettings settings;
    settings.users = {{kUser, kPassword, "Administrator"}};
    settings.worker_threads = 16;
    return settings;
  }

  void StartCamera(CameraSettings settings = DefaultSettings()) {
    camera = std::make_unique<SimulatedCamera>(std::move(settings));
    ASSERT_TRUE(camera->Start());
  }

  // Sends one operation to a service path, with a good token unless told otherwise.
  HttpReply Ask(const std::string& path, const std::string& element, bool with_token = true) {
    const std::string header = with_token ? SecurityHeader({kUser, kPassword}) : "";
    return Post(camera->Port(), path, Envelope(element, header));
  }

  std::unique_ptr<SimulatedCamera> camera;
};

// Text of the first element with this local name anywhere in the document; "<none>" when absent.
inline std::string Find(const std::string& document_text, const std::string& local_name) {
  pugi::xml_document document;
  if (!document.load_string(document_text.c_str())) return "<no xml>";
  const auto node = document.select_node(("//*[local-name()='" + local_name + "']").c_str()).node();
  return node ? node.text().as_string() : "<none>";
}

inline size_t CountOf(const std::string& document_text, const std::string& local_name) {
  pugi::xml_document document;
  if (!document.load_string(document_text.c_str())) return 0;
  return document.select_nodes(("//*[local-name()='" + local_name + "']").c_str()).size();
}

}  // namespace quorix::sim::testing
