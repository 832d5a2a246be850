// The media2 service: profiles with their configurations, and stream addresses.
#include <algorithm>
#include <vector>

#include "../namespaces.h"
#include "../xml_util.h"
#include "media_common.h"

namespace quorix::sim {
namespace {

using xml::Add;
using xml::Leaf;
using xml::Number;
using Answer = std::optional<SoapFault>;

// Which configurations a GetProfiles request asks for: none named means names and tokens only.
struct Wanted {
  // All off at the start; ReadWanted turns flags on and does not turn one off again.
  bool video_source = false, video_encoder = false, ptz = false;
};

// Collects the flags over all Type elements, so their order and repeats do not matter.
// VideoEncoder followed by PTZ sets those two; All sets the three of them; a type not known here
// is passed over without a fault.
Wanted ReadWanted(pugi::xml_node request) {
  Wanted wanted;
  for (const auto& type : xml::Children(request, "Type")) {
    const std::string t = xml::Text(type);
    const bool all = t == "All";
    wanted.video_source |= all || t == "VideoSource";
    wanted.video_encoder |= all || t == "VideoEncoder";
    wanted.ptz |= all || t == "PTZ";
  }
  return wanted;
}

// The caller chooses the element name, since the same content serves as VideoEncoder inside a
// profile and as Configurations in a list. The child elements keep the order of the ONVIF schema.
void WriteEncoder(pugi::xml_node parent, const char* name, const VideoEncoder& e) {
  auto c = Add(parent, name);
  xml::SetAttribute(c, "token", e.token);
  // JPEG codes each picture on its own, so a group length and a codec profile have no meaning for
  // it and are left out.
  if (e.encoding != "JPEG") {
    xml::SetAttribute(c, "GovLength", Number(e.gov_length));
    xml::SetAttribute(c, "Profile", e.profile);
  }
  Leaf(c, "tt:Name", e.name);
  Leaf(c, "tt:UseCount", Number(e.use_count));
  Leaf(c, "tt:Encoding", e.encoding);
  WriteResolution(c, "tt:Resolution", e.width, e.height);
  // An encoder without rate control gets no RateControl element, rather than one with limits that
  // do not apply.
  if (e.rate_control) {
    auto rate = Add(c, "tt:RateControl");
    xml::SetAttribute(rate, "ConstantBitRate", xml::Bool(e.constant_bitrate));
    Leaf(rate, "tt:FrameRateLimit", Number(e.frame_rate));
    Leaf(rate, "tt:BitrateLimit", Number(e.bitrate_kbps));
  }
  WriteMulticast(c, "tt:Multicast", e.multicast);
  Leaf(c, "tt:Quality", Number(e.quality));
}

Answer GetProfiles(Call& call) {
  const std::string token = xml::ChildText(call.request, "Token");
  const Wanted wanted = ReadWanted(call.request);
  const CameraState& state = call.state;
  // An empty token asks for all profiles. An unknown one has to fail here, because the loop below
  // would just skip every profile and answer with an empty list.
  if (!token.empty() && state.FindProfile(token) == nullptr) return InvalidArgument("No such profile");
  auto r = Add(call.answer, "tr2:GetProfilesResponse");
  for (const auto& profile : state.profiles) {
    if (!token.empty() && profile.token != token) continue;
    auto p = Add(r, "tr2:Profiles");
    xml::SetAttribute(p, "token", profile.token);
    xml::SetAttribute(p, "fixed", xml::Bool(profile.fixed));
    Leaf(p, "tr2:Name", profile.name);
    // With no type asked for, the entry ends after the name, without even an empty Configurations
    // element.
    if (!wanted.video_source && !wanted.video_encoder && !wanted.ptz) continue;
    auto set = Add(p, "tr2:Configurations");
    if (wanted.video_source && profile.has_source)
      WriteVideoSourceConfiguration(set, "tr2:VideoSource", state, profile.source);
    // A part is written when it is both asked for and held by the profile, so a profile without an
    // encoder shows none and causes no fault.
    if (wanted.video_encoder && profile.has_encoder) WriteEncoder(set, "tr2:VideoEncoder", profile.encoder);
    if (wanted.ptz && profile.ptz) WritePtzConfiguration(set, "tr2:PTZ", state, profile.source);
  }
  return {};
}

// The address is built from the endpoint that the call carries and from the profile's token;
// nothing is stored and no stream is opened.
Answer GetStreamUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  Leaf(Add(call.answer, "tr2:GetStreamUriResponse"), "tr2:Uri", StreamUri(call.endpoint, *profile));
  return {};
}

Answer GetSnapshotUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  Leaf(Add(call.answer, "tr2:GetSnapshotUriResponse"), "tr2:Uri", SnapshotUri(call.endpoint, *profile));
  return {};
}

