// The methods of the JSON channel and what they share: the login, the camera it reached, the options
// answers of this object, and the answer slot that a method fills. Runs on the channel's worker only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <json/value.h>

#include "ui/json/common/encoder_options_cache.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::ui::json {

class MethodCamera;

// What a method answers: an empty text sends nothing. `id` starts as the method's id.
struct MethodAnswer {
  std::string text;
  int32_t id = 0;
};

class JsonMethods {
 public:
  struct Services {
    std::function<bool()> use_camera_clock;
    std::shared_ptr<EncoderOptionsCache> encoder_options;
    // Told of each login's connection, so that the channel can end its exchanges from another thread.
    std::function<void(std::shared_ptr<camera::CameraLink>)> link_made;
  };

  explicit JsonMethods(Services services);
  ~JsonMethods();
  JsonMethods(const JsonMethods&) = delete;
  JsonMethods& operator=(const JsonMethods&) = delete;

  bool LoggedIn() const { return m_camera != nullptr; }
  // "InitONVIF": a fresh connection to the camera the request names. A failed one leaves no camera, and
  // the gate closed.
  bool InitOnvif(const Json::Value& request);
  // The logged-in camera; only while LoggedIn().
  MethodCamera& Camera() { return *m_camera; }
  EncoderOptionsCache& EncoderOptions() { return *m_services.encoder_options; }

 private:
  Services m_services;
  std::unique_ptr<MethodCamera> m_camera;
};

using MethodHandler = void (*)(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);

struct MethodRow {
  std::string_view name;
  int32_t id;
  MethodHandler handler;  // none: recognised, and answered with nothing
};

inline constexpr int32_t kCloseId = 30;
inline constexpr int32_t kInitOnvifId = 22;
inline constexpr char kCloseMethod[] = "Close";
inline constexpr char kInitOnvifMethod[] = "InitONVIF";
inline constexpr char kAccepted[] = R"({"success":"ture"})";
inline constexpr char kRefused[] = R"({"success":"false"})";

// The row of a method named exactly so; null for a name the channel does not know. "Close" is the
// channel's own and has no row.
const MethodRow* FindMethod(std::string_view name);

}  // namespace quorix::ui::json
