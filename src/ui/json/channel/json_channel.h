// The JSON method channel of a camera object made by CreateOnvifPtr: the client's texts are queued, and one
// worker thread per object takes them in order, runs the named method against the camera it logged in to,
// and hands each answer to the client's callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "quorix/web.h"
#include "ui/json/common/encoder_options_cache.h"

namespace quorix::ui::json {

struct JsonChannelServices {
  // The library's camera-clock switch, asked whenever a WS-Security token is built.
  std::function<bool()> use_camera_clock = [] { return true; };
  // The video encoder options that this object's channels asked for.
  std::shared_ptr<EncoderOptionsCache> encoder_options = std::make_shared<EncoderOptionsCache>();
};

class JsonChannel {
 public:
  explicit JsonChannel(JsonChannelServices services);
  // Ends the worker, dropping what is still queued, without waiting out a camera's time-out.
  ~JsonChannel();
  JsonChannel(const JsonChannel&) = delete;
  JsonChannel& operator=(const JsonChannel&) = delete;

  void SetCallback(WebInterfaceCallBack* callback);
  // Queues one request text; true in every case. A "Close" returns once the worker has answered it.
  bool Request(const char* text, int32_t length, int32_t context);

 private:
  struct Core;
  std::shared_ptr<Core> m_core;
};

}  // namespace quorix::ui::json
