// The media service (ver10): profiles and their making, video sources, video and audio encoders, analytics
// and metadata configurations, and stream addresses.
#include <algorithm>

#include "../namespaces.h"
#include "../xml_util.h"
#include "media_common.h"

namespace quorix::sim {
namespace {

using xml::Add;
using xml::Leaf;
using xml::Number;
using Answer = std::optional<SoapFault>;

// Both limits of a new profile's name are checked in CreateProfile: an empty name is refused, one
// of size 64 still passes and one of 65 does not.
constexpr size_t kMaxNameLength = 64;  // tt:Name

// The ver10 name of an encoding. Cameras that encode H.265 say so here too, beyond the ver10 schema, and that
// answer is then kept from the schema check; other texts of media2 read as H264.
std::string_view MediaEncoding(const VideoEncoder& e) {
  // The view returned is of the matching literal, not of e.encoding, so it stays valid whatever
  // later happens to the encoder. H264 needs no entry of its own, since it falls through to the
  // last return.
  for (std::string_view known : {"JPEG", "MPEG4", "H265"}) {
    if (e.encoding == known) return known;
  }
  return "H264";
}

void WriteEncoder(pugi::xml_node parent, const char* name, const VideoEncoder& e, Call& call) {
  auto c = AddConfigurationEntity(parent, name, e.token, e.name, e.use_count);
  const std::string_view encoding = MediaEncoding(e);
  // The flag belongs to the whole answer: one H265 encoder among several profiles clears it for
  // all of them, and the writers here never set it back to true.
  if (encoding == "H265") call.conforming = false;
  Leaf(c, "tt:Encoding", encoding);
  WriteResolution(c, "tt:Resolution", e.width, e.height);
  Leaf(c, "tt:Quality", Number(e.quality));
  // An encoder without rate control gets no RateControl element at all, rather than one with
  // zeros. SetVideoEncoderConfiguration switches the flag on once a client has sent valid limits.
  if (e.rate_control) {
    auto rate = Add(c, "tt:RateControl");
    // The state can keep a fractional frame rate, but this element is written as a whole number:
    // the cast cuts toward zero, so 12.5 is told as 12.
    Leaf(rate, "tt:FrameRateLimit", Number(static_cast<int>(e.frame_rate)));
    Leaf(rate, "tt:EncodingInterval", Number(e.encoding_interval));
    Leaf(rate, "tt:BitrateLimit", Number(e.bitrate_kbps));
  }
  // MPEG4 has a block of its own and JPEG has none, as it has neither GOV length nor profile. Both
  // H264 and H265 land in the H264 block, which is also where SetVideoEncoderConfiguration looks
  // for them.
  if (encoding == "MPEG4") {
    auto mpeg4 = Add(c, "tt:MPEG4");
    Leaf(mpeg4, "tt:GovLength", Number(e.gov_length));
    Leaf(mpeg4, "tt:Mpeg4Profile", e.profile);
  } else if (encoding != "JPEG") {
    auto h264 = Add(c, "tt:H264");
    Leaf(h264, "tt:GovLength", Number(e.gov_length));
    Leaf(h264, "tt:H264Profile", e.profile);
  }
  WriteMulticast(c, "tt:Multicast", e.multicast);
  Leaf(c, "tt:SessionTimeout", e.session_timeout);
}

void WriteAudioSource(pugi::xml_node parent, const char* name, Call& call,
                      const AudioSourceConfiguration& a) {
  // The use count is asked of the state at each write, by the profile slot and this token, so
  // there is no stored count to keep in step when a profile takes or drops the configuration.
  // Video encoders differ: theirs comes from the use_count field.
  auto c = AddConfigurationEntity(parent, name, a.token, a.name,
                                  call.state.UseCount(&Profile::audio_source, a.token));
  Leaf(c, "tt:SourceToken", a.source_token);
}

void WriteAudioEncoder(pugi::xml_node parent, const char* name, Call& call,
                       const AudioEncoderConfiguration& a) {
  auto c = AddConfigurationEntity(parent, name, a.token, a.name,
                                  call.state.UseCount(&Profile::audio_encoder, a.token));
  Leaf(c, "tt:Encoding", a.encoding);
  Leaf(c, "tt:Bitrate", Number(a.bitrate));
  Leaf(c, "tt:SampleRate", Number(a.sample_rate));
  WriteMulticast(c, "tt:Multicast", a.multicast);
  Leaf(c, "tt:SessionTimeout", a.session_timeout);
}

// A module or a rule. An element item's element is parsed into the answer as it stands.
void WriteAnalyticsConfig(pugi::xml_node parent, const char* name, const AnalyticsConfig& config,
                          bool& conforming) {
  auto c = Add(parent, name);
  xml::SetAttribute(c, "Name", config.name);
  xml::SetAttribute(c, "Type", config.type);
  // Parameters that are absent differ from parameters that are empty. Absent ones leave the
  // element out and mark the answer as outside the schema; empty ones still write an empty
  // tt:Parameters and leave the flag alone.
  if (!config.parameters) {
    conforming = false;
    return;
  }
  auto parameters = Add(c, "tt:Parameters");
  for (const auto& item : config.parameters->simple_items) {
    auto i = Add(parameters, "tt:SimpleItem");
    xml::SetAttribute(i, "Name", item.name);
    xml::SetAttribute(i, "Value", item.value);
  }
  for (const auto& item : config.parameters->element_items) {
    auto i = Add(parameters, "tt:ElementItem");
    xml::SetAttribute(i, "Name", item.name);
    // The stored text is XML, so it must be parsed into child nodes; set as a text value it would
    // come out escaped. Text that does not parse clears the flag, and the loop goes on with the
    // next item.
    if (!i.append_buffer(item.element.data(), item.element.size())) conforming = false;
  }
}

// An engine left out steps outside the ver10 schema, which requires both.
void WriteEngine(pugi::xml_node parent, const char* name, const char* item_name,
                 const std::optional<std::vector<AnalyticsConfig>>& items, bool& conforming) {
  // Only a missing list counts as an engine left out. An empty list writes the engine element with
  // no modules or rules in it and keeps the answer conforming.
  if (!items) {
    conforming = false;
    return;
  }
  auto engine = Add(parent, name);
  for (const auto& item : *items) WriteAnalyticsConfig(engine, item_name, item, conforming);
}

void WriteAnalytics(pugi::xml_node parent, const char* name, Call& call,
                    const VideoAnalyticsConfiguration& a) {
  auto c = AddConfigurationEntity(parent, name, a.token, a.name,
                                  call.state.UseCount(&Profile::analytics, a.token));
  // The flag goes in by reference, so a gap found deep inside a module or a rule reaches the call.
  // The analytics engine comes before the rule engine because the order of these elements is part
  // of the schema.
  WriteEngine(c, "tt:AnalyticsEngineConfiguration", "tt:AnalyticsModule", a.modules, call.conforming);
  WriteEngine(c, "tt:RuleEngineConfiguration", "tt:Rule", a.rules, call.conforming);
}

void WriteMetadata(pugi::xml_node parent, const char* name, Call& call, const MetadataConfiguration& m) {
  auto c =
      AddConfigurationEntity(parent, name, m.token, m.name, call.state.UseCount(&Profile::metadata, m.token));
  // The value has three states: unset writes nothing, while a set false is written as false.
  // Testing the optional and not its value keeps the two apart.
  if (m.analytics) Leaf(c, "tt:Analytics", xml::Bool(*m.analytics));
  WriteMulticast(c, "tt:Multicast", m.multicast);
  Leaf(c, "tt:SessionTimeout", m.session_timeout);
}

// The configurations that profiles hold by token, each kind described once: where the camera keeps them,
// the profile's slot, how one is written, and the names of its elements.
template <class Config>
struct ConfigurationKind {
  // Pointers to members, not to data: a kind is a constant that names a place, and the templates
  // below apply it to the state or profile of the call at hand.
  std::vector<Config> CameraState::*list;
  // The slot holds a token and not a copy, so a change to the listed configuration shows in every
  // profile that names it. An empty token means that the profile holds none of this kind.
  std::string Profile::*slot;
  void (*write)(pugi::xml_node, const char*, Call&, const Config&);
  const char* in_profile;     // the element in a profile
  const char* list_response;  // the answer of the Get...Configurations operation
  const char* add_response;   // the answer of the Add...Configuration operation
};

// The fields are filled by position, and the last three are all plain strings, so a swap of two
// would still compile and answer under the wrong element name. These objects must stay at
// namespace scope, because the templates take them by reference as template arguments. A new kind
// needs a writer, one such object and its rows in kOperations.
constexpr ConfigurationKind<AudioSourceConfiguration> kAudioSources{
    &CameraState::audio_sources,
    &Profile::audio_source,
    WriteAudioSource,
    "tt:AudioSourceConfiguration",
    "trt:GetAudioSourceConfigurationsResponse",
    "trt:AddAudioSourceConfigurationResponse"};
constexpr ConfigurationKind<AudioEncoderConfiguration> kAudioEncoders{
    &CameraState::audio_encoders,
    &Profile::audio_encoder,
    WriteAudioEncoder,
    "tt:AudioEncoderConfiguration",
    "trt:GetAudioEncoderConfigurationsResponse",
    "trt:AddAudioEncoderConfigurationResponse"};
constexpr ConfigurationKind<VideoAnalyticsConfiguration> kAnalytics{
    &CameraState::analytics,
    &Profile::analytics,
    WriteAnalytics,
    "tt:VideoAnalyticsConfiguration",
    "trt:GetVideoAnalyticsConfigurationsResponse",
    "trt:AddVideoAnalyticsConfigurationResponse"};
constexpr ConfigurationKind<MetadataConfiguration> kMetadata{&CameraState::metadata,
                                                             &Profile::metadata,
                                                             WriteMetadata,
                                                             "tt:MetadataConfiguration",
                                                             "trt:GetMetadataConfigurationsResponse",
                                                             "trt:AddMetadataConfigurationResponse"};

// Gives the first entry with the token, or null. The pointer leads into the vector itself, so it
// must not be kept across a change to the list.
template <class Config>
const Config* FindConfiguration(const std::vector<Config>& list, std::string_view token) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const Config& c) { return c.token == token; });
  return found == list.end() ? nullptr : &*found;
}

