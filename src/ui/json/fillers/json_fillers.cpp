#include "ui/json/fillers/json_fillers.h"

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "soapH.h"
#include "ui/json/common/json_value.h"

namespace quorix::ui::json {
namespace {

// --- Making elements in the arena.

// A context that cannot allocate gives null, and a request with holes must not go out: the caller's catch-all
// answers it as a failure.
template <class T>
T* Made(T* made) {
  if (made == nullptr) throw std::bad_alloc();
  return made;
}

float* NewReal(soap* arena, float value) {
  float* made = Made(soap_new_float(arena));
  *made = value;
  return made;
}

std::string* NewText(soap* arena, std::string value) {
  std::string* made = Made(soap_new_std__string(arena));
  *made = std::move(value);
  return made;
}

// --- Reading the value tree.

// The object on a member path. A member that is not given, or an empty array, has no members and reads as
// the null value; an object is itself; any other kind (a number, a text, a non-empty array) is a member of
// the wrong kind.
const Json::Value& ObjectAt(const Json::Value& parent, const char* name) {
  const Json::Value& member = Member(parent, name);
  if (!Given(member) || (member.isArray() && member.empty())) return Json::Value::nullSingleton();
  if (!member.isObject()) throw ConversionError(std::string("member is not an object: ") + name);
  return member;
}

// A given member, or null.
const Json::Value* GivenMember(const Json::Value& object, const char* name) {
  const Json::Value& member = Member(object, name);
  return Given(member) ? &member : nullptr;
}

// Stores the converted member when it is given; leaves the target as it was made otherwise.
template <class T, class Conversion>
void ReadInto(const Json::Value& object, const char* name, T& into, Conversion convert) {
  if (const auto* value = GivenMember(object, name)) into = convert(*value);
}

// "flag": the integer conversion, any value other than 0 being true.
bool AsFlag(const Json::Value& value) { return AsInt(value) != 0; }

// "decimal text": a text, then its leading number.
int32_t AsDecimalText(const Json::Value& value) { return DecimalOf(AsText(value)); }

// The width and height of "1280*720": each the decimal value of its side of the first asterisk; without an
// asterisk both are the decimal value of the whole text.
std::pair<int, int> SizeOf(const std::string& text) {
  const auto star = text.find('*');
  if (star == std::string::npos) return {DecimalOf(text), DecimalOf(text)};
  return {DecimalOf(std::string_view(text).substr(0, star)),
          DecimalOf(std::string_view(text).substr(star + 1))};
}

// --- Words.

template <class E>
struct Word {
  const char* text;
  E value;
};

// An encoding word must be one of the table: a camera switched to another codec than the client named
// would stream what nobody asked for.
template <class E, std::size_t N>
E EncodingOf(const std::string& text, const Word<E> (&table)[N]) {
  for (const auto& word : table) {
    if (text == word.text) return word.value;
  }
  throw ConversionError("unknown encoding: " + text);
}

constexpr Word<tt__VideoEncoding> kVideoEncodings[] = {{"JPEG", tt__VideoEncoding::JPEG},
                                                       {"MPEG4", tt__VideoEncoding::MPEG4},
                                                       {"H264", tt__VideoEncoding::H264}};
constexpr Word<tt__AudioEncoding> kAudioEncodings[] = {
    {"G711", tt__AudioEncoding::G711}, {"G726", tt__AudioEncoding::G726}, {"AAC", tt__AudioEncoding::AAC}};

// A mode word: the one word the rule names gives `match`, every other word `other`; a member that is not
// given leaves the mode as it was made.
template <class E>
struct ModeRule {
  const char* word;
  E match;
  E other;
};

template <class E>
void ReadMode(const Json::Value& object, const char* name, const ModeRule<E>& rule, E& mode) {
  if (const auto* member = GivenMember(object, name))
    mode = AsText(*member) == rule.word ? rule.match : rule.other;
}

constexpr ModeRule<tt__BacklightCompensationMode> kBacklightMode{"OFF", tt__BacklightCompensationMode::OFF,
                                                                 tt__BacklightCompensationMode::ON};
constexpr ModeRule<tt__WideDynamicMode> kWideDynamicMode{"OFF", tt__WideDynamicMode::OFF,
                                                         tt__WideDynamicMode::ON};
constexpr ModeRule<tt__ExposureMode> kExposureMode{"Auto", tt__ExposureMode::AUTO, tt__ExposureMode::MANUAL};
constexpr ModeRule<tt__AutoFocusMode> kFocusMode{"Auto", tt__AutoFocusMode::AUTO, tt__AutoFocusMode::MANUAL};
constexpr ModeRule<tt__WhiteBalanceMode> kWhiteBalanceMode{"Auto", tt__WhiteBalanceMode::AUTO,
                                                           tt__WhiteBalanceMode::MANUAL};
constexpr ModeRule<tt__RelayMode> kRelayMode{"Monostable", tt__RelayMode::Monostable,
                                             tt__RelayMode::Bistable};
constexpr ModeRule<tt__RelayIdleState> kRelayIdleState{"closed", tt__RelayIdleState::closed,
                                                       tt__RelayIdleState::open};

// --- Optional reals, each made only when its member is given.

template <class T>
struct RealMember {
  const char* name;
  float* T::*field;
};

template <class T, std::size_t N>
void ReadReals(soap* arena, const Json::Value& object, T& into, const RealMember<T> (&members)[N]) {
  for (const auto& member : members) {
    if (const auto* value = GivenMember(object, member.name))
      into.*member.field = NewReal(arena, AsReal(*value));
  }
}

constexpr RealMember<tt__Exposure20> kExposureReals[] = {
    {"MinExposureTime", &tt__Exposure20::MinExposureTime},
    {"MaxExposureTime", &tt__Exposure20::MaxExposureTime},
    {"MinGain", &tt__Exposure20::MinGain},
    {"MaxGain", &tt__Exposure20::MaxGain},
    {"MinIris", &tt__Exposure20::MinIris},
    {"MaxIris", &tt__Exposure20::MaxIris},
    {"ExposureTime", &tt__Exposure20::ExposureTime},
    {"Gain", &tt__Exposure20::Gain},
    {"Iris", &tt__Exposure20::Iris},
};
constexpr RealMember<tt__Rectangle> kWindowReals[] = {
    {"bottom", &tt__Rectangle::bottom},
    {"top", &tt__Rectangle::top},
    {"right", &tt__Rectangle::right},
    {"left", &tt__Rectangle::left},
};
constexpr RealMember<tt__FocusConfiguration20> kFocusReals[] = {
    {"DefaultSpeed", &tt__FocusConfiguration20::DefaultSpeed},
    {"NearLimit", &tt__FocusConfiguration20::NearLimit},
    {"FarLimit", &tt__FocusConfiguration20::FarLimit},
};
constexpr RealMember<tt__BacklightCompensation20> kBacklightReals[] = {
    {"Level", &tt__BacklightCompensation20::Level}};
constexpr RealMember<tt__WideDynamicRange20> kWideDynamicReals[] = {
    {"Level", &tt__WideDynamicRange20::Level}};
constexpr RealMember<tt__WhiteBalance20> kWhiteBalanceReals[] = {
    {"CrGain", &tt__WhiteBalance20::CrGain},
    {"CbGain", &tt__WhiteBalance20::CbGain},
};
// Contrast is read like Brightness: a client that sets it must not get a success answer for a value that
// never left the library.
constexpr RealMember<tt__ImagingSettings20> kImagingReals[] = {
    {"Sharpness", &tt__ImagingSettings20::Sharpness},
    {"Brightness", &tt__ImagingSettings20::Brightness},
    {"Contrast", &tt__ImagingSettings20::Contrast},
    {"ColorSaturation", &tt__ImagingSettings20::ColorSaturation},
};

// --- Parts that both encoders share.

template <class Configuration>
void ReadConfigurationEntity(const Json::Value& object, Configuration& into) {
  ReadInto(object, "token", into.token, AsText);
  ReadInto(object, "Name", into.Name, AsText);
  ReadInto(object, "UseCount", into.UseCount, AsInt);
  ReadInto(object, "SessionTimeout", into.SessionTimeout, AsDuration);
}

void ReadAddress(soap* arena, const Json::Value& object, tt__MulticastConfiguration& multicast) {
  const Json::Value& given = ObjectAt(object, "Address");
  if (!given.isObject()) return;
  auto* address = Made(soap_new_tt__IPAddress(arena));
  multicast.Address = address;
  const auto new_text = [arena](const Json::Value& value) { return NewText(arena, AsText(value)); };
  ReadInto(given, "IPv4Address", address->IPv4Address, new_text);
  ReadInto(given, "IPv6Address", address->IPv6Address, new_text);
  // The type is taken as the client wrote it, without a range test.
  if (const auto* value = GivenMember(given, "Type")) address->Type = static_cast<tt__IPType>(AsInt(*value));
}

void ReadMulticast(soap* arena, const Json::Value& configuration, tt__MulticastConfiguration*& into) {
  const Json::Value& given = ObjectAt(configuration, "Multicast");
  if (!given.isObject()) return;
  into = Made(soap_new_tt__MulticastConfiguration(arena));
  ReadInto(given, "Port", into->Port, AsInt);
  ReadInto(given, "TTL", into->TTL, AsInt);
  ReadInto(given, "AutoStart", into->AutoStart, AsFlag);
  ReadAddress(arena, given, *into);
}

// --- The video encoder's own parts.

void ReadRateControl(soap* arena, const Json::Value& configuration, tt__VideoEncoderConfiguration& into) {
  const Json::Value& given = ObjectAt(configuration, "RateControl");
  if (!given.isObject()) return;
  into.RateControl = Made(soap_new_tt__VideoRateControl(arena));
  ReadInto(given, "FrameRateLimit", into.RateControl->FrameRateLimit, AsInt);
  ReadInto(given, "EncodingInterval", into.RateControl->EncodingInterval, AsInt);
  ReadInto(given, "BitrateLimit", into.RateControl->BitrateLimit, AsInt);
}

// The first profile the camera offers. A word the schema does not name (read as -1) would go out as a
// number that no camera takes, so it counts as no offer.
tt__H264Profile H264ProfileOf(const EncoderOptionsAnswer& options) {
  if (!options.has_options || !options.has_h264 || options.h264_profiles.empty()) {
    return tt__H264Profile::Baseline;
  }
  const int first = options.h264_profiles.front();
  if (first < static_cast<int>(tt__H264Profile::Baseline) ||
      first > static_cast<int>(tt__H264Profile::High)) {
    return tt__H264Profile::Baseline;
  }
  return static_cast<tt__H264Profile>(first);
}

// The codec part and its GOV length, which the client writes as "Gov" in the configuration itself. "Gov"
// is read without the presence rule: missing or null gives 0, and the text "null" is of the wrong kind.
void ReadCodec(soap* arena, const Json::Value& configuration, const EncoderOptionsAnswer& options,
               tt__VideoEncoderConfiguration& into) {
  switch (into.Encoding) {
    case tt__VideoEncoding::H264:
      into.H264 = Made(soap_new_tt__H264Configuration(arena));
      into.H264->H264Profile = H264ProfileOf(options);
      into.H264->GovLength = AsInt(Member(configuration, "Gov"));
      break;
    case tt__VideoEncoding::MPEG4:
      into.MPEG4 = Made(soap_new_tt__Mpeg4Configuration(arena));
      into.MPEG4->Mpeg4Profile = tt__Mpeg4Profile::SP;
      into.MPEG4->GovLength = AsInt(Member(configuration, "Gov"));
      break;
    default: break;
  }
}

// --- The imaging settings' sub-elements.

// The members of a sub-element, or null when it is not to be made: only an object with members makes one.
const Json::Value* SubElementMembers(const Json::Value& settings, const char* name) {
  const Json::Value& given = ObjectAt(settings, name);
  return NonEmptyObject(given) ? &given : nullptr;
}

// A sub-element of a mode word and optional reals.
template <class T, class E, std::size_t N>
void ReadModeAndReals(soap* arena, const Json::Value& given, T& into, const char* mode_name, E T::*mode,
                      const ModeRule<E>& rule, const RealMember<T> (&reals)[N]) {
  ReadMode(given, mode_name, rule, into.*mode);
  ReadReals(arena, given, into, reals);
}

void ReadExposure(soap* arena, const Json::Value& given, tt__Exposure20& into) {
  ReadMode(given, "Mode", kExposureMode, into.Mode);
  if (const auto* value = GivenMember(given, "Priority")) {
    into.Priority = Made(soap_new_tt__ExposurePriority(arena));
    *into.Priority = static_cast<tt__ExposurePriority>(AsInt(*value));  // as written, without a range test
  }
  ReadReals(arena, given, into, kExposureReals);
  if (const auto* window = SubElementMembers(given, "Window")) {
    into.Window = Made(soap_new_tt__Rectangle(arena));
    ReadReals(arena, *window, *into.Window, kWindowReals);
  }
}

void ReadImagingSubElements(soap* arena, const Json::Value& settings, tt__ImagingSettings20& into) {
  if (const auto* given = SubElementMembers(settings, "BacklightCompensation")) {
    into.BacklightCompensation = Made(soap_new_tt__BacklightCompensation20(arena));
    ReadModeAndReals(arena, *given, *into.BacklightCompensation, "Mode", &tt__BacklightCompensation20::Mode,
                     kBacklightMode, kBacklightReals);
  }
  if (const auto* given = SubElementMembers(settings, "Exposure")) {
    into.Exposure = Made(soap_new_tt__Exposure20(arena));
    ReadExposure(arena, *given, *into.Exposure);
  }
  if (const auto* given = SubElementMembers(settings, "Focus")) {
    into.Focus = Made(soap_new_tt__FocusConfiguration20(arena));
    ReadModeAndReals(arena, *given, *into.Focus, "AutoFocusMode", &tt__FocusConfiguration20::AutoFocusMode,
                     kFocusMode, kFocusReals);
  }
  if (const auto* given = SubElementMembers(settings, "WideDynamicRange")) {
    into.WideDynamicRange = Made(soap_new_tt__WideDynamicRange20(arena));
    ReadModeAndReals(arena, *given, *into.WideDynamicRange, "Mode", &tt__WideDynamicRange20::Mode,
                     kWideDynamicMode, kWideDynamicReals);
  }
  if (const auto* given = SubElementMembers(settings, "WhiteBalance")) {
    into.WhiteBalance = Made(soap_new_tt__WhiteBalance20(arena));
    ReadModeAndReals(arena, *given, *into.WhiteBalance, "Mode", &tt__WhiteBalance20::Mode, kWhiteBalanceMode,
                     kWhiteBalanceReals);
  }
}

void RequireArena(soap* arena) {
  if (arena == nullptr) throw std::bad_alloc();
}

}  // namespace

void FillVideoEncoderFromJson(soap* arena, const Json::Value& root,
                              _trt__SetVideoEncoderConfiguration& request,
                              const EncoderOptionsAnswer& options) {
  RequireArena(arena);
  auto& into = *(request.Configuration = Made(soap_new_tt__VideoEncoderConfiguration(arena)));
  const Json::Value& given = ObjectAt(ObjectAt(root, "VideoEncoder"), "Configuration");
  ReadConfigurationEntity(given, into);
  ReadInto(given, "Quality", into.Quality, AsReal);
  if (const auto* value = GivenMember(given, "Resolution")) {
    const auto [width, height] = SizeOf(AsText(*value));
    into.Resolution = Made(soap_new_tt__VideoResolution(arena));
    into.Resolution->Width = width;
    into.Resolution->Height = height;
  }
  ReadRateControl(arena, given, into);
  if (const auto* value = GivenMember(given, "Encoding")) {
    into.Encoding = EncodingOf(AsText(*value), kVideoEncodings);
    ReadCodec(arena, given, options, into);
  }
  ReadMulticast(arena, given, into.Multicast);
}

void FillAudioEncoderFromJson(soap* arena, const Json::Value& root,
                              _trt__SetAudioEncoderConfiguration& request) {
  RequireArena(arena);
  auto& into = *(request.Configuration = Made(soap_new_tt__AudioEncoderConfiguration(arena)));
  const Json::Value& given = ObjectAt(ObjectAt(root, "AudioEncoder"), "Configuration");
  ReadConfigurationEntity(given, into);
  ReadInto(given, "Bitrate", into.Bitrate, AsDecimalText);
  ReadInto(given, "SampleRate", into.SampleRate, AsDecimalText);
  if (const auto* value = GivenMember(given, "Encoding"))
    into.Encoding = EncodingOf(AsText(*value), kAudioEncodings);
  ReadMulticast(arena, given, into.Multicast);
}

void FillImagingSettingsFromJson(soap* arena, const Json::Value& root, _timg__SetImagingSettings& request) {
  RequireArena(arena);
  const Json::Value& image = ObjectAt(root, "Image");
  // Without the presence rule: the text "null" is sent as the token null.
  request.VideoSourceToken = AsText(Member(image, "VideoSourceToken"));
  auto& into = *(request.ImagingSettings = Made(soap_new_tt__ImagingSettings20(arena)));
  const Json::Value& settings = ObjectAt(image, "ImagingSettings");
  ReadReals(arena, settings, into, kImagingReals);
  if (const auto* value = GivenMember(settings, "IrCutFilter")) {
    into.IrCutFilter = Made(soap_new_tt__IrCutFilterMode(arena));
    *into.IrCutFilter = static_cast<tt__IrCutFilterMode>(AsInt(*value));  // as written, without a range test
  }
  ReadImagingSubElements(arena, settings, into);
}

void FillRelayOutputSettingsFromJson(soap* arena, const Json::Value& root,
                                     _tds__SetRelayOutputSettings& request) {
  RequireArena(arena);
  const Json::Value& given = ObjectAt(root, "SetRelayOutputSettings");
  request.RelayOutputToken = AsText(Member(given, "RelayOutputToken"));
  auto& into = *(request.Properties = Made(soap_new_tt__RelayOutputSettings(arena)));
  const Json::Value& properties = ObjectAt(given, "Properties");
  ReadMode(properties, "Mode", kRelayMode, into.Mode);
  ReadMode(properties, "IdleState", kRelayIdleState, into.IdleState);
  ReadInto(properties, "DelayTime", into.DelayTime, AsDuration);
}

void FillProfileFromJson(const Json::Value& root) {
  // The dialog only walks the names of the profile's members; an array's elements have numbers for names.
  const Json::Value& profile = Member(root, "Profile");
  if (profile.isArray() && !profile.empty()) throw ConversionError("profile members have no names");
}

}  // namespace quorix::ui::json
