// The media stage: the camera's profiles through Media2 when it offers it and through Media otherwise, the
// video source and audio decoder tokens, whether it has audio and takes two-way audio, and the profile
// whose stream the connection will use.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/log.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/profile_commands.h"
#include "shell/probe/probe_stages.h"
#include "shell/probe/probe_text.h"

namespace quorix::probe {
namespace {

using camera::MediaProfile;
using camera::MediaService;

constexpr std::size_t kProfileNameLimit = 254;

unsigned ObjectId(const ProbeContext& probe) { return static_cast<unsigned>(probe.env.object_id); }

const MediaProfile* First(const CameraFacts& facts) {
  return facts.profiles.empty() || !facts.profiles.front().present ? nullptr : &facts.profiles.front();
}

// The SourceToken of the profile's video source configuration, empty when it has none.
const std::string& SourceTokenOf(const MediaProfile& profile) {
  static const std::string kNone;
  return profile.video_source ? profile.video_source->source_token : kNone;
}

// The token and the camera's time of the probe's exchanges; a service that the camera named no address for
// is not asked, not even the camera's clock for its token.
std::optional<camera::AskOptions> AskingAt(const ProbeContext& probe, const std::string& address) {
  if (address.empty()) return std::nullopt;
  return camera::AskOptions{.camera_time = probe.Time()};
}

camera::ProfilesAnswer AskProbeProfiles(ProbeContext& probe, MediaService service) {
  const std::string& address =
      service == MediaService::kMedia2 ? probe.Addresses().media2 : probe.Addresses().media;
  const auto options = AskingAt(probe, address);
  if (!options) return {.outcome = NoAddress(), .profiles = {}};
  // The host's set index counts the camera's entries, empty ones too.
  return camera::AskProfiles(probe.link, service, *options, camera::EmptyProfiles::kKeep);
}

void FillProfileFlagTable(ProbeContext& probe) {
  if (!probe.facts.profile_flags) return;
  ProfileFlagTable& table = *probe.facts.profile_flags;
  table.Header().count = 0;
  std::fill(table.Entries().begin(), table.Entries().end(), ProfileFlagEntry{});
  const camera::BrandRules rules = probe.Rules();
  for (const MediaProfile& profile : probe.facts.profiles) {
    if (!profile.video_source || !profile.video_encoder) continue;
    const int number = ParseProfileNumber(rules, profile.token);
    if (number < 0 || number >= ProfileFlagTable::kEntries) continue;
    ProfileFlagEntry& entry = table.Entries()[static_cast<std::size_t>(number)];
    entry.number = number;
    entry.present = 1;
    entry.ptz = profile.has_ptz ? 1 : 0;
    entry.audio = profile.has_audio_encoder && profile.audio_sample_rate != 0 ? 1 : 0;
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
  const MediaProfile* first = First(facts);
  const char* host = probe.Host().c_str();
  if (facts.video_source_count <= 1) {
    if (first == nullptr || !first->has_configurations) {
      Log("<AUDIO_CHECK> GPR2->Profiles[0]->Configurations is Null IP(%s) \n", host);
      return;
    }
    if (first->video_source) facts.video_source_token = SourceTokenOf(*first);
    if (first->audio_decoder_token) facts.audio_decoder_token = *first->audio_decoder_token;
    if (first->video_source && first->has_audio_encoder) {
      facts.audio = true;
      return;
    }
    if (first->video_source) {
      Log("<AUDIO_CHECK> IP(%s) VideoSource(%s) \n", host, SourceTokenOf(*first).c_str());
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
  } else if (first != nullptr && first->video_source) {
    facts.video_source_token = SourceTokenOf(*first);
  }
  if (first == nullptr) return;
  if (first->audio_decoder_token) facts.audio_decoder_token = *first->audio_decoder_token;
  if (first->video_source && first->has_audio_encoder) facts.audio = true;
}

// The one model whose first profile can lack a metadata configuration gets one.
void AddMissingMetadata(ProbeContext& probe) {
  const MediaProfile* first = First(probe.facts);
  if (first == nullptr || !first->has_configurations || first->metadata_token) return;
  if (!probe.Rules().Is(camera::ModelRule::kDinion4000)) return;
  const auto options = AskingAt(probe, probe.Addresses().media);
  if (!options) return;
  const std::string configuration = first->video_source ? first->video_source->token : std::string();
  camera::AddMediaConfiguration(probe.link, camera::ConfigurationKind::kMetadata, first->token, configuration,
                                *options);
}

enum class MediaRead { kAfterMedia2, kOwn };

std::optional<int> ReadMediaProfiles(ProbeContext& probe, MediaRead read) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().media;
  camera::ProfilesAnswer answer = AskProbeProfiles(probe, MediaService::kMedia);
  if (answer.outcome.TokenRefused()) return kProbeFailed;
  if (!answer.outcome.Ok()) {
    if (read == MediaRead::kAfterMedia2) {
      Log("<ONVIF> GetProfiles FAil\n");
    } else {
      Log("<ONVIF> GetProfiles Fail IP = %s\n", endpoint.c_str());
    }
    return kProbeFailed;
  }
  if (read == MediaRead::kOwn) Log("<ONVIF> GetProfiles OK IP = %s\n", endpoint.c_str());
  facts.profiles = std::move(answer.profiles);
  facts.profiles_from_media2 = false;

  const MediaProfile* first = First(facts);
  if (!facts.profiles.empty()) {
    if (first == nullptr) {
      if (read == MediaRead::kOwn)
        Log("<AUDIO_CHECK> Media1  GPR->Profiles[0] is NULL IP = %s\n", endpoint.c_str());
    } else {
      if (first->video_source) facts.video_source_token = SourceTokenOf(*first);
      if (first->audio_decoder_token) facts.audio_decoder_token = *first->audio_decoder_token;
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
  camera::ProfilesAnswer answer = AskProbeProfiles(probe, MediaService::kMedia2);
  if (answer.outcome.TokenRefused()) return kProbeFailed;
  if (!answer.outcome.OkOr200()) {
    Log("<GET_PROFILE> GetProfile Error!! IP(%s) Port(%d) SetIndex(%d)\n", probe.Host().c_str(), probe.Port(),
        probe.record.SetIndex);
    Log("<ONVIF> GetProfiles FAil\n");
    return IsNotActivated(probe) == 1 ? kProbeFirstLogin : kProbeFailed;
  }
  if (!answer.profiles.empty()) {
    facts.profiles = std::move(answer.profiles);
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
  const MediaProfile* first = First(facts);
  if (facts.media2) {
    if (rules.Is2WayUdpModel(rules.ModelInCapitals())) {
      facts.two_way_audio = true;
    } else if (first != nullptr && first->has_configurations && first->audio_decoder_token &&
               !facts.audio_decoder_token.empty()) {
      facts.two_way_audio = GetAudioDecoderOptions(probe, first->token, facts.audio_decoder_token);
    }
    return;
  }
  if (first == nullptr || !first->has_extension) return;
  if (rules.Is2WayUdpModel(rules.ModelInCapitals())) {
    facts.two_way_audio = true;
  } else if (first->audio_decoder_token && !facts.audio_decoder_token.empty()) {
    facts.two_way_audio = GetAudioDecoderOptions(probe, first->token, facts.audio_decoder_token);
    Log("<2WAY> Media1 is_support(%d), token(%s) audioDeToken(%s) \n", facts.two_way_audio ? 1 : 0,
        first->token.c_str(), facts.audio_decoder_token.c_str());
  } else {
    Log("<2WAY> Media1 not support size(%d) Extension(%x) \n", static_cast<int>(facts.profiles.size()),
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(first)));
  }
}

// The profile at the host's set index, else the first one.
const MediaProfile* AtSetIndex(const CameraFacts& facts, int set_index) {
  if (set_index >= 0 && static_cast<std::size_t>(set_index) < facts.profiles.size()) {
    return &facts.profiles[static_cast<std::size_t>(set_index)];
  }
  return facts.profiles.empty() ? nullptr : &facts.profiles.front();
}

// A recorder's channel: the set index picks among the profiles whose token is the channel's source token.
const MediaProfile* OfChannel(const CameraFacts& facts, const std::string& source_token, int set_index) {
  int matches = 0;
  for (const MediaProfile& profile : facts.profiles) {
    if (profile.token != source_token) continue;
    if (matches++ == set_index) return &profile;
  }
  return nullptr;
}

void TakeVelocitySpaces(CameraFacts& facts) {
  const MediaProfile* first = First(facts);
  if (first == nullptr || !first->has_ptz) return;
  if (first->pan_tilt_velocity_space) facts.pan_tilt_velocity_space = *first->pan_tilt_velocity_space;
  if (first->zoom_velocity_space) facts.zoom_velocity_space = *first->zoom_velocity_space;
}

// The host named a profile: it is the first whose name is that text; an unknown name stays as the token.
void ChooseNamedProfile(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const auto named = std::find_if(facts.profiles.begin(), facts.profiles.end(), [&](const MediaProfile& p) {
    return p.present && p.name == facts.profile_token;
  });
  if (named != facts.profiles.end()) {
    facts.profile_token = named->token;
    if (!probe.Addresses().imaging.empty()) {
      facts.imaging_options_source_token.clear();
      const MediaProfile* first = First(facts);
      if (!facts.profiles_from_media2 || facts.video_source_count >= 2) {
        if (named->video_source) {
          facts.imaging_options_source_token = SourceTokenOf(*named);
          if (facts.profiles_from_media2) facts.video_source_token = SourceTokenOf(*named);
        }
      } else if (first != nullptr && first->video_source) {
        facts.imaging_options_source_token = SourceTokenOf(*first);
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
  const MediaProfile* chosen = nullptr;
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
  const MediaProfile* chosen = probe.record.useFlag2 != 0
                                   ? (facts.profiles.empty() ? nullptr : &facts.profiles.front())
                                   : AtSetIndex(facts, probe.record.SetIndex);
  if (chosen != nullptr) facts.profile_token = chosen->token;
}

}  // namespace

bool GetAudioDecoderOptions(ProbeContext& probe, const std::string& profile_token,
                            const std::string& decoder_token) {
  if (probe.Addresses().media.empty()) return false;
  // A fresh token: the camera's clock is asked again for this one.
  camera::AudioDecoderOptionsAnswer answer =
      camera::AskAudioDecoderOptions(probe.link, profile_token, decoder_token);
  if (!answer.outcome.Ok()) {
    Log("<2Way> GetAudioDecoderConfigurationOptions Fail!! \n");
    return false;
  }
  if (answer.g711_bitrates) probe.facts.g711_bitrates = std::move(*answer.g711_bitrates);
  if (answer.g711_sample_rates) probe.facts.g711_sample_rates = std::move(*answer.g711_sample_rates);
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
