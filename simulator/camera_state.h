// All that a simulated camera knows and lets clients change. Handlers read and write it under the camera's
// lock; what one request sets, the next reads back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera_clock.h"
#include "camera_settings.h"
#include "event_state.h"

namespace quorix::sim {

struct Identity {
  std::string manufacturer, model, firmware, serial_number, hardware_id;
};

struct Scope {
  std::string item;
  bool fixed = false;
};

struct NetworkInterface {
  std::string token, name, mac;
  std::string ipv4;
  int prefix_length = 24;
  bool dhcp = false;
  bool enabled = true;
  bool ipv6_enabled = false;
  std::string ipv6_dhcp = "Off";  // Auto, Stateful, Stateless or Off
  std::string ipv6{};
  int ipv6_prefix_length = 64;
};

struct NetworkProtocol {
  std::string name;  // HTTP, HTTPS or RTSP
  bool enabled = true;
  std::vector<int> ports;
};

// The rest of the network settings, as SetDNS, SetNetworkProtocols and SetNetworkDefaultGateway leave them.
struct NetworkServices {
  std::vector<std::string> gateways{"192.168.1.1"};
  bool dns_from_dhcp = false;
  std::vector<std::string> dns{"192.168.1.2"};
  std::vector<NetworkProtocol> protocols{{"HTTP", true, {80}}, {"RTSP", true, {554}}};
};

// What StartFirmwareUpgrade answers; an empty address refuses the upgrade.
struct FirmwareUpgrade {
  std::string upload_uri;
  std::string upload_delay = "PT0S";  // xs:duration
  int started = 0;
};

struct TimeSettings {
  std::string type = "Manual";  // Manual or NTP
  bool daylight_savings = false;
  std::string time_zone = "GMT0";
};

struct VideoSource {
  std::string token;
  std::string configuration_token;
  int width = 1920, height = 1080;
  double framerate = 25;
};

struct Multicast {
  std::string address = "0.0.0.0";
  int port = 0, ttl = 1;
  bool auto_start = false;
};

// What the maker's "plus" service tells of an encoder and was last told. An Encoding it lacks is left out of
// its answer; a camera that can encode H.265 names one.
struct PlusEncoder {
  std::optional<std::string> encoding;              // H265 or SVAC
  std::optional<std::string> bitrate_type = "vbr";  // vbr or cbr
  std::optional<double> smoothy;
  std::optional<std::string> extend_encode_mode;
  int sets = 0;  // SetVideoEncoderConfiguration requests taken
};

struct VideoEncoder {
  std::string token, name;
  std::string encoding = "H264";  // H264, H265, JPEG or MPEG4 (media2 also tells any other text as it stands)
  int width = 1920, height = 1080;
  double quality = 5;
  double frame_rate = 25;
  int bitrate_kbps = 4096, gov_length = 50;
  int encoding_interval = 1;
  bool rate_control = true;  // false: the configuration carries no RateControl, until one is set
  bool constant_bitrate = false;
  std::string profile = "Main";
  int use_count = 1;
  Multicast multicast;
  std::string session_timeout = "PT60S";
  EncoderOptions options;
  PlusEncoder plus;
};

struct Profile {
  std::string token, name;
  size_t source = 0;  // index into video_sources
  VideoEncoder encoder;
  bool has_encoder = true;  // false: the profile carries no video encoder configuration
  bool ptz = false;
  bool fixed = true;
};

struct Preset {
  std::string token, name;
  double pan = 0, tilt = 0, zoom = 0;
};

struct PtzNode {
  std::string token, name;
  std::string configuration_token;
  int max_presets = 255;
  bool home_supported = true;
  std::vector<Preset> presets;
  double pan = 0, tilt = 0, zoom = 0;
  bool moving = false;
  int next_preset = 1;
};

// The edges of an exposure window.
struct Window {
  double bottom = 0, top = 0, right = 0, left = 0;
};

struct ImagingSettings {
  double brightness = 50, color_saturation = 50, contrast = 50, sharpness = 50;
  std::string ir_cut_filter = "AUTO";  // ON, OFF or AUTO
  std::string white_balance = "AUTO";  // AUTO or MANUAL
  std::optional<double> cr_gain = 128, cb_gain = 128;
  std::string wide_dynamic_range = "OFF";
  std::optional<double> wide_dynamic_range_level = 50;
  std::string backlight_compensation = "OFF";
  std::optional<double> backlight_compensation_level = 50;
  std::string exposure = "AUTO";
  std::optional<std::string> exposure_priority = "LowNoise";
  std::optional<Window> exposure_window = Window{1, 0, 1, 0};
  std::optional<double> min_exposure_time = 10, max_exposure_time = 40000;
  std::optional<double> min_gain = 0, max_gain = 100;
  std::optional<double> min_iris = 0, max_iris = 12;
  // The manual exposure values; a camera that has none leaves them out of its answers.
  std::optional<double> exposure_time, gain, iris;
  std::string auto_focus = "AUTO";  // AUTO or MANUAL
};

struct RelayOutput {
  std::string token;
  std::string mode = "Bistable";    // Bistable or Monostable
  std::string delay_time = "PT1S";  // xs:duration
  std::string idle_state = "open";  // open or closed
  std::string logical_state = "inactive";
};

struct DigitalInput {
  std::string token;
  std::string idle_state = "open";
  bool active = false;
};

struct CameraState {
  Identity identity;
  CameraClock clock;
  TimeSettings time;
  std::string hostname;
  bool hostname_from_dhcp = false;
  std::vector<Scope> scopes;
  std::vector<NetworkInterface> interfaces;
  NetworkServices network;
  // False while a test plays a camera whose answers the schemas refuse (as real cameras' sometimes are):
  // they are then not kept for the schema check.
  bool conforming = true;
  std::vector<UserAccount> users;
  MediaKind media = MediaKind::kMedia2;
  std::vector<VideoSource> video_sources;
  std::vector<Profile> profiles;
  std::vector<PtzNode> ptz_nodes;                  // one per video source when the camera has PTZ
  std::map<std::string, ImagingSettings> imaging;  // by video source token
  ImagingOptions imaging_options;
  std::vector<RelayOutput> relays;
  std::vector<DigitalInput> inputs;
  std::string reboot_message = "Rebooting in 30 seconds";
  int reboots = 0;
  std::vector<std::string> factory_defaults;  // the type of each SetSystemFactoryDefault, in order
  FirmwareUpgrade firmware;
  EventState events;

  bool plus_service = false;

  const Profile* FindProfile(std::string_view token) const;
  // The encoder of a profile that has one, by its configuration token.
  VideoEncoder* FindEncoder(std::string_view token);
  const VideoEncoder* FindEncoder(std::string_view token) const;
  PtzNode* NodeOfProfile(std::string_view profile_token);
  const VideoSource* FindSource(std::string_view token) const;
};

// The state that a camera of these settings starts with.
CameraState MakeInitialState(const CameraSettings& settings);

}  // namespace quorix::sim