// The configuration of this kind that the profile holds, if it holds one.
template <const auto& kKind>
void WriteHeld(pugi::xml_node parent, Call& call, const Profile& profile) {
  // The inner member access binds tighter, so this reads the slot from kKind first and then
  // applies it to the profile.
  const std::string& token = profile.*kKind.slot;
  if (token.empty()) return;
  // A token that the list does not have is passed over in silence: the profile is still written,
  // just without this element.
  if (const auto* config = FindConfiguration(call.state.*kKind.list, token))
    kKind.write(parent, kKind.in_profile, call, *config);
}

template <const auto& kKind>
Answer ListConfigurations(Call& call) {
  // The response element is made before the loop, so a camera with no configuration of this kind
  // answers with an empty response and not with a fault.
  auto r = Add(call.answer, kKind.list_response);
  for (const auto& config : call.state.*kKind.list) kKind.write(r, "trt:Configurations", call, config);
  return {};
}

// Lets the profile hold the configuration of that token in place of the one it held of the kind.
template <const auto& kKind>
Answer AddConfiguration(Call& call) {
  // Both tokens are looked up before anything is written, so a refusal leaves the profile's slot
  // and the answer untouched.
  Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  const std::string token = xml::ChildText(call.request, "ConfigurationToken");
  if (FindConfiguration(call.state.*kKind.list, token) == nullptr)
    return InvalidArgument("No such configuration");
  profile->*kKind.slot = token;
  Add(call.answer, kKind.add_response);
  return {};
}

