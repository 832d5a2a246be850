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

// What one audio encoder may be set to: an encoding with the bit rates (kbit/s) and sample rates (kHz) that
// it takes.
struct AudioEncoderOption {
  std::string encoding;  // G711, G726 or AAC
  std::vector<int> bitrates, sample_rates;
};

struct AudioSourceConfiguration {
  std::string token, name, source_token;
};

struct AudioEncoderConfiguration {
  std::string token, name;
  std::string encoding = "G711";
  int bitrate = 64, sample_rate = 8;
  Multicast multicast;
  std::string session_timeout = "PT60S";
  // What the encoder offers; SetAudioEncoderConfiguration is checked against it.
  std::vector<AudioEncoderOption> options{{"G711", {64}, {8}}, {"AAC", {32, 64, 128}, {8, 16}}};
  int sets = 0;  // SetAudioEncoderConfiguration requests taken
};

struct SimpleItem {
  std::string name, value;
};

// An item whose value is an XML element, kept as its text ("<tt:CellLayout ...>...</tt:CellLayout>").
struct ElementItem {
  std::string name, element;
};

struct ItemList {
  std::vector<SimpleItem> simple_items;
  std::vector<ElementItem> element_items;
};

// An analytics module or a rule: a name, a qualified type and its parameters. Parameters are required by
// the schemas; a camera that leaves them out steps outside them.
struct AnalyticsConfig {
  std::string name, type;
  std::optional<ItemList> parameters = ItemList{};
};

// The analytics engine's modules and the rule engine's rules. Each engine is required by the ver10 schema;
// one left out (as some cameras do) keeps that answer from the schema check.
struct VideoAnalyticsConfiguration {
  std::string token, name;
  std::optional<std::vector<AnalyticsConfig>> modules = std::vector<AnalyticsConfig>{};
  std::optional<std::vector<AnalyticsConfig>> rules = std::vector<AnalyticsConfig>{};
};

struct MetadataConfiguration {
  std::string token, name;
  std::optional<bool> analytics = true;
  Multicast multicast;
  std::string session_timeout = "PT60S";
};

struct Profile {
  std::string token, name;
  size_t source = 0;       // index into video_sources
  bool has_source = true;  // false: a profile made by CreateProfile that no video source was added to
  VideoEncoder encoder;
  bool has_encoder = true;  // false: the profile carries no video encoder configuration
  bool ptz = false;
  bool fixed = true;
  // Tokens of the further configurations that the profile holds; empty: none of that kind.
  std::string audio_source, audio_encoder, analytics, metadata;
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

// Where the camera gets its time from over NTP: a host by address or by name.
struct NetworkHost {
  std::string type = "IPv4";  // IPv4, IPv6 or DNS
  std::string address;        // the IPv4 or IPv6 address, or the DNS name
};

struct NtpSettings {
  bool from_dhcp = false;
  std::vector<NetworkHost> from_dhcp_hosts{{"IPv4", "192.168.1.3"}};
  std::vector<NetworkHost> manual{{"DNS", "pool.ntp.org"}, {"IPv4", "192.168.1.4"}, {"IPv6", "fd00::4"}};
};

struct CameraState {
  Identity identity;
  CameraClock clock;
  TimeSettings time;
  std::string hostname;
  bool hostname_from_dhcp = false;
  std::vector<Scope> scopes;
  bool discoverable = true;  // GetDiscoveryMode: Discoverable or NonDiscoverable
  NtpSettings ntp;
  std::vector<NetworkInterface> interfaces;
  NetworkServices network;
  // False while a test plays a camera whose answers the schemas refuse (as real cameras' sometimes are):
  // they are then not kept for the schema check.
  bool conforming = true;
  std::vector<UserAccount> users;
  MediaKind media = MediaKind::kMedia2;
  std::vector<VideoSource> video_sources;
  std::vector<Profile> profiles;
  // Video encoder configurations that no profile holds any more (an Add gave their profile another, or their
  // profile was deleted); still listed and settable, as on real cameras.
  std::vector<VideoEncoder> spare_encoders;
  // The configurations of the other kinds, one of each per video source; profiles hold them by token.
  std::vector<AudioSourceConfiguration> audio_sources;
  std::vector<AudioEncoderConfiguration> audio_encoders;
  std::vector<VideoAnalyticsConfiguration> analytics;
  std::vector<MetadataConfiguration> metadata;
  int next_profile = 1;            // the number of the next token that CreateProfile hands out
  std::vector<PtzNode> ptz_nodes;  // one per video source when the camera has PTZ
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
  // Ways of a stricter camera, as its settings asked (CameraSettings).
  bool io_at_deviceio_only = false;
  bool capabilities_in_device_namespace = false;
  bool no_imaging = false;
  bool own_preset_tokens = false;

  const Profile* FindProfile(std::string_view token) const;
  Profile* FindProfile(std::string_view token);
  // A video encoder configuration by its token: that of a profile, else a spare one.
  VideoEncoder* FindEncoder(std::string_view token);
  const VideoEncoder* FindEncoder(std::string_view token) const;
  // Every video encoder configuration once, those of the profiles first, in the profiles' order.
  std::vector<const VideoEncoder*> EncoderConfigurations() const;
  // Keeps a changed configuration in every profile that holds it (profiles share one through Add).
  void StoreEncoder(const VideoEncoder& encoder);
  // Gives the profile this encoder configuration; one that then no profile holds becomes a spare.
  void AttachEncoder(Profile& profile, const VideoEncoder& encoder);
  void DeleteProfile(std::string_view token);
  // How many profiles hold the configuration of this token in that slot.
  int UseCount(std::string Profile::*slot, std::string_view token) const;
  PtzNode* NodeOfProfile(std::string_view profile_token);
  const VideoSource* FindSource(std::string_view token) const;
};

// The state that a camera of these settings starts with.
CameraState MakeInitialState(const CameraSettings& settings);

}  // namespace quorix::sim
