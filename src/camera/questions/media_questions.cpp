#include "camera/questions/media_questions.h"

#include <utility>

#include "camera/camera_link.h"
#include "camera/questions/answer_values.h"
#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPlusBindingProxy.h"

namespace quorix::camera {
namespace {

std::optional<Resolution> ResolutionOf(const tt__VideoResolution* resolution) {
  if (resolution == nullptr) return std::nullopt;
  return Resolution{resolution->Width, resolution->Height};
}

std::optional<Resolution> ResolutionOf(const tt__VideoResolution2* resolution) {
  if (resolution == nullptr) return std::nullopt;
  return Resolution{resolution->Width, resolution->Height};
}

template <class List>
std::vector<Resolution> ResolutionsOf(const List& list) {
  std::vector<Resolution> resolutions;
  resolutions.reserve(list.size());
  for (const auto* resolution : list)
    if (const auto taken = ResolutionOf(resolution)) resolutions.push_back(*taken);
  return resolutions;
}

std::optional<MulticastModel> MulticastOf(const tt__MulticastConfiguration* multicast) {
  if (multicast == nullptr) return std::nullopt;
  MulticastModel model;
  model.port = multicast->Port;
  model.ttl = multicast->TTL;
  model.auto_start = multicast->AutoStart;
  if (const tt__IPAddress* address = multicast->Address) {
    model.ipv6 = address->Type == tt__IPType::IPv6;
    const std::string* text = model.ipv6 ? address->IPv6Address : address->IPv4Address;
    if (text != nullptr) model.address = *text;
  }
  return model;
}

VideoSourceConfigurationModel SourceOf(const tt__VideoSourceConfiguration& source) {
  return {.token = source.token, .name = source.Name, .source_token = source.SourceToken};
}

void TakePtz(MediaProfile& model, const tt__PTZConfiguration* ptz) {
  model.has_ptz = ptz != nullptr;
  if (ptz == nullptr) return;
  model.ptz_token = ptz->token;
  model.pan_tilt_velocity_space = ValueOf(ptz->DefaultContinuousPanTiltVelocitySpace);
  model.zoom_velocity_space = ValueOf(ptz->DefaultContinuousZoomVelocitySpace);
}

// --- Media.

std::string EncodingWord(soap* context, tt__VideoEncoding encoding) {
  const char* word = soap_tt__VideoEncoding2s(context, encoding);
  return word != nullptr ? word : "";
}

VideoEncoderModel EncoderOf(soap* context, const tt__VideoEncoderConfiguration& encoder) {
  VideoEncoderModel model;
  model.token = encoder.token;
  model.name = encoder.Name;
  model.use_count = encoder.UseCount;
  model.encoding = EncodingWord(context, encoder.Encoding);
  model.resolution = ResolutionOf(encoder.Resolution);
  model.quality = encoder.Quality;
  if (const tt__VideoRateControl* rate = encoder.RateControl) {
    model.rate_control =
        VideoEncoderModel::RateControl{.frame_rate_limit = static_cast<float>(rate->FrameRateLimit),
                                       .bitrate_limit = rate->BitrateLimit,
                                       .encoding_interval = rate->EncodingInterval,
                                       .constant_bit_rate = std::nullopt};
  }
  if (encoder.MPEG4 != nullptr) model.mpeg4_gov_length = encoder.MPEG4->GovLength;
  if (encoder.H264 != nullptr) model.h264_gov_length = encoder.H264->GovLength;
  if (encoder.Encoding == tt__VideoEncoding::MPEG4 && encoder.MPEG4 != nullptr) {
    model.gov_length = encoder.MPEG4->GovLength;
    if (const char* word = soap_tt__Mpeg4Profile2s(context, encoder.MPEG4->Mpeg4Profile))
      model.profile = word;
  } else if (encoder.Encoding == tt__VideoEncoding::H264 && encoder.H264 != nullptr) {
    model.gov_length = encoder.H264->GovLength;
    if (const char* word = soap_tt__H264Profile2s(context, encoder.H264->H264Profile)) model.profile = word;
  }
  model.multicast = MulticastOf(encoder.Multicast);
  model.session_timeout_ms = encoder.SessionTimeout;
  return model;
}

AudioEncoderModel AudioEncoderOf(soap* context, const tt__AudioEncoderConfiguration& encoder) {
  const char* word = soap_tt__AudioEncoding2s(context, encoder.Encoding);
  return {.token = encoder.token,
          .encoding = word != nullptr ? word : "",
          .bitrate = encoder.Bitrate,
          .sample_rate = encoder.SampleRate};
}

MediaProfile ProfileOf(soap* context, const tt__Profile& profile) {
  MediaProfile model;
  model.token = profile.token;
  model.name = profile.Name;
  if (profile.VideoSourceConfiguration != nullptr)
    model.video_source = SourceOf(*profile.VideoSourceConfiguration);
  if (profile.VideoEncoderConfiguration != nullptr)
    model.video_encoder = EncoderOf(context, *profile.VideoEncoderConfiguration);
  model.has_audio_source = profile.AudioSourceConfiguration != nullptr;
  model.has_audio_encoder = profile.AudioEncoderConfiguration != nullptr;
  if (profile.AudioEncoderConfiguration != nullptr)
    model.audio_sample_rate = profile.AudioEncoderConfiguration->SampleRate;
  model.has_extension = profile.Extension != nullptr;
  if (profile.Extension != nullptr && profile.Extension->AudioDecoderConfiguration != nullptr)
    model.audio_decoder_token = profile.Extension->AudioDecoderConfiguration->token;
  TakePtz(model, profile.PTZConfiguration);
  if (profile.AudioSourceConfiguration != nullptr)
    model.audio_source_token = profile.AudioSourceConfiguration->token;
  if (profile.AudioEncoderConfiguration != nullptr)
    model.audio_encoder = AudioEncoderOf(context, *profile.AudioEncoderConfiguration);
  if (profile.VideoAnalyticsConfiguration != nullptr)
    model.analytics_token = profile.VideoAnalyticsConfiguration->token;
  if (profile.MetadataConfiguration != nullptr) model.metadata_token = profile.MetadataConfiguration->token;
  return model;
}

template <class Options>
EncoderOptionBlock BlockOf(const char* encoding, const Options& options) {
  EncoderOptionBlock block;
  block.encoding = encoding;
  block.resolutions = ResolutionsOf(options.ResolutionsAvailable);
  block.frame_rate_range = RangeOf(options.FrameRateRange);
  block.encoding_interval_range = RangeOf(options.EncodingIntervalRange);
  return block;
}

EncoderOptionBlock JpegBlock(const tt__JpegOptions& options) { return BlockOf("JPEG", options); }

EncoderOptionBlock Mpeg4Block(soap* context, const tt__Mpeg4Options& options) {
  EncoderOptionBlock block = BlockOf("MPEG4", options);
  block.gov_length_range = RangeOf(options.GovLengthRange);
  for (const tt__Mpeg4Profile profile : options.Mpeg4ProfilesSupported)
    if (const char* word = soap_tt__Mpeg4Profile2s(context, profile))
      block.profiles_supported.emplace_back(word);
  return block;
}

EncoderOptionBlock H264Block(soap* context, const tt__H264Options& options) {
  EncoderOptionBlock block = BlockOf("H264", options);
  block.gov_length_range = RangeOf(options.GovLengthRange);
  for (const tt__H264Profile profile : options.H264ProfilesSupported)
    if (const char* word = soap_tt__H264Profile2s(context, profile))
      block.profiles_supported.emplace_back(word);
  return block;
}

EncoderOptions OptionsOf(soap* context, const tt__VideoEncoderConfigurationOptions& options) {
  EncoderOptions model;
  model.quality_range = RangeOf(options.QualityRange);
  if (options.JPEG != nullptr) model.blocks.push_back(JpegBlock(*options.JPEG));
  if (options.MPEG4 != nullptr) model.blocks.push_back(Mpeg4Block(context, *options.MPEG4));
  if (options.H264 != nullptr) model.blocks.push_back(H264Block(context, *options.H264));
  if (const tt__VideoEncoderOptionsExtension* extension = options.Extension) {
    if (extension->JPEG != nullptr) {
      model.extension_blocks.push_back(JpegBlock(*extension->JPEG));
      model.extension_blocks.back().bitrate_range = RangeOf(extension->JPEG->BitrateRange);
    }
    if (extension->MPEG4 != nullptr) {
      model.extension_blocks.push_back(Mpeg4Block(context, *extension->MPEG4));
      model.extension_blocks.back().bitrate_range = RangeOf(extension->MPEG4->BitrateRange);
    }
    if (extension->H264 != nullptr) {
      model.extension_blocks.push_back(H264Block(context, *extension->H264));
      model.extension_blocks.back().bitrate_range = RangeOf(extension->H264->BitrateRange);
    }
  }
  return model;
}

// --- Media2.

VideoEncoderModel EncoderOf(const tt__VideoEncoder2Configuration& encoder) {
  VideoEncoderModel model;
  model.token = encoder.token;
  model.name = encoder.Name;
  model.use_count = encoder.UseCount;
  model.encoding = encoder.Encoding;
  model.resolution = ResolutionOf(encoder.Resolution);
  model.quality = encoder.Quality;
  if (const tt__VideoRateControl2* rate = encoder.RateControl) {
    model.rate_control = VideoEncoderModel::RateControl{.frame_rate_limit = rate->FrameRateLimit,
                                                        .bitrate_limit = rate->BitrateLimit,
                                                        .encoding_interval = std::nullopt,
                                                        .constant_bit_rate = ValueOf(rate->ConstantBitRate)};
  }
  model.gov_length = ValueOf(encoder.GovLength);
  model.profile = ValueOf(encoder.Profile);
  model.multicast = MulticastOf(encoder.Multicast);
  return model;
}

AudioEncoderModel AudioEncoderOf(const tt__AudioEncoder2Configuration& encoder) {
  return {.token = encoder.token,
          .encoding = encoder.Encoding,
          .bitrate = encoder.Bitrate,
          .sample_rate = encoder.SampleRate};
}

MediaProfile ProfileOf(const tr2__MediaProfile& profile) {
  MediaProfile model;
  model.token = profile.token;
  model.name = profile.Name;
  const tr2__ConfigurationSet* set = profile.Configurations;
  model.has_configurations = set != nullptr;
  if (set == nullptr) return model;
  if (set->VideoSource != nullptr) model.video_source = SourceOf(*set->VideoSource);
  if (set->VideoEncoder != nullptr) model.video_encoder = EncoderOf(*set->VideoEncoder);
  model.has_audio_source = set->AudioSource != nullptr;
  model.has_audio_encoder = set->AudioEncoder != nullptr;
  if (set->AudioEncoder != nullptr) model.audio_sample_rate = set->AudioEncoder->SampleRate;
  if (set->AudioDecoder != nullptr) model.audio_decoder_token = set->AudioDecoder->token;
  TakePtz(model, set->PTZ);
  if (set->AudioSource != nullptr) model.audio_source_token = set->AudioSource->token;
  if (set->AudioEncoder != nullptr) model.audio_encoder = AudioEncoderOf(*set->AudioEncoder);
  if (set->Analytics != nullptr) model.analytics_token = set->Analytics->token;
  if (set->Metadata != nullptr) model.metadata_token = set->Metadata->token;
  return model;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

EncoderOptionBlock BlockOf(const tt__VideoEncoder2ConfigurationOptions& options) {
  EncoderOptionBlock block;
  block.encoding = options.Encoding;
  block.resolutions = ResolutionsOf(options.ResolutionsAvailable);
  block.quality_range = RangeOf(options.QualityRange);
  block.bitrate_range = RangeOf(options.BitrateRange);
  block.frame_rates_supported = ValueOf(options.FrameRatesSupported);
  block.gov_length_list = ValueOf(options.GovLengthRange);
  if (options.ProfilesSupported != nullptr) block.profiles_supported = WordsOf(*options.ProfilesSupported);
  block.constant_bit_rate_supported = ValueOf(options.ConstantBitRateSupported);
  return block;
}

// The profiles of an answer, each converted, an empty entry left out or kept in its place.
template <class Profile, class Convert>
void TakeProfiles(const std::vector<Profile*>& list, EmptyProfiles empty, Convert convert,
                  std::vector<MediaProfile>& profiles) {
  profiles.reserve(list.size());
  for (const Profile* profile : list) {
    if (profile != nullptr) {
      profiles.push_back(convert(*profile));
    } else if (empty == EmptyProfiles::kKeep) {
      profiles.push_back(MediaProfile{.present = false, .has_configurations = false});
    }
  }
}

// The form of one list question in one service: its operation, the answer's list and the conversion of an
// entry.
template <class Proxy, class Request, class Response, class Entry, class Convert>
struct ListForm {
  int (Proxy::*operation)(const char*, const char*, Request*, Response&);
  std::vector<Entry*> Response::*entries;
  Convert convert;
};

template <class Proxy, class Request, class Response, class Entry, class Convert>
ListForm(int (Proxy::*)(const char*, const char*, Request*, Response&), std::vector<Entry*> Response::*,
         Convert) -> ListForm<Proxy, Request, Response, Entry, Convert>;

// A list question that both services answer alike, asked of the one that is named.
template <class Media2Form, class MediaForm, class Value>
onvif::SoapOutcome AskEitherList(camera::CameraLink& link, MediaService service, const AskOptions& options,
                                 const Media2Form& media2, const MediaForm& media,
                                 std::vector<Value>& values) {
  if (service == MediaService::kMedia2)
    return AskList(link, link.Addresses().media2, options, media2.operation, media2.entries, media2.convert,
                   values);
  return AskList(link, link.Addresses().media, options, media.operation, media.entries, media.convert,
                 values);
}

}  // namespace

const EncoderOptionBlock* EncoderOptions::LastBlockOf(const std::string& encoding) const {
  const EncoderOptionBlock* found = nullptr;
  for (const EncoderOptionBlock& block : blocks)
    if (block.encoding == encoding) found = &block;
  return found;
}

const EncoderOptionBlock* EncoderOptions::ExtensionBlockOf(const std::string& encoding) const {
  for (const EncoderOptionBlock& block : extension_blocks)
    if (block.encoding == encoding) return &block;
  return nullptr;
}

ProfilesAnswer AskProfiles(camera::CameraLink& link, MediaService service, const AskOptions& options,
                           EmptyProfiles empty) {
  ProfilesAnswer answer;
  if (service == MediaService::kMedia2) {
    _tr2__GetProfiles request;
    request.Type.emplace_back("All");
    answer.outcome =
        AskOne(link, link.Addresses().media2, options, &Media2BindingProxy::GetProfiles, request,
               [&](soap*, const _tr2__GetProfilesResponse& response) {
                 TakeProfiles(
                     response.Profiles, empty,
                     [](const tr2__MediaProfile& profile) { return ProfileOf(profile); }, answer.profiles);
               });
    return answer;
  }
  answer.outcome = AskOne(link, link.Addresses().media, options, &MediaBindingProxy::GetProfiles,
                          _trt__GetProfiles{}, [&](soap* context, const _trt__GetProfilesResponse& response) {
                            TakeProfiles(
                                response.Profiles, empty,
                                [context](const tt__Profile& profile) { return ProfileOf(context, profile); },
                                answer.profiles);
                          });
  return answer;
}

EncoderOptionsAnswer AskEncoderOptions(camera::CameraLink& link, MediaService service,
                                       const std::optional<std::string>& configuration_token,
                                       const std::optional<std::string>& profile_token,
                                       const AskOptions& options) {
  EncoderOptionsAnswer answer;
  std::string configuration = configuration_token.value_or("");
  std::string profile = profile_token.value_or("");
  if (service == MediaService::kMedia2) {
    tr2__GetConfiguration request;
    if (configuration_token) request.ConfigurationToken = &configuration;
    if (profile_token) request.ProfileToken = &profile;
    answer.outcome = AskList(
        link, link.Addresses().media2, options, &Media2BindingProxy::GetVideoEncoderConfigurationOptions,
        request, &_tr2__GetVideoEncoderConfigurationOptionsResponse::Options,
        [](soap*, const tt__VideoEncoder2ConfigurationOptions& block) { return BlockOf(block); },
        answer.options.blocks);
    return answer;
  }
  _trt__GetVideoEncoderConfigurationOptions request;
  if (configuration_token) request.ConfigurationToken = &configuration;
  if (profile_token) request.ProfileToken = &profile;
  answer.outcome =
      AskOne(link, link.Addresses().media, options, &MediaBindingProxy::GetVideoEncoderConfigurationOptions,
             request, [&](soap* context, const _trt__GetVideoEncoderConfigurationOptionsResponse& response) {
               if (response.Options != nullptr) answer.options = OptionsOf(context, *response.Options);
             });
  return answer;
}

VideoSourceConfigurationsAnswer AskVideoSourceConfigurations(camera::CameraLink& link, MediaService service,
                                                             const AskOptions& options) {
  VideoSourceConfigurationsAnswer answer;
  const auto take = [](soap*, const tt__VideoSourceConfiguration& configuration) {
    return SourceOf(configuration);
  };
  answer.outcome = AskEitherList(link, service, options,
                                 ListForm{&Media2BindingProxy::GetVideoSourceConfigurations,
                                          &_tr2__GetVideoSourceConfigurationsResponse::Configurations, take},
                                 ListForm{&MediaBindingProxy::GetVideoSourceConfigurations,
                                          &_trt__GetVideoSourceConfigurationsResponse::Configurations, take},
                                 answer.configurations);
  return answer;
}

VideoEncoderConfigurationsAnswer AskVideoEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options) {
  VideoEncoderConfigurationsAnswer answer;
  answer.outcome =
      AskEitherList(link, service, options,
                    ListForm{&Media2BindingProxy::GetVideoEncoderConfigurations,
                             &_tr2__GetVideoEncoderConfigurationsResponse::Configurations,
                             [](soap*, const tt__VideoEncoder2Configuration& configuration) {
                               return EncoderOf(configuration);
                             }},
                    ListForm{&MediaBindingProxy::GetVideoEncoderConfigurations,
                             &_trt__GetVideoEncoderConfigurationsResponse::Configurations,
                             [](soap* context, const tt__VideoEncoderConfiguration& configuration) {
                               return EncoderOf(context, configuration);
                             }},
                    answer.configurations);
  return answer;
}

AudioEncoderConfigurationsAnswer AskAudioEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options) {
  AudioEncoderConfigurationsAnswer answer;
  answer.outcome =
      AskEitherList(link, service, options,
                    ListForm{&Media2BindingProxy::GetAudioEncoderConfigurations,
                             &_tr2__GetAudioEncoderConfigurationsResponse::Configurations,
                             [](soap*, const tt__AudioEncoder2Configuration& configuration) {
                               return AudioEncoderOf(configuration);
                             }},
                    ListForm{&MediaBindingProxy::GetAudioEncoderConfigurations,
                             &_trt__GetAudioEncoderConfigurationsResponse::Configurations,
                             [](soap* context, const tt__AudioEncoderConfiguration& configuration) {
                               return AudioEncoderOf(context, configuration);
                             }},
                    answer.configurations);
  return answer;
}