// In the schema's order of a profile's configurations.
void WriteProfile(pugi::xml_node parent, const char* name, Call& call, const Profile& profile) {
  const CameraState& state = call.state;
  // The flags decide what appears here, and a profile fresh from CreateProfile comes out without a
  // video source or encoder. The encoder is written from the profile's own copy, whereas the
  // audio, analytics and metadata parts are looked up by token in the camera's lists.
  auto p = Add(parent, name);
  xml::SetAttribute(p, "token", profile.token);
  xml::SetAttribute(p, "fixed", xml::Bool(profile.fixed));
  Leaf(p, "tt:Name", profile.name);
  // The source is an index, and 0 is a valid one, so it cannot itself say that the profile has no
  // source. This flag does.
  if (profile.has_source)
    WriteVideoSourceConfiguration(p, "tt:VideoSourceConfiguration", state, profile.source);
  WriteHeld<kAudioSources>(p, call, profile);
  if (profile.has_encoder) WriteEncoder(p, "tt:VideoEncoderConfiguration", profile.encoder, call);
  WriteHeld<kAudioEncoders>(p, call, profile);
  WriteHeld<kAnalytics>(p, call, profile);
  // The PTZ configuration has no token in the profile: the flag says that there is one, and the
  // video source's index says which.
  if (profile.ptz) WritePtzConfiguration(p, "tt:PTZConfiguration", state, profile.source);
  WriteHeld<kMetadata>(p, call, profile);
}

Answer GetProfiles(Call& call) {
  auto r = Add(call.answer, "trt:GetProfilesResponse");
  for (const auto& profile : call.state.profiles) WriteProfile(r, "trt:Profiles", call, profile);
  return {};
}

