#include "shell/set_info/query_fillers.h"

#include <algorithm>

#include "shell/set_info/set_info_text.h"

namespace quorix::set_info {
namespace {

using camera::FloatRange;
using camera::ImagingOptionsModel;
using camera::ImagingSettingsModel;
using camera::MediaProfile;
using camera::MediaService;

constexpr const char* kClosedEncoder = "CLOSE";

// A value and its range, when both arrived.
bool FillRanged(uint8_t& present, float& value, float& max, float& min, const std::optional<float>& setting,
                const std::optional<FloatRange>& range) {
  if (!setting || !range) return false;
  present = 1;
  value = *setting;
  max = range->max;
  min = range->min;
  return true;
}

template <class T>
void Set(float& field, const std::optional<T>& value) {
  if (value) field = static_cast<float>(*value);
}

// A window coordinate, truncated toward zero; 0 when the window lacks it.
int32_t Coordinate(const std::optional<float>& value) { return value ? static_cast<int32_t>(*value) : 0; }

void FillExposure(OnvifImageSetting& record, const ImagingSettingsModel::Exposure& exposure) {
  record.exposure_present = 1;
  record.exposure_mode = static_cast<uint8_t>(exposure.mode);
  if (exposure.priority) record.exposure_priority = static_cast<uint8_t>(*exposure.priority);
  Set(record.exposure_time, exposure.exposure_time);
  Set(record.exposure_time_max, exposure.max_exposure_time);
  Set(record.exposure_time_min, exposure.min_exposure_time);
  if (exposure.window) {
    record.window_left = Coordinate(exposure.window->left);
    record.window_top = Coordinate(exposure.window->top);
    record.window_right = Coordinate(exposure.window->right);
    record.window_bottom = Coordinate(exposure.window->bottom);
  }
  Set(record.gain, exposure.gain);
  Set(record.gain_max, exposure.max_gain);
  Set(record.gain_min, exposure.min_gain);
  Set(record.iris, exposure.iris);
  Set(record.iris_max, exposure.max_iris);
  Set(record.iris_min, exposure.min_iris);
}

void FillWhiteBalance(OnvifImageSetting& record, const ImagingSettingsModel::WhiteBalance& settings,
                      const ImagingOptionsModel::WhiteBalance& options) {
  record.white_balance_present = 1;
  record.white_balance_mode = static_cast<uint8_t>(settings.mode);
  Set(record.cr_gain, settings.cr_gain);
  if (options.yr_gain) {
    record.cr_gain_max = options.yr_gain->max;
    record.cr_gain_min = options.yr_gain->min;
  }
  Set(record.cb_gain, settings.cb_gain);
  if (options.yb_gain) {
    record.cb_gain_max = options.yb_gain->max;
    record.cb_gain_min = options.yb_gain->min;
  }
}

void FillEntry(OnvifProfileInfo& entry, const MediaProfile& profile) {
  CopyToField(entry.token, profile.token);
  if (!profile.video_encoder) return;
  CopyToField(entry.codec, profile.video_encoder->encoding);
  if (const auto& resolution = profile.video_encoder->resolution) {
    entry.width = resolution->width;
    entry.height = resolution->height;
  }
}

std::string SourceTokenOf(const MediaProfile& profile) {
  return profile.video_source ? profile.video_source->source_token : std::string();
}

int32_t Bounded(std::size_t size, int32_t limit) {
  return static_cast<int32_t>(std::min<std::size_t>(size, static_cast<std::size_t>(std::max(limit, 0))));
}

}  // namespace

void FillImageSetting(OnvifImageSetting& record, const ImagingSettingsModel& settings,
                      const ImagingOptionsModel& options) {
  if (settings.backlight_compensation && options.backlight_compensation) {
    record.backlight_present = 1;
    record.backlight_mode = static_cast<uint8_t>(settings.backlight_compensation->mode);
    const auto& range = options.backlight_compensation->level;
    if (settings.backlight_compensation->level && range) {
      record.backlight_level = *settings.backlight_compensation->level;
      record.backlight_level_max = range->max;
      record.backlight_level_min = range->min;
    }
  }
  FillRanged(record.brightness_present, record.brightness, record.brightness_max, record.brightness_min,
             settings.brightness, options.brightness);
  FillRanged(record.saturation_present, record.saturation, record.saturation_max, record.saturation_min,
             settings.color_saturation, options.color_saturation);
  FillRanged(record.contrast_present, record.contrast, record.contrast_max, record.contrast_min,
             settings.contrast, options.contrast);
  if (settings.exposure) FillExposure(record, *settings.exposure);
  if (settings.ir_cut_filter) {
    record.ir_cut_present = 1;
    record.ir_cut_mode = static_cast<uint8_t>(*settings.ir_cut_filter);
  }
  FillRanged(record.sharpness_present, record.sharpness, record.sharpness_max, record.sharpness_min,
             settings.sharpness, options.sharpness);
  if (settings.wide_dynamic_range && options.wide_dynamic_range) {
    record.wdr_present = 1;
    record.wdr_mode = static_cast<uint8_t>(settings.wide_dynamic_range->mode);
    Set(record.wdr_level, settings.wide_dynamic_range->level);
  }
  if (settings.white_balance && options.white_balance) {
    FillWhiteBalance(record, *settings.white_balance, *options.white_balance);
  }
}

int32_t CountVideoSources(const std::vector<camera::VideoSourceConfigurationModel>& configurations) {
  int32_t count = 0;
  for (std::size_t i = 0; i < configurations.size(); ++i) {
    if (i == 0 || configurations[i].source_token != configurations[i - 1].source_token) ++count;
  }
  return count;
}

void NameSlots::Write(int32_t slot, const std::string& name) const {
  if (names == nullptr || slot < 0 || slot >= slots || slot_size <= 0) return;
  CopyToField(names + static_cast<std::ptrdiff_t>(slot) * slot_size, static_cast<std::size_t>(slot_size),
              name);
}

int32_t WriteProfileNames(const NameSlots& slots, const std::vector<MediaProfile>& profiles) {
  const int32_t written = Bounded(profiles.size(), slots.slots);
  for (int32_t i = 0; i < written; ++i) slots.Write(i, profiles[static_cast<std::size_t>(i)].name);
  return static_cast<int32_t>(profiles.size());
}

bool IsOpenProfile(const MediaProfile& profile) {
  return profile.video_encoder && profile.video_encoder->encoding != kClosedEncoder;
}

int32_t WriteOpenProfileNames(const NameSlots& slots, const std::vector<MediaProfile>& profiles) {
  int32_t count = 0;
  const int32_t looked_at = Bounded(profiles.size(), slots.slots);
  for (int32_t i = 0; i < looked_at; ++i) {
    const auto& profile = profiles[static_cast<std::size_t>(i)];
    if (IsOpenProfile(profile)) slots.Write(count++, profile.name);
  }
  return count;
}

ProfileInfoFill FillProfileInfos(OnvifProfileInfo* entries, int32_t n,
                                 const std::vector<MediaProfile>& profiles, MediaService service) {
  ProfileInfoFill fill;
  if (entries == nullptr) return fill;
  const int32_t looked_at = Bounded(profiles.size(), n);
  for (int32_t i = 0; i < looked_at; ++i) {
    const auto& profile = profiles[static_cast<std::size_t>(i)];
    if (service == MediaService::kMedia2 && !IsOpenProfile(profile)) continue;
    FillEntry(entries[fill.source_tokens.size()], profile);
    fill.source_tokens.push_back(SourceTokenOf(profile));
  }
  fill.count = service == MediaService::kMedia ? static_cast<int32_t>(profiles.size())
                                               : static_cast<int32_t>(fill.source_tokens.size());
  return fill;
}

}  // namespace quorix::set_info
