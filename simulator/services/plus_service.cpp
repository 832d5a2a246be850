// The maker's "plus" service: a video encoder configuration whose encoding says H265 or SVAC, with the
// maker's rate-control words. Its cameras answer it at the media and at the device address.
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

// Optional maker words are written only when they are set, so an encoder that never had a Smoothy
// value answers without that element instead of with an empty one.
Answer GetVideoEncoderConfiguration(Call& call) {
  // FindOperation matches these rows for any camera at the media and device addresses, so each
  // handler must itself turn away a camera without the service.
  if (!call.state.plus_service) return NotSupported();
  const VideoEncoder* e = call.state.FindEncoder(xml::ChildText(call.request, "ConfigurationToken"));
  if (e == nullptr) return InvalidArgument("No such configuration");
  auto c = Add(Add(call.answer, "tpl:GetVideoEncoderConfigurationResponse"), "tpl:Configuration");
  xml::SetAttribute(c, "token", e->token);
  Leaf(c, "tt:Name", e->name);
  Leaf(c, "tt:UseCount", Number(e->use_count));
  const PlusEncoder& plus = e->plus;
  if (plus.encoding) Leaf(c, "tplt:Encoding", *plus.encoding);
  if (plus.smoothy) Leaf(c, "tplt:Smoothy", Number(*plus.smoothy));
  if (plus.bitrate_type) Leaf(c, "tplt:Bitratetype", *plus.bitrate_type);
  if (plus.extend_encode_mode) {
    Leaf(Add(c, "tplt:ExtendEncodeMode"), "tplt:ExtendEncodeModeType", *plus.extend_encode_mode);
  }
  return {};
}

// Keeps what arrives. H265 makes an encoder that can encode H.265 do so; SVAC turns one back to H.264.
Answer SetVideoEncoderConfiguration(Call& call) {
  if (!call.state.plus_service) return NotSupported();
  const auto given = xml::Child(call.request, "Configuration");
  VideoEncoder* e = call.state.FindEncoder(xml::Attribute(given, "token").value());
  if (e == nullptr) return InvalidArgument("No such configuration");
  // The changes gather in copies and reach the state only through StoreEncoder. A request with a
  // good Encoding but a Bitratetype of "abr" is thus refused without changing the encoder.
  PlusEncoder plus = e->plus;
  std::string encoding = e->encoding;
  if (xml::Child(given, "Encoding")) {
    const std::string named = xml::ChildText(given, "Encoding");
    if (named == "H265") {
      // An encoder already at H265 may be told H265 again even if its options do not list it.
      if (!OffersEncoding(e->options, "H265") && e->encoding != "H265")
        return ConfigurationRefused("H.265 not offered");
      encoding = "H265";
    } else if (named == "SVAC") {
      // Only H265 gives way; any other encoding stays as it is.
      if (encoding == "H265") encoding = "H264";
    } else {
      return ConfigurationRefused("Encoding not offered");
    }
    // The word is kept as sent, so after SVAC on an H265 encoder the Get above answers SVAC while
    // the plain encoding is H264.
    plus.encoding = named;
  }
  if (xml::Child(given, "Bitratetype")) {
    const std::string type = xml::ChildText(given, "Bitratetype");
    if (type != "vbr" && type != "cbr") return ConfigurationRefused("Unknown bit-rate type");
    plus.bitrate_type = type;
  }
  if (xml::Child(given, "Smoothy")) plus.smoothy = xml::ChildNumber(given, "Smoothy");
  if (const auto mode = xml::Child(given, "ExtendEncodeMode")) {
    plus.extend_encode_mode = xml::ChildText(mode, "ExtendEncodeModeType");
  }
  // Refusals have returned by now, so this counts accepted requests only.
  ++plus.sets;
  VideoEncoder changed = *e;
  changed.plus = std::move(plus);
  changed.encoding = encoding;
  // This also runs when the request names no Bitratetype: a "cbr" kept from an earlier request
  // sets constant_bitrate again. It reads changed.plus because plus has been moved from.
  if (changed.plus.bitrate_type) changed.constant_bitrate = *changed.plus.bitrate_type == "cbr";
  call.state.StoreEncoder(changed);
  Add(call.answer, "tpl:SetVideoEncoderConfigurationResponse");
  return {};
}

constexpr Operation kOperations[] = {
    {ns::kPlus, "GetVideoEncoderConfiguration", GetVideoEncoderConfiguration},
    {ns::kPlus, "SetVideoEncoderConfiguration", SetVideoEncoderConfiguration},
};

}  // namespace

std::span<const Operation> PlusOperations() { return kOperations; }

}  // namespace quorix::sim