// The profile is sought before any element is added. The handlers here all keep to this order, so
// a fault never travels with a half-written answer.
Answer GetProfile(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return SoapFault{true, "ter:InvalidArgVal", "No such profile"};
  WriteProfile(Add(call.answer, "trt:GetProfileResponse"), "trt:Profile", call, *profile);
  return {};
}

Answer GetVideoSources(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoSourcesResponse");
  for (const auto& source : call.state.video_sources) {
    auto s = Add(r, "trt:VideoSources");
    xml::SetAttribute(s, "token", source.token);
    Leaf(s, "tt:Framerate", Number(source.framerate));
    auto resolution = Add(s, "tt:Resolution");
    Leaf(resolution, "tt:Width", Number(source.width));
    Leaf(resolution, "tt:Height", Number(source.height));
  }
  return {};
}

// Stream and snapshot addresses share these fixed values: the answer says that the address
// outlives both the first connection and a reboot, and it sets no time limit.
void WriteMediaUri(pugi::xml_node parent, const std::string& uri) {
  auto m = Add(parent, "trt:MediaUri");
  Leaf(m, "tt:Uri", uri);
  Leaf(m, "tt:InvalidAfterConnect", "false");
  Leaf(m, "tt:InvalidAfterReboot", "false");
  Leaf(m, "tt:Timeout", "PT0S");
}

Answer GetStreamUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  WriteMediaUri(Add(call.answer, "trt:GetStreamUriResponse"), StreamUri(call.endpoint, *profile));
  return {};
}

Answer GetSnapshotUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  WriteMediaUri(Add(call.answer, "trt:GetSnapshotUriResponse"), SnapshotUri(call.endpoint, *profile));
  return {};
}

Answer GetVideoSourceConfigurations(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoSourceConfigurationsResponse");
  // The loop counts positions because the writer takes the index of a source. Each video source
  // yields exactly one configuration here, whether or not a profile uses it.
  for (size_t s = 0; s < call.state.video_sources.size(); ++s) {
    WriteVideoSourceConfiguration(r, "trt:Configurations", call.state, s);
  }
  return {};
}

// Gives a profile the PTZ configuration of its video source's node.
Answer AddPTZConfiguration(Call& call) {
  CameraState& state = call.state;
  const std::string token = xml::ChildText(call.request, "ProfileToken");
  const auto profile = std::find_if(state.profiles.begin(), state.profiles.end(),
                                    [&](const Profile& p) { return p.token == token; });
  if (profile == state.profiles.end()) return InvalidArgument("No such profile");
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  // PTZ nodes are matched to video sources by index, and there may be fewer nodes than sources.
  // The bound must be tested first: with one node, a profile on source 1 stops at 1 >= 1 and the
  // vector is never read past its end.
  if (profile->source >= state.ptz_nodes.size() ||
      state.ptz_nodes[profile->source].configuration_token != configuration) {
    return InvalidArgument("No such PTZ configuration");
  }
  // Only the flag is stored. WriteProfile finds the configuration again from the profile's source
  // index.
  profile->ptz = true;
  Add(call.answer, "trt:AddPTZConfigurationResponse");
  return {};
}

// A key frame on the profile's stream: nothing to change in the state, only the profile must exist.
Answer SetSynchronizationPoint(Call& call) {
  if (call.state.FindProfile(xml::ChildText(call.request, "ProfileToken")) == nullptr) {
    return InvalidArgument("No such profile");
  }
  Add(call.answer, "trt:SetSynchronizationPointResponse");
  return {};
}

Answer GetVideoEncoderConfigurations(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoEncoderConfigurationsResponse");
  for (const VideoEncoder* e : call.state.EncoderConfigurations())
    WriteEncoder(r, "trt:Configurations", *e, call);
  return {};
}

Answer GetVideoEncoderConfiguration(Call& call) {
  const VideoEncoder* e = call.state.FindEncoder(xml::ChildText(call.request, "ConfigurationToken"));
  if (e == nullptr) return InvalidArgument("No such configuration");
  WriteEncoder(Add(call.answer, "trt:GetVideoEncoderConfigurationResponse"), "trt:Configuration", *e, call);
  return {};
}