VideoSourcesAnswer AskVideoSources(camera::CameraLink& link, const AskOptions& options) {
  VideoSourcesAnswer answer;
  answer.outcome = AskList(
      link, link.Addresses().media, options, &MediaBindingProxy::GetVideoSources, _trt__GetVideoSources{},
      &_trt__GetVideoSourcesResponse::VideoSources,
      [](soap*, const tt__VideoSource& source) {
        return VideoSourceModel{.token = source.token,
                                .frame_rate = source.Framerate,
                                .resolution = ResolutionOf(source.Resolution)};
      },
      answer.sources);
  return answer;
}

PlusEncoderAnswer AskPlusEncoder(camera::CameraLink& link, const std::string& configuration_token,
                                 const AskOptions& options) {
  PlusEncoderAnswer answer;
  _tpl__GetVideoEncoderConfiguration request;
  request.ConfigurationToken = configuration_token;
  answer.outcome =
      AskOne(link, link.Addresses().media, options, &PlusBindingProxy::GetVideoEncoderConfiguration, request,
             [&](soap* context, const _tpl__GetVideoEncoderConfigurationResponse& response) {
               if (response.Configuration == nullptr) return;
               answer.has_configuration = true;
               if (const tplt__VideoEncoding* encoding = response.Configuration->Encoding) {
                 const char* word = soap_tplt__VideoEncoding2s(context, *encoding);
                 answer.encoding = word != nullptr ? word : "";
               }
               answer.bitrate_type = ValueOf(response.Configuration->Bitratetype);
             });
  return answer;
}

