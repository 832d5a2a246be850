// What a simulated camera is before it starts: who made it, what it serves, whom it lets in.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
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

struct IntRange {
  int min = 0, max = 0;
};

struct FloatRange {
  double min = 0, max = 100;
};

struct Resolution {
  int width = 0, height = 0;
};

// What one video encoder may be set to. Both media services answer their options from it and check what is
// set against it.
struct EncoderOptions {
  // In the camera's order. Media answers a block for each of JPEG, MPEG4 and H264 among them (an H265 camera
  // there offers H264), media2 one option per text as it stands, so "h264" stays "h264".
  std::vector<std::string> encodings{"H264", "JPEG"};
  std::vector<Resolution> resolutions{{1920, 1080}, {1280, 720}, {640, 360}, {320, 180}, {176, 144}};
  IntRange frame_rate{1, 30};
  // Media2's FrameRatesSupported, in the camera's order.
  std::vector<double> frame_rates{30, 25, 20, 15, 10, 5, 1};
  IntRange gov_length{1, 150};
  IntRange bitrate{32, 8192};
  IntRange quality{0, 10};
  // Cameras that carry their rate-control mode in the encoding interval take 1 and 2 at least.
  IntRange encoding_interval{1, 3};
  std::vector<std::string> h264_profiles{"Baseline", "Main", "High"};
  std::vector<std::string> mpeg4_profiles{"SP", "ASP"};
  bool constant_bitrate = true;  // media2's ConstantBitRateSupported
};

// A mode setting with an optional level range (backlight compensation, wide dynamic range).
struct LevelOptions {
  std::vector<std::string> modes{"OFF", "ON"};
  std::optional<FloatRange> level = FloatRange{0, 100};
};

struct ExposureOptions {
  std::vector<std::string> modes{"AUTO", "MANUAL"};
  std::vector<std::string> priorities{"LowNoise", "FrameRate"};
  // Each of these ranges is answered for the value and for its minimum and maximum.
  std::optional<FloatRange> exposure_time = FloatRange{10, 40000};
  std::optional<FloatRange> gain = FloatRange{0, 100};
  std::optional<FloatRange> iris = FloatRange{0, 12};
};

struct WhiteBalanceOptions {
  std::vector<std::string> modes{"AUTO", "MANUAL"};
  std::optional<FloatRange> yr_gain = FloatRange{0, 255}, yb_gain = FloatRange{0, 255};
};

// The imaging options of every video source. A group or range left empty is missing from the answer, and a
// setting of it is refused.
struct ImagingOptions {
  std::optional<FloatRange> brightness = FloatRange{}, color_saturation = FloatRange{},
                            contrast = FloatRange{}, sharpness = FloatRange{};
  std::optional<LevelOptions> backlight_compensation = LevelOptions{};
  std::optional<ExposureOptions> exposure = ExposureOptions{};
  std::optional<LevelOptions> wide_dynamic_range = LevelOptions{};
  std::optional<WhiteBalanceOptions> white_balance = WhiteBalanceOptions{};
  std::vector<std::string> ir_cut_filter_modes{"ON", "OFF", "AUTO"};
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
  // The profiles of the first, second ... source where they differ; a source beyond the list has
  // profiles_per_source.
  std::vector<int> profiles_by_source;
  // The options of each source's first, second ... encoder; a later encoder takes the last. None: the
  // defaults.
  std::vector<EncoderOptions> encoder_options;
  ImagingOptions imaging_options;
  // The maker's "plus" service, at the media and the device address, and its H.265 mark in the capabilities.
  bool plus_service = false;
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

  // Ways of cameras that keep to the standard more strictly; ApplyStrictPreset (strict_camera.h) switches on
  // all of them but the last.
  // The pull point answers only at the subscription address that it hands out, a path of its own with a
  // query part (?sub=N); PullMessages at the event service address gets the ResourceUnknown fault.
  bool pull_point_at_subscription = false;
  // Relays and digital inputs answer only at the device-IO address; the device service lists none.
  bool io_at_deviceio_only = false;
  // At most this many live subscriptions at once (0: no limit); Unsubscribe at a subscription's address
  // ends one before its time.
  int subscription_limit = 0;
  // No imaging service at all: neither GetServices nor GetCapabilities names one, and its address is not
  // served.
  bool no_imaging = false;
  // New presets get tokens of the camera's own choosing, PresetToken_N, never their names; a SetPreset whose
  // PresetToken element is empty names no preset and is refused.
  bool own_preset_tokens = false;
  // SOAP 1.1 only: a SOAP 1.2 envelope gets a SOAP 1.1 VersionMismatch fault.
  bool soap11_only = false;
  // GetCapabilities writes the elements inside its Capabilities in the device namespace instead of the
  // schema's, as one kind of virtual camera does: a fault, not strictness.
  bool capabilities_in_device_namespace = false;

  // Told of every request as it is recorded, on the thread that serves it.
  std::function<void(const RecordedRequest&)> on_request;
};

}  // namespace quorix::sim