// One codec block of the options: its resolutions and ranges, the GOV range and profiles where it has them,
// and in the extension also its bit-rate range.
void WriteCodecOptions(pugi::xml_node parent, const char* name, std::string_view codec,
                       const EncoderOptions& o, bool extension) {
  auto block = Add(parent, name);
  for (const auto& r : o.resolutions) WriteResolution(block, "tt:ResolutionsAvailable", r.width, r.height);
  // JPEG frames stand alone, so its block has no GOV range and, below, no list of profiles. The
  // other ranges and the resolutions come from one set of options, so they are the same for each
  // codec of the encoder.
  const bool gov = codec != "JPEG";
  if (gov) WriteIntRange(block, "tt:GovLengthRange", o.gov_length);
  WriteIntRange(block, "tt:FrameRateRange", o.frame_rate);
  WriteIntRange(block, "tt:EncodingIntervalRange", o.encoding_interval);
  if (codec == "H264") {
    for (const auto& profile : o.h264_profiles) Leaf(block, "tt:H264ProfilesSupported", profile);
  } else if (codec == "MPEG4") {
    for (const auto& profile : o.mpeg4_profiles) Leaf(block, "tt:Mpeg4ProfilesSupported", profile);
  }
  // The bit-rate range is written only in the extension's blocks, which is why the caller writes
  // each codec twice.
  if (extension) WriteIntRange(block, "tt:BitrateRange", o.bitrate);
}

// The ver10 codec blocks that an encoder offers, in the schema's order; an H.265 encoder offers H264 here.
std::vector<std::string_view> MediaCodecs(const EncoderOptions& o) {
  // The views refer to string literals, so they outlive both this vector and the options. The
  // order of the checks is the order in which the blocks are written.
  std::vector<std::string_view> codecs;
  if (OffersEncoding(o, "JPEG")) codecs.emplace_back("JPEG");
  if (OffersEncoding(o, "MPEG4")) codecs.emplace_back("MPEG4");
  // One test for both encodings keeps the block single: an encoder that offers H264 and H265 gets
  // H264 once, and one that offers only H265 still gets it.
  if (OffersEncoding(o, "H264") || OffersEncoding(o, "H265")) codecs.emplace_back("H264");
  return codecs;
}

