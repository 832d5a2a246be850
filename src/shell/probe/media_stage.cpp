// The media stage: the camera's profiles through Media2 when it offers it and through Media otherwise, the
// video source and audio decoder tokens, whether it has audio and takes two-way audio, and the profile
// whose stream the connection will use.
#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "shell/probe/probe_stages.h"
#include "shell/probe/probe_text.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::probe {
namespace {

constexpr std::size_t kProfileNameLimit = 254;

unsigned ObjectId(const ProbeContext& probe) { return static_cast<unsigned>(probe.env.object_id); }

void TakePtz(ProfileFacts& facts, const tt__PTZConfiguration* ptz) {
  if (ptz == nullptr) return;
  facts.has_ptz = true;
  facts.ptz_configuration_token = ptz->token;
  if (ptz->DefaultContinuousPanTiltVelocitySpace != nullptr) {
    facts.has_pan_tilt_velocity_space = true;
    facts.pan_tilt_velocity_space = *ptz->DefaultContinuousPanTiltVelocitySpace;
  }
  if (ptz->DefaultContinuousZoomVelocitySpace != nullptr) {
    facts.has_zoom_velocity_space = true;
    facts.zoom_velocity_space = *ptz->DefaultContinuousZoomVelocitySpace;
  }
}

void TakeVideoSource(ProfileFacts& facts, const tt__VideoSourceConfiguration* source) {
  if (source == nullptr) return;
  facts.has_video_source = true;
  facts.video_source_token = source->SourceToken;
  facts.video_source_configuration_token = source->token;
}

ProfileFacts FactsOf(const tr2__MediaProfile* profile) {
  ProfileFacts facts;
  if (profile == nullptr) {
    facts.present = false;
    return facts;
  }
  facts.token = profile->token;
  facts.name = profile->Name;
  const tr2__ConfigurationSet* set = profile->Configurations;
  if (set == nullptr) return facts;
  facts.has_configurations = true;
  TakeVideoSource(facts, set->VideoSource);
  facts.has_video_encoder = set->VideoEncoder != nullptr;
  facts.has_audio_source = set->AudioSource != nullptr;
  if (set->AudioEncoder != nullptr) {
    facts.has_audio_encoder = true;
    facts.audio_encoder_sample_rate = set->AudioEncoder->SampleRate;
  }
  if (set->AudioDecoder != nullptr) {
    facts.has_audio_decoder = true;
    facts.audio_decoder_token = set->AudioDecoder->token;
  }
  facts.has_metadata = set->Metadata != nullptr;
  TakePtz(facts, set->PTZ);
  return facts;
}

ProfileFacts FactsOf(const tt__Profile* profile) {
  ProfileFacts facts;
  if (profile == nullptr) {
    facts.present = false;
    return facts;
  }
  facts.token = profile->token;
  facts.name = profile->Name;
  facts.has_configurations = true;
  TakeVideoSource(facts, profile->VideoSourceConfiguration);
  if (const tt__VideoEncoderConfiguration* encoder = profile->VideoEncoderConfiguration) {
    facts.has_video_encoder = true;
    facts.video_encoding = static_cast<int32_t>(encoder->Encoding);
    if (encoder->Resolution != nullptr) {
      facts.has_resolution = true;
      facts.width = encoder->Resolution->Width;
      facts.height = encoder->Resolution->Height;
    }
  }
  facts.has_audio_source = profile->AudioSourceConfiguration != nullptr;
  if (profile->AudioEncoderConfiguration != nullptr) {
    facts.has_audio_encoder = true;
    facts.audio_encoder_sample_rate = profile->AudioEncoderConfiguration->SampleRate;
  }
  if (profile->Extension != nullptr) {
    facts.has_extension = true;
    if (const tt__AudioDecoderConfiguration* decoder = profile->Extension->AudioDecoderConfiguration) {
      facts.has_audio_decoder = true;
      facts.audio_decoder_token = decoder->token;
    }
  }
  facts.has_metadata = profile->MetadataConfiguration != nullptr;
  TakePtz(facts, profile->PTZConfiguration);
  return facts;
}

template <class Profile>
std::vector<ProfileFacts> FactsOf(const std::vector<Profile*>& profiles) {
  std::vector<ProfileFacts> facts;
  facts.reserve(profiles.size());
  for (const Profile* profile : profiles) facts.push_back(FactsOf(profile));
  return facts;
}

const ProfileFacts* First(const CameraFacts& facts) {
  return facts.profiles.empty() || !facts.profiles.front().present ? nullptr : &facts.profiles.front();
}

void FillProfileFlagTable(ProbeContext& probe) {
  if (!probe.facts.profile_flags) return;
  ProfileFlagTable& table = *probe.facts.profile_flags;
  table.Header().count = 0;
  std::fill(table.Entries().begin(), table.Entries().end(), ProfileFlagEntry{});
  const camera::BrandRules rules = probe.Rules();
  for (const ProfileFacts& profile : probe.facts.profiles) {
    if (!profile.has_video_source || !profile.has_video_encoder) continue;
    const int number = ParseProfileNumber(rules, profile.token);
    if (number < 0 || number >= ProfileFlagTable::kEntries) continue;
    ProfileFlagEntry& entry = table.Entries()[static_cast<std::size_t>(number)];
    entry.number = number;
    entry.present = 1;
    entry.ptz = profile.has_ptz ? 1 : 0;
    entry.audio = profile.has_audio_encoder && profile.audio_encoder_sample_rate != 0 ? 1 : 0;
  }
}

// The per-index token of a recorder's channel, when the camera named one.
const std::string* ChannelSourceToken(const ProbeContext& probe) {
  const int channel = probe.record.CamNum;
  if (channel < 1 || channel >= CameraFacts::kVideoSourceTokens) return nullptr;
  const std::string& token = probe.facts.video_source_tokens[static_cast<std::size_t>(channel)];
  return token.empty() ? nullptr : &token;
}

void Media2TokensAndAudio(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const ProfileFacts* first = First(facts);
  const char* host = probe.Host().c_str();
  if (facts.video_source_count <= 1) {
    if (first == nullptr || !first->has_configurations) {
      Log("<AUDIO_CHECK> GPR2->Profiles[0]->Configurations is Null IP(%s) \n", host);
      return;
    }
    if (first->has_video_source) facts.video_source_token = first->video_source_token;
    if (first->has_audio_decoder) facts.audio_decoder_token = first->audio_decoder_token;
    if (first->has_video_source && first->has_audio_encoder) {
      facts.audio = true;
      return;
    }
    if (first->has_video_source) {
      Log("<AUDIO_CHECK> IP(%s) VideoSource(%s) \n", host, first->video_source_token.c_str());
    } else {
      Log("<AUDIO_CHECK> IP(%s) VideoSource is NULL \n", host);
    }
    if (first->has_audio_encoder) {
      Log("<AUDIO_CHECK> IP(%s) had AudioEncoder \n", host);
    } else {
      Log("<AUDIO_CHECK> IP(%s) AudioEncoder is NULL \n", host);
    }
    return;
  }
  if (const std::string* channel = ChannelSourceToken(probe)) {
    facts.video_source_token = *channel;
  } else if (first != nullptr && first->has_video_source) {
    facts.video_source_token = first->video_source_token;
  }
  if (first == nullptr) return;
  if (first->has_audio_decoder) facts.audio_decoder_token = first->audio_decoder_token;
  if (first->has_video_source && first->has_audio_encoder) facts.audio = true;
}

// The one model whose first profile can lack a metadata configuration gets one.
void AddMissingMetadata(ProbeContext& probe) {
  const ProfileFacts* first = First(probe.facts);
  if (first == nullptr || !first->has_configurations || first->has_metadata) return;
  if (!probe.Rules().Is(camera::ModelRule::kDinion4000)) return;
  const std::string& endpoint = probe.Addresses().media;
  MediaBindingProxy media;
  onvif::PrepareSoapContext(media.soap);
  const onvif::AnswerScope answer(media.soap);
  _trt__AddMetadataConfiguration request;
  request.ProfileToken = first->token;
  request.ConfigurationToken = first->video_source_configuration_token;
  _trt__AddMetadataConfigurationResponse response;
  SendSigned(probe, media.soap, endpoint,
             [&] { return media.AddMetadataConfiguration(endpoint.c_str(), nullptr, &request, response); });
}

enum class MediaRead { kAfterMedia2, kOwn };

std::optional<int> ReadMediaProfiles(ProbeContext& probe, MediaRead read) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().media;
  MediaBindingProxy media;
  onvif::PrepareSoapContext(media.soap);
  const onvif::AnswerScope answer(media.soap);
  _trt__GetProfiles request;
  _trt__GetProfilesResponse response;
  const auto outcome = SendSigned(probe, media.soap, endpoint, [&] {
    return media.GetProfiles(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome) return kProbeFailed;
  if (!outcome->Ok()) {
    if (read == MediaRead::kAfterMedia2) {
      Log("<ONVIF> GetProfiles FAil\n");
    } else {
      Log("<ONVIF> GetProfiles Fail IP = %s\n", endpoint.c_str());
    }
    return kProbeFailed;
  }
  if (read == MediaRead::kOwn) Log("<ONVIF> GetProfiles OK IP = %s\n", endpoint.c_str());
  facts.profiles = FactsOf(response.Profiles);
  facts.profiles_from_media2 = false;

  const ProfileFacts* first = First(facts);
  if (!facts.profiles.empty()) {
    if (first == nullptr) {
      if (read == MediaRead::kOwn)
        Log("<AUDIO_CHECK> Media1  GPR->Profiles[0] is NULL IP = %s\n", endpoint.c_str());
    } else {
      if (first->has_video_source) facts.video_source_token = first->video_source_token;
      if (first->has_audio_decoder) facts.audio_decoder_token = first->audio_decoder_token;
      if (read == MediaRead::kAfterMedia2) {
        if (first->has_audio_source && first->has_audio_encoder) facts.audio = true;
      } else if (first->has_audio_source) {
        // Media cameras count an audio source as audio, whether or not an encoder is set up.
        facts.audio = true;
        Log("<AUDIO_CHECK> Media1 have audio IP = %s\n", endpoint.c_str());
      } else {
        Log("<AUDIO_CHECK> Media1 GPR->Profiles[0]->AudioSourceConfiguration is null IP = %s\n",
            endpoint.c_str());
      }
    }
  }
  if (read == MediaRead::kOwn) Log("<ONVIF> Af check AudioCodec OK IP = %s\n", endpoint.c_str());
  return std::nullopt;
}

std::optional<int> ReadMedia2Profiles(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().media2;
  Media2BindingProxy media2;
  onvif::PrepareSoapContext(media2.soap);
  const onvif::AnswerScope answer(media2.soap);
  _tr2__GetProfiles request;
  request.Type.emplace_back("All");
  _tr2__GetProfilesResponse response;
  const auto outcome = SendSigned(probe, media2.soap, endpoint, [&] {
    return media2.GetProfiles(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome) return kProbeFailed;
  if (!outcome->OkOr200()) {
    Log("<GET_PROFILE> GetProfile Error!! IP(%s) Port(%d) SetIndex(%d)\n", probe.Host().c_str(), probe.Port(),
        probe.record.SetIndex);
    Log("<ONVIF> GetProfiles FAil\n");
    return IsNotActivated(probe) == 1 ? kProbeFirstLogin : kProbeFailed;
  }
  if (!response.Profiles.empty()) {
    facts.profiles = FactsOf(response.Profiles);
    facts.profiles_from_media2 = true;
    FillProfileFlagTable(probe);
    Media2TokensAndAudio(probe);
    AddMissingMetadata(probe);
    return std::nullopt;
  }
  Log("<ONVIF>Support Media2 But GetProfiles2 data is NULL\n");
  facts.media2 = false;
  return ReadMediaProfiles(probe, MediaRead::kAfterMedia2);
}

void DecideTwoWayAudio(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const camera::BrandRules rules = probe.Rules();
  const ProfileFacts* first = First(facts);
  if (facts.media2) {
    if (rules.Is2WayUdpModel(rules.ModelInCapitals())) {
      facts.two_way_audio = true;
    } else if (first != nullptr && first->has_configurations && first->has_audio_decoder &&
               !facts.audio_decoder_token.empty()) {
      facts.two_way_audio = GetAudioDecoderOptions(probe, first->token, facts.audio_decoder_token);
    }
    return;
  }
  if (first == nullptr || !first->has_extension) return;
  if (rules.Is2WayUdpModel(rules.ModelInCapitals())) {
    facts.two_way_audio = true;
  } else if (first->has_audio_decoder && !facts.audio_decoder_token.empty()) {
    facts.two_way_audio = GetAudioDecoderOptions(probe, first->token, facts.audio_decoder_token);
    Log("<2WAY> Media1 is_support(%d), token(%s) audioDeToken(%s) \n", facts.two_way_audio ? 1 : 0,
        first->token.c_str(), facts.audio_decoder_token.c_str());
  } else {
    Log("<2WAY> Media1 not support size(%d) Extension(%x) \n", static_cast<int>(facts.profiles.size()),
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(first)));
  }
}

// The profile at the host's set index, else the first one.
const ProfileFacts* AtSetIndex(const CameraFacts& facts, int set_index) {
  if (set_index >= 0 && static_cast<std::size_t>(set_index) < facts.profiles.size()) {
    return &facts.profiles[static_cast<std::size_t>(set_index)];
  }
  return facts.profiles.empty() ? nullptr : &facts.profiles.front();
}

// A recorder's channel: the set index picks among the profiles whose token is the channel's source token.
const ProfileFacts* OfChannel(const CameraFacts& facts, const std::string& source_token, int set_index) {
  int matches = 0;
  for (const ProfileFacts& profile : facts.profiles) {
    if (profile.token != source_token) continue;
    if (matches++ == set_index) return &profile;
  }
  return nullptr;
}

void TakeVelocitySpaces(CameraFacts& facts) {
  const ProfileFacts* first = First(facts);
  if (first == nullptr || !first->has_ptz) return;
  if (first->has_pan_tilt_velocity_space) facts.pan_tilt_velocity_space = first->pan_tilt_velocity_space;
  if (first->has_zoom_velocity_space) facts.zoom_velocity_space = first->zoom_velocity_space;
}

// The host named a profile: it is the first whose name is that text; an unknown name stays as the token.
void ChooseNamedProfile(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const auto named = std::find_if(facts.profiles.begin(), facts.profiles.end(), [&](const ProfileFacts& p) {
    return p.present && p.name == facts.profile_token;
  });
  if (named != facts.profiles.end()) {
    facts.profile_token = named->token;
    if (!probe.Addresses().imaging.empty()) {
      facts.imaging_options_source_token.clear();
      const ProfileFacts* first = First(facts);
      if (!facts.profiles_from_media2 || facts.video_source_count >= 2) {
        if (named->has_video_source) {
          facts.imaging_options_source_token = named->video_source_token;
          if (facts.profiles_from_media2) facts.video_source_token = named->video_source_token;
        }
      } else if (first != nullptr && first->has_video_source) {
        facts.imaging_options_source_token = first->video_source_token;
      }
    }
  }
  TakeVelocitySpaces(facts);
}

void ChooseMedia2Profile(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const QuorixConnectInfo& record = probe.record;
  const char* host = probe.Host().c_str();
  Log("<GET_PROFILE> BF CovertProfile UseFlag2(%d) IP(%s) Cam(%d) Port(%d) SetIndex(%d) m_ProfileToken(%s) "
      "Object(%x)\n",
      record.useFlag2, host, record.CamNum, probe.Port(), record.SetIndex, facts.profile_token.c_str(),
      ObjectId(probe));
  if (!facts.profile_token.empty()) {
    ChooseNamedProfile(probe);
    return;
  }
  const ProfileFacts* chosen = nullptr;
  if (record.useFlag2 != 0) {
    chosen = facts.profiles.empty() ? nullptr : &facts.profiles.front();
  } else if (record.CamNum > 0) {
    const std::string* source = ChannelSourceToken(probe);
    if (source != nullptr) {
      chosen = OfChannel(facts, *source, record.SetIndex);
      if (chosen == nullptr) chosen = AtSetIndex(facts, record.SetIndex);
    }
  } else {
    chosen = AtSetIndex(facts, record.SetIndex);
  }
  if (chosen != nullptr) facts.profile_token = chosen->token;
  if (record.useFlag2 == 0) {
    Log("<GET_PROFILE> AF CovertProfile IP(%s) Cam(%d) Port(%d) SetIndex(%d) m_ProfileToken(%s) Total(%d) "
        "Object(%x)\n",
        host, record.CamNum, probe.Port(), record.SetIndex, facts.profile_token.c_str(),
        static_cast<int>(facts.profiles.size()), ObjectId(probe));
  }
}

void ChooseMediaProfile(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  if (!facts.profile_token.empty()) {
    ChooseNamedProfile(probe);
    return;
  }
  const ProfileFacts* chosen = probe.record.useFlag2 != 0
                                   ? (facts.profiles.empty() ? nullptr : &facts.profiles.front())
                                   : AtSetIndex(facts, probe.record.SetIndex);
  if (chosen != nullptr) facts.profile_token = chosen->token;
}

}  // namespace

bool GetAudioDecoderOptions(ProbeContext& probe, const std::string& profile_token,
                            const std::string& decoder_token) {
  const std::string& endpoint = probe.Addresses().media;
  if (endpoint.empty()) return false;
  MediaBindingProxy media;
  onvif::PrepareSoapContext(media.soap);
  const onvif::AnswerScope answer(media.soap);
  _trt__GetAudioDecoderConfigurationOptions request;
  std::string configuration = decoder_token;
  std::string profile = profile_token;
  request.ConfigurationToken = &configuration;
  request.ProfileToken = &profile;
  _trt__GetAudioDecoderConfigurationOptionsResponse response;
  // A fresh token: the camera's clock is asked again for this one.
  probe.link.wsse_security(media.soap);
  const auto outcome = probe.link.SendWithoutToken(media.soap, endpoint, [&] {
    return media.GetAudioDecoderConfigurationOptions(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome.Ok()) {
    Log("<2Way> GetAudioDecoderConfigurationOptions Fail!! \n");
    return false;
  }
  if (response.Options != nullptr && response.Options->G711DecOptions != nullptr) {
    const tt__G711DecOptions* g711 = response.Options->G711DecOptions;
    if (g711->Bitrate != nullptr) probe.facts.g711_bitrates = g711->Bitrate->Items;
    if (g711->SampleRateRange != nullptr) probe.facts.g711_sample_rates = g711->SampleRateRange->Items;
  }
  return true;
}

std::optional<int> RunMediaStage(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  facts.profile_token =
      probe.env.requested_profile.substr(0, std::min(probe.env.requested_profile.size(), kProfileNameLimit));
  const bool media2 = facts.media2;
  const auto end = media2 ? ReadMedia2Profiles(probe) : ReadMediaProfiles(probe, MediaRead::kOwn);
  if (end) return end;
  DecideTwoWayAudio(probe);
  if (facts.profiles_from_media2) {
    ChooseMedia2Profile(probe);
  } else {
    ChooseMediaProfile(probe);
  }
  return std::nullopt;
}

}  // namespace quorix::probe
