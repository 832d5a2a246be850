// Feeds any bytes as a client's JSON requests, through the two channels' public entries: the method channel
// of CreateOnvifPtr (its queue, worker, gate and methods) and the numbered requests of the web-configuration
// library. The first part of the input (support/camera_answers.h) holds the requests, one per line; the parts
// after it are the camera's answers to whatever the requests ask of it. The first byte picks the channel and,
// for the web configuration, the request number. Every answer that reaches the client is read whole, and
// the method channel answers its closing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_link.h"
#include "quorix/web.h"
#include "support/camera_answers.h"
#include "ui/json/channel/json_channel.h"
#include "ui/json/web_config/web_config_requests.h"

namespace {

using quorix::fuzz::Check;

std::atomic<bool> g_closed{false};

void ReadAnswer(const char* text, int32_t length) {
  Check(text != nullptr && length >= 0);
  volatile char last = 0;
  for (int32_t i = 0; i < length; ++i) last = text[i];
  static_cast<void>(last);
}

class Client final : public WebInterfaceCallBack {
 public:
  void QUORIX_THISCALL OnResponse(const char* text, int32_t length, int32_t method_id) override {
    ReadAnswer(text, length);
    if (method_id == kCloseId) g_closed = true;
  }
  static constexpr int32_t kCloseId = 30;
};

void QUORIX_CDECL DialogAnswer(char* text, int32_t length, int32_t, COnvifDlgCallBack*) {
  if (text != nullptr) ReadAnswer(text, length);
}

std::vector<std::string> Lines(std::string_view part) {
  std::vector<std::string> lines;
  while (!part.empty()) {
    const auto end = part.find('\n');
    lines.emplace_back(part.substr(0, end));
    if (end == std::string_view::npos) break;
    part.remove_prefix(end + 1);
  }
  return lines;
}

void MethodChannel(const std::vector<std::string>& requests) {
  Client client;
  g_closed = false;
  {
    quorix::ui::json::JsonChannel channel({.use_camera_clock = [] { return false; }});
    channel.SetCallback(&client);
    for (const auto& text : requests) channel.Request(text.c_str(), static_cast<int32_t>(text.size()), 0);
    channel.Request(R"({"method":"Close"})", 18, 0);
  }
  Check(g_closed);
}

void WebConfiguration(const std::vector<std::string>& requests, int32_t number) {
  quorix::camera::CameraLink link({.host = "10.0.0.5", .port = 80, .user = "admin", .password = "fuzz-Pass1"},
                                  [] { return false; });
  auto& addresses = link.Addresses();
  addresses.device = "http://10.0.0.5/onvif/device_service";
  addresses.media = "http://10.0.0.5/onvif/media_service";
  addresses.media2 = "http://10.0.0.5/onvif/media2_service";
  addresses.imaging = "http://10.0.0.5/onvif/imaging_service";
  quorix::ui::json::WebConfigRequests dialog(
      {.link = link,
       .video_source_token = "src",
       .host_stream_type = 1,
       .answer = DialogAnswer,
       .encoder_options = std::make_shared<quorix::ui::json::EncoderOptionsCache>(),
       .run_stream_pre_test = [number] { return number % 2 == 0; }});
  for (const auto& text : requests) dialog.OnDialogRequest(text.c_str(), number);
  const int32_t result = dialog.RetInfo();
  Check(result >= -1 && result <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const auto parts = quorix::fuzz::SplitAnswers({reinterpret_cast<const char*>(data + 1), size - 1});
  const std::vector<std::string> requests = Lines(parts.front());
  if (requests.size() > 16) return 0;  // a longer queue finds nothing more, only slower
  quorix::fuzz::ServeAnswers({parts.begin() + 1, parts.end()});
  if (choice < 128) {
    MethodChannel(requests);
  } else {
    WebConfiguration(requests, 1 + choice % 13);
  }
  quorix::fuzz::ServeAnswers({});
  return 0;
}