// Without tokens all of them; with a configuration token that one; with a profile token that profile's.
Answer GetVideoSourceConfigurations(Call& call) {
  const CameraState& state = call.state;
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  const std::string profile_token = xml::ChildText(call.request, "ProfileToken");
  // From here on a null profile means "no filter by profile", because the next line has already
  // turned away a token that names none.
  const Profile* profile = profile_token.empty() ? nullptr : state.FindProfile(profile_token);
  if (!profile_token.empty() && profile == nullptr) return InvalidArgument("No such profile");
  // Without a configuration token even an empty list is a good answer. With one, the loop has to
  // meet it, or the request fails.
  bool found = configuration.empty();
  auto r = Add(call.answer, "tr2:GetVideoSourceConfigurationsResponse");
  for (size_t s = 0; s < state.video_sources.size(); ++s) {
    if (!configuration.empty() && state.video_sources[s].configuration_token != configuration) continue;
    // With both tokens given, both must fit. If the profile is on source 0 and the token belongs
    // to source 1, source 0 fails the test above and source 1 fails this one, so nothing is found.
    if (profile != nullptr && profile->source != s) continue;
    WriteVideoSourceConfiguration(r, "tr2:Configurations", state, s);
    found = true;
  }
  if (!found) return InvalidArgument("No such configuration");
  return {};
}

// A key frame on the profile's stream: nothing to change in the state, only the profile must exist.
Answer SetSynchronizationPoint(Call& call) {
  if (call.state.FindProfile(xml::ChildText(call.request, "ProfileToken")) == nullptr) {
    return InvalidArgument("No such profile");
  }
  Add(call.answer, "tr2:SetSynchronizationPointResponse");
  return {};
}

// The encoders that a request names: by configuration token, by profile token, or all of them.
Answer GetVideoEncoderConfigurations(Call& call) {
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  const std::string profile_token = xml::ChildText(call.request, "ProfileToken");
  // The case without tokens is kept apart because RequestedEncoder would then return just the
  // first profile's encoder, while this request wants the whole list. If both tokens are given,
  // RequestedEncoder goes by the configuration token.
  if (!configuration.empty() || !profile_token.empty()) {
    const VideoEncoder* e = RequestedEncoder(call.state, call.request);
    if (e == nullptr) return InvalidArgument("No such configuration");
    WriteEncoder(Add(call.answer, "tr2:GetVideoEncoderConfigurationsResponse"), "tr2:Configurations", *e);
    return {};
  }
  auto r = Add(call.answer, "tr2:GetVideoEncoderConfigurationsResponse");
  for (const VideoEncoder* e : call.state.EncoderConfigurations()) WriteEncoder(r, "tr2:Configurations", *e);
  return {};
}