SnapshotUriAnswer AskSnapshotUri(camera::CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options) {
  SnapshotUriAnswer answer;
  _trt__GetSnapshotUri request;
  request.ProfileToken = profile_token;
  answer.outcome = AskOne(link, link.Addresses().media, options, &MediaBindingProxy::GetSnapshotUri, request,
                          [&](soap*, const _trt__GetSnapshotUriResponse& response) {
                            if (response.MediaUri != nullptr) answer.uri = response.MediaUri->Uri;
                          });
  return answer;
}

AudioDecoderOptionsAnswer AskAudioDecoderOptions(camera::CameraLink& link, const std::string& profile_token,
                                                 const std::string& decoder_token,
                                                 const AskOptions& options) {
  AudioDecoderOptionsAnswer answer;
  std::string configuration = decoder_token;
  std::string profile = profile_token;
  _trt__GetAudioDecoderConfigurationOptions request;
  request.ConfigurationToken = &configuration;
  request.ProfileToken = &profile;
  answer.outcome =
      AskOne(link, link.Addresses().media, options, &MediaBindingProxy::GetAudioDecoderConfigurationOptions,
             request, [&](soap*, const _trt__GetAudioDecoderConfigurationOptionsResponse& response) {
               const tt__G711DecOptions* g711 =
                   response.Options != nullptr ? response.Options->G711DecOptions : nullptr;
               if (g711 == nullptr) return;
               if (g711->Bitrate != nullptr) answer.g711_bitrates = g711->Bitrate->Items;
               if (g711->SampleRateRange != nullptr) answer.g711_sample_rates = g711->SampleRateRange->Items;
             });
  return answer;
}

onvif::SoapOutcome AskMediaProfileOfToken(camera::CameraLink& link, const std::string& profile_token,
                                          const AskOptions& options) {
  _trt__GetProfile request;
  request.ProfileToken = profile_token;
  return SendCommand(link, link.Addresses().media, options, &MediaBindingProxy::GetProfile, request);
}

}  // namespace quorix::camera