Answer GetVideoEncoderConfigurationOptions(Call& call) {
  const VideoEncoder* e = RequestedEncoder(call.state, call.request);
  if (e == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = e->options;
  auto options = Add(Add(call.answer, "trt:GetVideoEncoderConfigurationOptionsResponse"), "trt:Options");
  WriteIntRange(options, "tt:QualityRange", o.quality);
  const auto codecs = MediaCodecs(o);
  // The first pass writes the plain blocks, the second repeats them inside the extension. An
  // encoder that offers JPEG and H265 gets tt:JPEG and tt:H264, then a tt:Extension with the same
  // two and their bit-rate ranges.
  for (const auto codec : codecs) {
    WriteCodecOptions(options,
                      codec == "JPEG"    ? "tt:JPEG"
                      : codec == "MPEG4" ? "tt:MPEG4"
                                         : "tt:H264",
                      codec, o, false);
  }
  // With no ver10 codec to tell, the answer ends at the quality range instead of carrying an empty
  // extension.
  if (codecs.empty()) return {};
  auto extension = Add(options, "tt:Extension");
  for (const auto codec : codecs) {
    WriteCodecOptions(extension,
                      codec == "JPEG"    ? "tt:JPEG"
                      : codec == "MPEG4" ? "tt:MPEG4"
                                         : "tt:H264",
                      codec, o, true);
  }
  return {};
}

// Takes a ver10 video encoder configuration when the encoder offers all of it; keeps the encoder as it was
// otherwise. What the request leaves out stays; UseCount is the camera's own.
Answer SetVideoEncoderConfiguration(Call& call) {
  const auto given = xml::Child(call.request, "Configuration");
  VideoEncoder* current = call.state.FindEncoder(xml::Attribute(given, "token").value());
  if (current == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = current->options;
  // All changes go into this copy, and any check below may return early. The stored encoder, which
  // current and o still refer to, changes only at StoreEncoder.
  VideoEncoder e = *current;
  // The test is for the element and not for its text, so an empty Name sets an empty name while a
  // missing one keeps the old.
  if (xml::Child(given, "Name")) e.name = xml::ChildText(given, "Name");
  const std::string encoding = xml::ChildText(given, "Encoding");
  const auto codecs = MediaCodecs(o);
  // The second test lets a client send back what it has read. An encoder now on H265 is reported
  // as H265, which MediaCodecs never lists, yet that text is accepted as the current one. A
  // request with no encoding matches neither test and is refused.
  if (std::find(codecs.begin(), codecs.end(), encoding) == codecs.end() &&
      encoding != MediaEncoding(*current))
    return ConfigurationRefused("Encoding not offered");
  // A camera whose H.265 is chosen elsewhere keeps it when the ver10 configuration says H264.
  if (!(encoding == "H264" && current->encoding == "H265")) e.encoding = encoding;
  const auto resolution = xml::Child(given, "Resolution");
  // A missing width or height becomes -1, so it goes through the same check as a wrong size and
  // does not quietly keep the old value.
  e.width = static_cast<int>(xml::ChildNumber(resolution, "Width").value_or(-1));
  e.height = static_cast<int>(xml::ChildNumber(resolution, "Height").value_or(-1));
  if (!OffersResolution(o, e.width, e.height)) return ConfigurationRefused("Resolution not offered");
  const auto quality = xml::ChildNumber(given, "Quality");
  // Quality is required, and the optional is tested before it is read. Both ends of a range belong
  // to it: with 1 to 5, the value 5 passes and 5.5 is refused.
  if (!quality || !Within(o.quality, *quality)) return ConfigurationRefused("Quality out of range");
  e.quality = *quality;
  // The whole element may be left out, but once it is there all three limits must be present and
  // in range. They are checked as they were sent, before the casts cut fractions, so an interval
  // of 1.5 in a range of 1 to 2 passes and is stored as 1.
  if (const auto rate = xml::Child(given, "RateControl")) {
    const auto frame_rate = xml::ChildNumber(rate, "FrameRateLimit");
    const auto interval = xml::ChildNumber(rate, "EncodingInterval");
    const auto bitrate = xml::ChildNumber(rate, "BitrateLimit");
    if (!frame_rate || !interval || !bitrate || !Within(o.frame_rate, *frame_rate) ||
        !Within(o.encoding_interval, *interval) || !Within(o.bitrate, *bitrate)) {
      return ConfigurationRefused("Rate control out of range");
    }
    e.frame_rate = *frame_rate;
    e.encoding_interval = static_cast<int>(*interval);
    e.bitrate_kbps = static_cast<int>(*bitrate);
    // From now on WriteEncoder reports the rate control, even for an encoder that had none before.
    e.rate_control = true;
  }
  const bool mpeg4 = encoding == "MPEG4";
  // H265 is read from the H264 element, to match how WriteEncoder writes it. For JPEG the part is
  // ignored even when the client sends one, so the stored GOV length and profile stay.
  if (const auto part = xml::Child(given, mpeg4 ? "MPEG4" : "H264"); part && encoding != "JPEG") {
    const auto gov = xml::ChildNumber(part, "GovLength");
    const std::string profile = xml::ChildText(part, mpeg4 ? "Mpeg4Profile" : "H264Profile");
    const auto& profiles = mpeg4 ? o.mpeg4_profiles : o.h264_profiles;
    if (!gov || !Within(o.gov_length, *gov) ||
        std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
      return ConfigurationRefused("GOV length or profile not offered");
    e.gov_length = static_cast<int>(*gov);
    e.profile = profile;
  }
  // Nothing below this point refuses the request, so the copy is complete when it is stored.
  ReadMulticast(xml::Child(given, "Multicast"), e.multicast);
  if (xml::Child(given, "SessionTimeout")) e.session_timeout = xml::ChildText(given, "SessionTimeout");
  call.state.StoreEncoder(e);
  Add(call.answer, "trt:SetVideoEncoderConfigurationResponse");
  return {};
}

// The options of the encoder that the request names, else of the encoder that the named profile holds, else
// of the first; none at all when the camera has no audio encoder.
Answer GetAudioEncoderConfigurationOptions(Call& call) {
  const auto& encoders = call.state.audio_encoders;
  // The first encoder is the default, and null stands for a camera without any. The branches below
  // only replace it when the request names something.
  const AudioEncoderConfiguration* e = encoders.empty() ? nullptr : &encoders.front();
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  const std::string profile_token = xml::ChildText(call.request, "ProfileToken");
  // A configuration token wins over a profile token. When both are given the profile is not even
  // looked up, so an unknown one causes no fault.
  if (!configuration.empty()) {
    e = FindConfiguration(encoders, configuration);
    if (e == nullptr) return InvalidArgument("No such configuration");
  } else if (!profile_token.empty()) {
    const Profile* profile = call.state.FindProfile(profile_token);
    if (profile == nullptr) return InvalidArgument("No such profile");
    // A profile that holds no audio encoder is no error: the default from above stays, so a client
    // can ask what it could add.
    if (const auto* held = FindConfiguration(encoders, profile->audio_encoder)) e = held;
  }
  auto options = Add(Add(call.answer, "trt:GetAudioEncoderConfigurationOptionsResponse"), "trt:Options");
  // A camera without audio encoders answers with an empty Options element and not with a fault.
  if (e == nullptr) return {};
  for (const auto& option : e->options) {
    auto o = Add(options, "tt:Options");
    Leaf(o, "tt:Encoding", option.encoding);
    auto bitrates = Add(o, "tt:BitrateList");
    for (const int rate : option.bitrates) Leaf(bitrates, "tt:Items", Number(rate));
    auto sample_rates = Add(o, "tt:SampleRateList");
    for (const int rate : option.sample_rates) Leaf(sample_rates, "tt:Items", Number(rate));
  }
  return {};
}

bool Offers(const AudioEncoderOption& option, std::string_view encoding, int bitrate, int sample_rate) {
  const auto has = [](const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  // All three values must come from the same option. Say one option is G711 with 64 at 8 and
  // another is AAC with 32 at 16: then G711 with 64 at 16 is refused, although each number is
  // offered somewhere.
  return option.encoding == encoding && has(option.bitrates, bitrate) &&
         has(option.sample_rates, sample_rate);
}

// Takes an audio encoder configuration whose encoding, bit rate and sample rate one option offers together.
Answer SetAudioEncoderConfiguration(Call& call) {
  const auto given = xml::Child(call.request, "Configuration");
  const std::string token = xml::Attribute(given, "token").value();
  auto& encoders = call.state.audio_encoders;
  const auto current = std::find_if(encoders.begin(), encoders.end(),
                                    [&](const AudioEncoderConfiguration& a) { return a.token == token; });
  if (current == encoders.end()) return InvalidArgument("No such configuration");
  // The copy also carries the list of options, so the check below can use it and moving the copy
  // back loses nothing. A refusal drops the copy and leaves the stored encoder as it was.
  AudioEncoderConfiguration a = *current;
  if (xml::Child(given, "Name")) a.name = xml::ChildText(given, "Name");
  a.encoding = xml::ChildText(given, "Encoding");
  a.bitrate = static_cast<int>(xml::ChildNumber(given, "Bitrate").value_or(-1));
  a.sample_rate = static_cast<int>(xml::ChildNumber(given, "SampleRate").value_or(-1));
  // For an empty list none_of is true, so an encoder without options refuses every configuration.
  // A missing bit rate or sample rate arrives here as -1.
  if (std::none_of(a.options.begin(), a.options.end(), [&](const AudioEncoderOption& o) {
        return Offers(o, a.encoding, a.bitrate, a.sample_rate);
      })) {
    return ConfigurationRefused("Audio encoding, bit rate or sample rate not offered");
  }
  ReadMulticast(xml::Child(given, "Multicast"), a.multicast);
  if (xml::Child(given, "SessionTimeout")) a.session_timeout = xml::ChildText(given, "SessionTimeout");
  // Counts only configurations that were taken, since every refusal has returned by now.
  ++a.sets;
  *current = std::move(a);
  Add(call.answer, "trt:SetAudioEncoderConfigurationResponse");
  return {};
}

// A new profile that holds nothing yet, under the token asked for or a fresh one.
Answer CreateProfile(Call& call) {
  CameraState& state = call.state;
  const std::string name = xml::ChildText(call.request, "Name");
  if (name.empty() || name.size() > kMaxNameLength) return InvalidArgument("Invalid profile name");
  std::string token = xml::ChildText(call.request, "Token");
  // This must come before the loop below, which would otherwise replace a taken token with a
  // made-up one and not tell the client that its choice was refused.
  if (!token.empty() && state.FindProfile(token) != nullptr)
    return InvalidArgument("A profile of that token exists");
  // A free token that the client chose skips the loop and leaves the counter alone. Otherwise the
  // counter moves on with each try: with next_profile at 3 and Profile_3 taken, the result is
  // Profile_4 and the counter stands at 5.
  while (token.empty() || state.FindProfile(token) != nullptr)
    token = "Profile_" + std::to_string(state.next_profile++);
  // Growing the vector may move every profile, so pointers from an earlier FindProfile are no
  // longer good after this line. This reference holds until the vector next changes.
  Profile& profile = state.profiles.emplace_back();
  profile.token = token;
  profile.name = name;
  // Not being fixed is what lets DeleteProfile remove it later. The other two flags make
  // WriteProfile leave out the source and the encoder until the Add operations supply them.
  profile.has_source = profile.has_encoder = profile.fixed = false;
  WriteProfile(Add(call.answer, "trt:CreateProfileResponse"), "trt:Profile", call, profile);
  return {};
}

Answer DeleteProfile(Call& call) {
  const std::string token = xml::ChildText(call.request, "ProfileToken");
  const Profile* profile = call.state.FindProfile(token);
  if (profile == nullptr) return InvalidArgument("No such profile");
  // The fixed flag must be read before the deletion, as the pointer leads to the very profile that
  // goes away.
  if (profile->fixed) return SoapFault{false, "ter:Action", "A fixed profile cannot be deleted"};
  call.state.DeleteProfile(token);
  Add(call.answer, "trt:DeleteProfileResponse");
  return {};
}

Answer AddVideoEncoderConfiguration(Call& call) {
  Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  const VideoEncoder* e = call.state.FindEncoder(xml::ChildText(call.request, "ConfigurationToken"));
  if (e == nullptr) return InvalidArgument("No such configuration");
  // The encoder is passed as a fresh copy because e points into the camera's state, and the
  // encoder there may be the one that attaching overwrites.
  call.state.AttachEncoder(*profile, VideoEncoder(*e));
  Add(call.answer, "trt:AddVideoEncoderConfigurationResponse");
  return {};
}

Answer AddVideoSourceConfiguration(Call& call) {
  Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  const std::string token = xml::ChildText(call.request, "ConfigurationToken");
  const auto& sources = call.state.video_sources;
  const auto source = std::find_if(sources.begin(), sources.end(),
                                   [&](const VideoSource& s) { return s.configuration_token == token; });
  if (source == sources.end()) return InvalidArgument("No such configuration");
  // Profiles refer to a source by its position in video_sources, so the iterator is turned into an
  // index. Both fields must be set, as the index counts for nothing in WriteProfile without the
  // flag.
  profile->source = static_cast<size_t>(source - sources.begin());
  profile->has_source = true;
  Add(call.answer, "trt:AddVideoSourceConfigurationResponse");
  return {};
}

// Each row ties a namespace and an operation name to its handler. The template rows make a
// separate function for each kind, all with the same signature as the handwritten ones. A handler
// without a row cannot be reached, since the names above are local to this namespace.
constexpr Operation kOperations[] = {
    {ns::kMedia, "GetProfiles", GetProfiles},
    {ns::kMedia, "GetProfile", GetProfile},
    {ns::kMedia, "GetVideoSources", GetVideoSources},
    {ns::kMedia, "GetVideoSourceConfigurations", GetVideoSourceConfigurations},
    {ns::kMedia, "GetStreamUri", GetStreamUri},
    {ns::kMedia, "GetSnapshotUri", GetSnapshotUri},
    {ns::kMedia, "SetSynchronizationPoint", SetSynchronizationPoint},
    {ns::kMedia, "AddPTZConfiguration", AddPTZConfiguration},
    {ns::kMedia, "GetVideoEncoderConfigurations", GetVideoEncoderConfigurations},
    {ns::kMedia, "GetVideoEncoderConfiguration", GetVideoEncoderConfiguration},
    {ns::kMedia, "GetVideoEncoderConfigurationOptions", GetVideoEncoderConfigurationOptions},
    {ns::kMedia, "SetVideoEncoderConfiguration", SetVideoEncoderConfiguration},
    {ns::kMedia, "GetAudioSourceConfigurations", ListConfigurations<kAudioSources>},
    {ns::kMedia, "GetAudioEncoderConfigurations", ListConfigurations<kAudioEncoders>},
    {ns::kMedia, "GetAudioEncoderConfigurationOptions", GetAudioEncoderConfigurationOptions},
    {ns::kMedia, "SetAudioEncoderConfiguration", SetAudioEncoderConfiguration},
    {ns::kMedia, "GetVideoAnalyticsConfigurations", ListConfigurations<kAnalytics>},
    {ns::kMedia, "GetMetadataConfigurations", ListConfigurations<kMetadata>},
    {ns::kMedia, "CreateProfile", CreateProfile},
    {ns::kMedia, "DeleteProfile", DeleteProfile},
    {ns::kMedia, "AddVideoEncoderConfiguration", AddVideoEncoderConfiguration},
    {ns::kMedia, "AddVideoSourceConfiguration", AddVideoSourceConfiguration},
    {ns::kMedia, "AddAudioEncoderConfiguration", AddConfiguration<kAudioEncoders>},
    {ns::kMedia, "AddAudioSourceConfiguration", AddConfiguration<kAudioSources>},
    {ns::kMedia, "AddVideoAnalyticsConfiguration", AddConfiguration<kAnalytics>},
    {ns::kMedia, "AddMetadataConfiguration", AddConfiguration<kMetadata>},
};

}  // namespace

// The span refers to a constant array of static lifetime, so a caller may keep it for as long as
// the program runs.
std::span<const Operation> MediaOperations() { return kOperations; }

}  // namespace quorix::sim
