// What a simulated camera is before it starts: who made it, what it serves, whom it lets in.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorix::sim {

struct RecordedRequest;

// Which media services the camera offers.
enum class MediaKind {
  kMediaOnly,   // an older camera: media (ver10) only
  kMedia2,      // media and media2
  kMedia2Only,  // a newer camera that has dropped the ver10 media service
};

// How the camera treats a client that has not logged in.
enum class AuthMode {
  kToken,       // WS-Security UsernameToken with a password digest
  kFirstLogin,  // not yet set up: every protected operation answers a first-login fault
  kHttp401,     // protected operations answer HTTP 401 only, whatever the request carries
};

struct UserAccount {
  std::string name;
  std::string password;
  std::string level = "Administrator";  // Administrator, Operator or User
};

// The camera's RTSP server. Off unless asked for, so that tests that do not stream start no GStreamer.
struct RtspSettings {
  bool enabled = false;
  int port = 0;         // 0: any free port
  int frame_rate = 5;   // of the test picture, whatever the profile's encoder says
  int max_width = 480;  // a wider profile is served at a half, a quarter ... of its size
  // Motion on, then off again, each interval on the metadata streams; 0: only when told.
  std::chrono::milliseconds motion_interval{0};
};

struct CameraSettings {
  // Where to listen. The simulator serves loopback only; port 0 takes any free port.
  std::string bind_address = "127.0.0.1";
  int port = 0;
  // The host and port that the camera names in its own addresses (XAddr, stream URIs). Empty and 0 mean the
  // address it listens on; a camera behind address translation names another.
  std::string advertised_host;
  int advertised_port = 0;

  std::string manufacturer = "SimCam";
  std::string model = "SC-1000";
  std::string firmware = "1.0.0";
  std::string serial_number = "SC1000-0001";
  std::string hardware_id = "SC1000-HW";
  std::string hostname = "sim-camera";
  std::string mac_address = "02:00:5e:00:00:01";
  std::string ipv4_address = "192.168.1.64";

  MediaKind media = MediaKind::kMedia2;
  int video_sources = 1;
  int profiles_per_source = 2;
  bool ptz = true;
  int relay_outputs = 1;
  int digital_inputs = 1;

  std::vector<UserAccount> users;  // none: nobody logs in
  AuthMode auth = AuthMode::kToken;
  // Operations (by local name) that need no token, beside GetSystemDateAndTime.
  std::vector<std::string> open_operations;
  // How far a token's creation time may lie from the camera's clock, either way.
  std::chrono::seconds token_window{300};
  // The camera's clock runs this far ahead of the real UTC (negative: behind).
  std::chrono::seconds clock_offset{0};
  // The reason of the first-login fault.
  std::string first_login_reason = "FirstLogin required";

  // When set: a folder laid out SERVICE/OPERATION.xml whose files are the answers, sent as they stand. An
  // operation without a file answers with a fault. The clock starts at the time that the folder's
  // device/GetSystemDateAndTime.xml tells, so that tokens built on it are fresh.
  std::filesystem::path replay_folder;

  // Connections served at once; each open connection holds one worker.
  int worker_threads = 288;

  // How many requests the record keeps, the latest; 0 keeps all. A long-running program wants a limit.
  size_t recorded_requests = 0;

  RtspSettings rtsp;

  // Told of every request as it is recorded, on the thread that serves it.
  std::function<void(const RecordedRequest&)> on_request;
};

}  // namespace quorix::sim
