// The camera that one "InitONVIF" logged the method channel in to: its connection, whose service addresses
// the camera gave, and the tokens that later methods fall back on. Each login makes a new one, so nothing of
// one camera reaches the next.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "camera/camera_link.h"

namespace quorix::ui::json {

class MethodCamera {
 public:
  explicit MethodCamera(std::shared_ptr<camera::CameraLink> link) : m_link(std::move(link)) {}
  MethodCamera(const MethodCamera&) = delete;
  MethodCamera& operator=(const MethodCamera&) = delete;

  camera::CameraLink& Link() { return *m_link; }
  const std::string& Host() const { return m_link->Settings().host; }

  bool media2 = false;
  // From the first profile of the last "GetProfiles" that succeeded.
  std::string video_source_token;
  std::string profile_token;

 private:
  std::shared_ptr<camera::CameraLink> m_link;
};

}  // namespace quorix::ui::json
