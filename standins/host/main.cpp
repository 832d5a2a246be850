// quorix-host: loads the library as the real host does, connects one camera, and says what it learnt.
//
//   quorix-host [--library PATH] [--timeout SECONDS] HOST[:PORT] USER
//
// The password comes from QUORIX_CAMERA_PASSWORD, else from a prompt that does not echo it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "quorix/camera_info.h"
#include "quorix/connect.h"
#include "quorix/exports.h"

namespace {

using namespace quorix;

struct Options {
  std::string library;
  std::string host;
  int port = 80;
  std::string user;
  int timeout_seconds = 15;
};

class WaitingCallback final : public CQuorixConnectCallback {
 public:
  void QUORIX_THISCALL OnConnectStatus(int32_t code, int32_t, IQuorixObject*,
                                       QuorixCameraInfo* info) override {
    const std::lock_guard lock(m_lock);
    m_code = code;
    if (info != nullptr) m_info = *info;
    m_done.notify_all();
  }
  std::optional<int32_t> WaitForCode(std::chrono::seconds limit) {
    std::unique_lock lock(m_lock);
    m_done.wait_for(lock, limit, [this] { return m_code.has_value(); });
    return m_code;
  }
  QuorixCameraInfo Info() {
    const std::lock_guard lock(m_lock);
    return m_info;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_done;
  std::optional<int32_t> m_code;
  QuorixCameraInfo m_info{};
};

std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

std::string Mac(const uint8_t (&mac)[6]) {
  char text[18];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]);
  return text;
}

void PrintFacts(const QuorixCameraInfo& info) {
  std::printf("  manufacturer  %s\n", Text(info.manufacturer, sizeof info.manufacturer).c_str());
  std::printf("  camera name   %s\n", Text(info.camera_name, sizeof info.camera_name).c_str());
  std::printf("  firmware      %u, model id %u\n", info.firmware_number, info.model_id);
  std::printf("  cameras       %u\n", info.camera_count);
  std::printf("  inputs        %u, outputs %u\n", info.input_count, info.output_count);
  std::printf("  hardware      %s %s\n", Mac(info.mac_address).c_str(), Mac(info.mac_address2).c_str());
  std::printf("  audio         %s, two-way audio %s\n", info.audio ? "yes" : "no",
              info.two_way_audio ? "yes" : "no");
  std::printf("  PTZ           %s\n", (info.capability & kCapabilityPtz) ? "yes" : "no");
}

int Explain(int32_t code, const QuorixCameraInfo& info, const Options& options) {
  switch (code) {
    case kConnectLoggedIn:
      std::printf("Logged in to %s:%d.\n", options.host.c_str(), options.port);
      PrintFacts(info);
      return 0;
    case kConnectFailed:
      if (info.socket_error != 0) {
        std::printf("Cannot reach %s:%d: the connection failed (system error %u).\n", options.host.c_str(),
                    options.port, info.socket_error);
      } else {
        std::printf(
            "%s:%d answered, but it does not work as an ONVIF camera here (a request it needs failed).\n",
            options.host.c_str(), options.port);
      }
      return 1;
    case kConnectNotAuthorised:
      std::printf("The camera refused user \"%s\": the name or the password is wrong.\n",
                  options.user.c_str());
      return 3;
    case kConnectFirstLogin:
      std::printf("The camera asks for its first login, or it is not activated yet.\n");
      return 10;
    default: std::printf("The library reported code %d.\n", static_cast<int>(code)); return 1;
  }
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  const auto stage = std::filesystem::path(platform::HostProgramPath()).parent_path().parent_path();
  options.library = (stage / "Protocol" / ("ONVIF" + std::string(platform::LibrarySuffix()))).string();
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc) {
      options.library = argv[++i];
    } else if (arg == "--timeout" && i + 1 < argc) {
      options.timeout_seconds = std::atoi(argv[++i]);
    } else if (positional == 0) {
      const auto colon = arg.rfind(':');
      const bool has_port = colon != std::string::npos && arg.find(':') == colon;  // not an IPv6 address
      options.host = has_port ? arg.substr(0, colon) : arg;
      if (has_port) options.port = std::atoi(arg.c_str() + colon + 1);
      ++positional;
    } else if (positional == 1) {
      options.user = arg;
      ++positional;
    } else {
      return std::nullopt;
    }
  }
  if (positional != 2 || options.host.empty() || options.host.size() >= 256 || options.user.size() >= 64) {
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: quorix-host [--library PATH] [--timeout SECONDS] HOST[:PORT] USER\n"
                 "The password comes from QUORIX_CAMERA_PASSWORD, else from a prompt.\n");
    return 2;
  }
  const char* from_environment = std::getenv("QUORIX_CAMERA_PASSWORD");
  const std::string password = from_environment != nullptr
                                   ? from_environment
                                   : platform::ReadSecretLine("Password for " + options->user + ": ");
  if (password.size() >= 64) {
    std::fprintf(stderr, "The password is longer than the host's 63 characters.\n");
    return 2;
  }

  auto library =
      platform::DynamicLibrary::Load(options->library, platform::DynamicLibrary::Search::kStandard);
  if (!library.IsLoaded()) {
    std::printf("The library %s did not load (is its RTSP client library beside it?).\n",
                options->library.c_str());
    return 1;
  }
  auto connect = reinterpret_cast<QuorixConnectFunc>(library.Symbol("QuorixConnect"));
  auto disconnect = reinterpret_cast<QuorixDisconnectFunc>(library.Symbol("QuorixDisconnect"));
  if (connect == nullptr || disconnect == nullptr) {
    std::printf("The library %s lacks the host's functions.\n", options->library.c_str());
    return 1;
  }

  QuorixConnectInfo record{};
  std::memcpy(record.host, options->host.data(), options->host.size());
  record.port = options->port;
  std::memcpy(record.user_name, options->user.data(), options->user.size());
  std::memcpy(record.password, password.data(), password.size());
  record.Timeout = options->timeout_seconds;

  WaitingCallback callback;
  IQuorixObject* object = nullptr;
  const int32_t slot = connect(&record, &callback, &object);
  if (slot < 0) {
    std::printf("The library could not start the connection.\n");
    return 1;
  }
  const auto code = callback.WaitForCode(std::chrono::seconds(options->timeout_seconds * 4 + 10));
  const int status = code ? Explain(*code, callback.Info(), *options) : 1;
  if (!code) std::printf("The camera did not answer in time.\n");
  disconnect(slot);
  std::memset(record.password, 0, sizeof record.password);
  return status;
}
