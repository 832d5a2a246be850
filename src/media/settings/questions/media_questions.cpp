#include "media/settings/questions/media_questions.h"

#include <utility>

#include "camera/camera_link.h"
#include "media/settings/questions/configuration_list.h"
#include "media/settings/questions/question_exchange.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPlusBindingProxy.h"

namespace quorix::media::settings {
namespace {

template <class T>
std::optional<T> ValueOf(const T* value) {
  return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}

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

std::optional<IntRange> RangeOf(const tt__IntRange* range) {
  if (range == nullptr) return std::nullopt;
  return IntRange{range->Min, range->Max};
}

std::optional<FloatRange> RangeOf(const tt__FloatRange* range) {
  if (range == nullptr) return std::nullopt;
  return FloatRange{range->Min, range->Max};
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
  if (profile.Extension != nullptr && profile.Extension->AudioDecoderConfiguration != nullptr)
    model.audio_decoder_token = profile.Extension->AudioDecoderConfiguration->token;
  model.has_ptz = profile.PTZConfiguration != nullptr;
  if (profile.AudioSourceConfiguration != nullptr)
    model.audio_source_token = profile.AudioSourceConfiguration->token;
  if (profile.AudioEncoderConfiguration != nullptr)
    model.audio_encoder = AudioEncoderOf(context, *profile.AudioEncoderConfiguration);
  if (profile.VideoAnalyticsConfiguration != nullptr)
    model.analytics_token = profile.VideoAnalyticsConfiguration->token;
  if (profile.PTZConfiguration != nullptr) model.ptz_token = profile.PTZConfiguration->token;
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
  model.has_ptz = set->PTZ != nullptr;
  if (set->AudioSource != nullptr) model.audio_source_token = set->AudioSource->token;
  if (set->AudioEncoder != nullptr) model.audio_encoder = AudioEncoderOf(*set->AudioEncoder);
  if (set->Analytics != nullptr) model.analytics_token = set->Analytics->token;
  if (set->PTZ != nullptr) model.ptz_token = set->PTZ->token;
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

// --- Imaging.

template <class Enum>
int IndexOf(Enum value) {
  return static_cast<int>(value);
}

ImagingSettingsModel SettingsOf(const tt__ImagingSettings20& settings) {
  ImagingSettingsModel model;
  if (const auto* backlight = settings.BacklightCompensation)
    model.backlight_compensation =
        ImagingSettingsModel::Leveled{IndexOf(backlight->Mode), ValueOf(backlight->Level)};
  model.brightness = ValueOf(settings.Brightness);
  model.color_saturation = ValueOf(settings.ColorSaturation);
  model.contrast = ValueOf(settings.Contrast);
  if (const tt__Exposure20* exposure = settings.Exposure) {
    ImagingSettingsModel::Exposure taken;
    taken.mode = IndexOf(exposure->Mode);
    if (exposure->Priority != nullptr) taken.priority = IndexOf(*exposure->Priority);
    if (const tt__Rectangle* window = exposure->Window) {
      taken.window = ImagingSettingsModel::Window{.bottom = ValueOf(window->bottom),
                                                  .top = ValueOf(window->top),
                                                  .right = ValueOf(window->right),
                                                  .left = ValueOf(window->left)};
    }
    taken.min_exposure_time = ValueOf(exposure->MinExposureTime);
    taken.max_exposure_time = ValueOf(exposure->MaxExposureTime);
    taken.min_gain = ValueOf(exposure->MinGain);
    taken.max_gain = ValueOf(exposure->MaxGain);
    taken.min_iris = ValueOf(exposure->MinIris);
    taken.max_iris = ValueOf(exposure->MaxIris);
    taken.exposure_time = ValueOf(exposure->ExposureTime);
    taken.gain = ValueOf(exposure->Gain);
    taken.iris = ValueOf(exposure->Iris);
    model.exposure = taken;
  }
  if (settings.IrCutFilter != nullptr) model.ir_cut_filter = IndexOf(*settings.IrCutFilter);
  model.sharpness = ValueOf(settings.Sharpness);
  if (const auto* wdr = settings.WideDynamicRange)
    model.wide_dynamic_range = ImagingSettingsModel::Leveled{IndexOf(wdr->Mode), ValueOf(wdr->Level)};
  if (const auto* balance = settings.WhiteBalance) {
    model.white_balance = ImagingSettingsModel::WhiteBalance{IndexOf(balance->Mode), ValueOf(balance->CrGain),
                                                             ValueOf(balance->CbGain)};
  }
  return model;
}

ImagingOptionsModel OptionsOf(const tt__ImagingOptions20& options) {
  ImagingOptionsModel model;
  if (options.BacklightCompensation != nullptr)
    model.backlight_compensation =
        ImagingOptionsModel::Leveled{RangeOf(options.BacklightCompensation->Level)};
  model.brightness = RangeOf(options.Brightness);
  model.color_saturation = RangeOf(options.ColorSaturation);
  model.contrast = RangeOf(options.Contrast);
  model.has_exposure = options.Exposure != nullptr;
  for (const tt__IrCutFilterMode mode : options.IrCutFilterModes)
    model.ir_cut_filter_modes.push_back(IndexOf(mode));
  model.sharpness = RangeOf(options.Sharpness);
  if (options.WideDynamicRange != nullptr)
    model.wide_dynamic_range = ImagingOptionsModel::Leveled{RangeOf(options.WideDynamicRange->Level)};
  if (const auto* balance = options.WhiteBalance)
    model.white_balance =
        ImagingOptionsModel::WhiteBalance{RangeOf(balance->YrGain), RangeOf(balance->YbGain)};
  return model;
}

CapabilitiesModel CapabilitiesOf(const tt__Capabilities& capabilities) {
  CapabilitiesModel model;
  if (capabilities.Media != nullptr) model.media_address = capabilities.Media->XAddr;
  if (capabilities.Imaging != nullptr) model.imaging_address = capabilities.Imaging->XAddr;
  if (capabilities.PTZ != nullptr) model.ptz_address = capabilities.PTZ->XAddr;
  if (capabilities.Device != nullptr && capabilities.Device->IO != nullptr) {
    model.has_io = true;
    model.input_connectors = ValueOf(capabilities.Device->IO->InputConnectors);
    model.relay_outputs = ValueOf(capabilities.Device->IO->RelayOutputs);
  }
  if (capabilities.Extension != nullptr && capabilities.Extension->DeviceIO != nullptr) {
    const tt__DeviceIOCapabilities& device_io = *capabilities.Extension->DeviceIO;
    model.device_io = CapabilitiesModel::DeviceIo{.video_sources = device_io.VideoSources,
                                                  .audio_sources = device_io.AudioSources};
  }
  return model;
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

ProfilesAnswer AskProfiles(camera::CameraLink& link, MediaService service, const AskOptions& options) {
  ProfilesAnswer answer;
  if (service == MediaService::kMedia2) {
    _tr2__GetProfiles request;
    request.Type.emplace_back("All");
    answer.outcome = AskList(
        link, link.Addresses().media2, options, &Media2BindingProxy::GetProfiles, request,
        &_tr2__GetProfilesResponse::Profiles,
        [](soap*, const tr2__MediaProfile& profile) { return ProfileOf(profile); }, answer.profiles);
    return answer;
  }
  answer.outcome = AskList(
      link, link.Addresses().media, options, &MediaBindingProxy::GetProfiles, _trt__GetProfiles{},
      &_trt__GetProfilesResponse::Profiles,
      [](soap* context, const tt__Profile& profile) { return ProfileOf(context, profile); }, answer.profiles);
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
  answer.outcome =
      service == MediaService::kMedia2
          ? AskList(link, link.Addresses().media2, options, &Media2BindingProxy::GetVideoSourceConfigurations,
                    &_tr2__GetVideoSourceConfigurationsResponse::Configurations, take, answer.configurations)
          : AskList(link, link.Addresses().media, options, &MediaBindingProxy::GetVideoSourceConfigurations,
                    &_trt__GetVideoSourceConfigurationsResponse::Configurations, take, answer.configurations);
  return answer;
}

VideoEncoderConfigurationsAnswer AskVideoEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options) {
  VideoEncoderConfigurationsAnswer answer;
  if (service == MediaService::kMedia2) {
    answer.outcome = AskList(
        link, link.Addresses().media2, options, &Media2BindingProxy::GetVideoEncoderConfigurations,
        &_tr2__GetVideoEncoderConfigurationsResponse::Configurations,
        [](soap*, const tt__VideoEncoder2Configuration& configuration) { return EncoderOf(configuration); },
        answer.configurations);
  } else {
    answer.outcome = AskList(
        link, link.Addresses().media, options, &MediaBindingProxy::GetVideoEncoderConfigurations,
        &_trt__GetVideoEncoderConfigurationsResponse::Configurations,
        [](soap* context, const tt__VideoEncoderConfiguration& configuration) {
          return EncoderOf(context, configuration);
        },
        answer.configurations);
  }
  return answer;
}

AudioEncoderConfigurationsAnswer AskAudioEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options) {
  AudioEncoderConfigurationsAnswer answer;
  if (service == MediaService::kMedia2) {
    answer.outcome = AskList(
        link, link.Addresses().media2, options, &Media2BindingProxy::GetAudioEncoderConfigurations,
        &_tr2__GetAudioEncoderConfigurationsResponse::Configurations,
        [](soap*, const tt__AudioEncoder2Configuration& configuration) {
          return AudioEncoderOf(configuration);
        },
        answer.configurations);
  } else {
    answer.outcome = AskList(
        link, link.Addresses().media, options, &MediaBindingProxy::GetAudioEncoderConfigurations,
        &_trt__GetAudioEncoderConfigurationsResponse::Configurations,
        [](soap* context, const tt__AudioEncoderConfiguration& configuration) {
          return AudioEncoderOf(context, configuration);
        },
        answer.configurations);
  }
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

ImagingSettingsAnswer AskImagingSettings(camera::CameraLink& link, const std::string& video_source_token,
                                         const AskOptions& options) {
  ImagingSettingsAnswer answer;
  _timg__GetImagingSettings request;
  request.VideoSourceToken = video_source_token;
  answer.outcome = AskOne(link, link.Addresses().imaging, options, &ImagingBindingProxy::GetImagingSettings,
                          request, [&](soap*, const _timg__GetImagingSettingsResponse& response) {
                            if (response.ImagingSettings != nullptr)
                              answer.settings = SettingsOf(*response.ImagingSettings);
                          });
  return answer;
}

ImagingOptionsAnswer AskImagingOptions(camera::CameraLink& link, const std::string& video_source_token,
                                       const AskOptions& options) {
  ImagingOptionsAnswer answer;
  _timg__GetOptions request;
  request.VideoSourceToken = video_source_token;
  answer.outcome = AskOne(link, link.Addresses().imaging, options, &ImagingBindingProxy::GetOptions, request,
                          [&](soap*, const _timg__GetOptionsResponse& response) {
                            if (response.ImagingOptions != nullptr)
                              answer.options = OptionsOf(*response.ImagingOptions);
                          });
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

ServicesAnswer AskServices(camera::CameraLink& link, const AskOptions& options, bool include_capability) {
  ServicesAnswer answer;
  _tds__GetServices request;
  request.IncludeCapability = include_capability;
  answer.outcome = AskList(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetServices, request,
      &_tds__GetServicesResponse::Service,
      [](soap*, const tds__Service& service) {
        return ServiceModel{.name_space = service.Namespace, .address = service.XAddr};
      },
      answer.services);
  return answer;
}

CapabilitiesAnswer AskCapabilities(camera::CameraLink& link, const AskOptions& options, bool name_all) {
  CapabilitiesAnswer answer;
  _tds__GetCapabilities request;
  if (name_all) request.Category.push_back(tt__CapabilityCategory::All);
  answer.outcome = AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetCapabilities,
                          request, [&](soap*, const _tds__GetCapabilitiesResponse& response) {
                            if (response.Capabilities != nullptr)
                              answer.capabilities = CapabilitiesOf(*response.Capabilities);
                          });
  return answer;
}

bool IsMedia2Service(const ServiceModel& service) { return service.name_space == kMedia2Namespace; }

}  // namespace quorix::media::settings