// One option per encoding that the encoder offers, in its order, each with the encoder's ranges.
Answer GetVideoEncoderConfigurationOptions(Call& call) {
  // With neither token this takes the encoder of the first profile that has one, so a plain
  // request still gets options.
  const VideoEncoder* e = RequestedEncoder(call.state, call.request);
  if (e == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = e->options;
  auto r = Add(call.answer, "tr2:GetVideoEncoderConfigurationOptionsResponse");
  for (const auto& encoding : o.encodings) {
    auto option = Add(r, "tr2:Options");
    if (encoding != "JPEG") {
      // The range is a single attribute with two numbers and a space between: 1 and 150 become "1
      // 150".
      xml::SetAttribute(option, "GovLengthRange", Number(o.gov_length.min) + " " + Number(o.gov_length.max));
    }
    // Left out when the encoder has no list, since FrameRateList would give an empty text.
    if (!o.frame_rates.empty()) xml::SetAttribute(option, "FrameRatesSupported", FrameRateList(o));
    const bool h264 = encoding == "H264";
    if (h264 || encoding == "H265") {
      std::string profiles;
      // Both branches yield a vector by value, which the loop keeps alive until it ends. H264
      // lists the encoder's own profiles, while H265 gets Main whatever the options hold.
      for (const auto& p : h264 ? o.h264_profiles : std::vector<std::string>{"Main"}) {
        // Puts a space before each name but the first: Baseline, Main and High become "Baseline
        // Main High".
        profiles += (profiles.empty() ? "" : " ") + p;
      }
      xml::SetAttribute(option, "ProfilesSupported", profiles);
    }
    xml::SetAttribute(option, "ConstantBitRateSupported", xml::Bool(o.constant_bitrate));
    Leaf(option, "tt:Encoding", encoding);
    auto quality = Add(option, "tt:QualityRange");
    Leaf(quality, "tt:Min", Number(o.quality.min));
    Leaf(quality, "tt:Max", Number(o.quality.max));
    for (const auto& res : o.resolutions)
      WriteResolution(option, "tt:ResolutionsAvailable", res.width, res.height);
    WriteIntRange(option, "tt:BitrateRange", o.bitrate);
  }
  return {};
}

// Takes a media2 video encoder configuration when the encoder offers all of it. The encoding may also stay
// what it is, whatever the options say; UseCount is the camera's own.
Answer SetVideoEncoderConfiguration(Call& call) {
  const auto given = xml::Child(call.request, "Configuration");
  VideoEncoder* current = call.state.FindEncoder(xml::Attribute(given, "token").value());
  if (current == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = current->options;
  // All changes go into this copy, and the state gets it at the end. A refusal at any step below
  // therefore leaves the stored encoder as it was, including the steps that had already passed.
  VideoEncoder e = *current;
  if (xml::Child(given, "Name")) e.name = xml::ChildText(given, "Name");
  e.encoding = xml::ChildText(given, "Encoding");
  if (!OffersEncoding(o, e.encoding) && e.encoding != current->encoding)
    return ConfigurationRefused("Encoding not offered");
  const auto resolution = xml::Child(given, "Resolution");
  // A missing width or height becomes -1, which matches no real picture size, so the request ends
  // in the refusal below instead of keeping the old size.
  e.width = static_cast<int>(xml::ChildNumber(resolution, "Width").value_or(-1));
  e.height = static_cast<int>(xml::ChildNumber(resolution, "Height").value_or(-1));
  if (!OffersResolution(o, e.width, e.height)) return ConfigurationRefused("Resolution not offered");
  // Without a RateControl element the old limits stay. With one, both limits must be there and in
  // range; a frame rate alone is refused.
  if (const auto rate = xml::Child(given, "RateControl")) {
    const auto frame_rate = xml::ChildNumber(rate, "FrameRateLimit");
    const auto bitrate = xml::ChildNumber(rate, "BitrateLimit");
    if (!frame_rate || !bitrate || !Within(o.frame_rate, *frame_rate) || !Within(o.bitrate, *bitrate))
      return ConfigurationRefused("Rate control out of range");
    e.frame_rate = *frame_rate;
    e.bitrate_kbps = static_cast<int>(*bitrate);
    const std::string constant = xml::Attribute(rate, "ConstantBitRate").value();
    // These are the two ways XML Schema writes true. Anything else counts as false, so a
    // RateControl element without this attribute turns constant bit rate off.
    e.constant_bitrate = constant == "true" || constant == "1";
    if (e.constant_bitrate && !o.constant_bitrate) return ConfigurationRefused("No constant bit rate");
    // From now on WriteEncoder reports the RateControl element, even if the encoder had none
    // before.
    e.rate_control = true;
  }
  const auto quality = xml::ChildNumber(given, "Quality");
  // Quality is required: a request that leaves it out is refused, unlike one without a name or
  // rate control.
  if (!quality || !Within(o.quality, *quality)) return ConfigurationRefused("Quality out of range");
  e.quality = *quality;
  // This looks at the new encoding, set further up. A change to JPEG therefore ignores a group
  // length that comes with it, and the old one is kept.
  if (const auto gov = xml::Attribute(given, "GovLength"); gov && e.encoding != "JPEG") {
    if (!Within(o.gov_length, gov.as_double(-1))) return ConfigurationRefused("GOV length out of range");
    e.gov_length = gov.as_int();
  }
  if (const auto profile = xml::Attribute(given, "Profile")) {
    const auto& profiles = o.h264_profiles;
    // The list holds H264 profiles, so it is consulted for that encoding alone. A request without
    // the attribute skips the block and keeps the profile held.
    if (e.encoding == "H264" &&
        std::find(profiles.begin(), profiles.end(), profile.value()) == profiles.end())
      return ConfigurationRefused("Profile not offered");
    e.profile = profile.value();
  }
  ReadMulticast(xml::Child(given, "Multicast"), e.multicast);
  // The single point where the state changes. A new check belongs above this line, or a refused
  // request would already have taken effect.
  call.state.StoreEncoder(e);
  Add(call.answer, "tr2:SetVideoEncoderConfigurationResponse");
  return {};
}

// Lets the profile hold the video encoder configurations named in the request, each in place of the one it
// held; the camera refuses the whole request for any other type or an unknown token.
Answer AddConfiguration(Call& call) {
  Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  std::vector<VideoEncoder> encoders;  // copies: attaching one may move the others
  // The first pass resolves and checks every entry without touching the state. If the second of
  // two tokens is unknown, the first encoder has not been attached either.
  for (const auto& entry : xml::Children(call.request, "Configuration")) {
    if (xml::ChildText(entry, "Type") != "VideoEncoder")
      return InvalidArgument("Configuration type not offered");
    const VideoEncoder* e = call.state.FindEncoder(xml::ChildText(entry, "Token"));
    if (e == nullptr) return InvalidArgument("No such configuration");
    encoders.push_back(*e);
  }
  // Attaches in the order of the request, so with two encoders named the profile ends up with the
  // last. A request that names none succeeds and changes nothing.
  for (const VideoEncoder& e : encoders) call.state.AttachEncoder(*profile, e);
  Add(call.answer, "tr2:AddConfigurationResponse");
  return {};
}

// Ties each media2 operation name to its handler above; a handler without a row here is not
// offered through this table.
constexpr Operation kOperations[] = {
    {ns::kMedia2, "GetProfiles", GetProfiles},
    {ns::kMedia2, "GetVideoSourceConfigurations", GetVideoSourceConfigurations},
    {ns::kMedia2, "GetStreamUri", GetStreamUri},
    {ns::kMedia2, "GetSnapshotUri", GetSnapshotUri},
    {ns::kMedia2, "SetSynchronizationPoint", SetSynchronizationPoint},
    {ns::kMedia2, "GetVideoEncoderConfigurations", GetVideoEncoderConfigurations},
    {ns::kMedia2, "GetVideoEncoderConfigurationOptions", GetVideoEncoderConfigurationOptions},
    {ns::kMedia2, "SetVideoEncoderConfiguration", SetVideoEncoderConfiguration},
    {ns::kMedia2, "AddConfiguration", AddConfiguration},
};

}  // namespace

std::span<const Operation> Media2Operations() { return kOperations; }

}  // namespace quorix::sim
