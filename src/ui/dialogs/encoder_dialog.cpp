/*
 * Lets the user edit one video encoder configuration, held directly for the Media service or
 * inside a profile for Media2; the constructor used decides which service is asked and written
 * throughout. On opening, the camera's options go into the owner's stores, and the controls are
 * filled in a fixed order: codec, then that codec's lists and ranges, then the configuration's own
 * values. OK checks the bitrate and resolution, changes the held configuration, copies it into the
 * owner's profiles, sends it and reads the profiles again. If that last reading succeeds, the
 * owner's stream lists are refilled and the dialog ends; otherwise it stays open.
 */
#include "ui/dialogs/encoder_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/split_string.h"
#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/profile_commands.h"
#include "media/settings/stream_write/encoder_requests.h"
#include "ui/dialogs/dialog_camera.h"
#include "ui/dialogs/dialog_texts.h"

namespace quorix::ui::dialogs {
namespace {

using camera::Resolution;
using platform::ControlEvent;
using platform::DialogWindow;

constexpr int kOk = IDC_DIALOG_OK;
constexpr int kCancel = IDC_DIALOG_CANCEL;
constexpr int kCodecList = IDC_VIDEO_CODEC_LIST;
constexpr int kResolutionList = IDC_VIDEO_RESOLUTION_LIST;
constexpr int kFrameRateList = IDC_VIDEO_FRAME_RATE_LIST;
constexpr int kUnusedList = IDC_VIDEO_UNUSED_LIST;  // hidden at start and never shown
constexpr int kQualitySlider = IDC_VIDEO_QUALITY_SLIDER;
constexpr int kBitrateEdit = IDC_VIDEO_BITRATE_EDIT;
constexpr int kFrameRateSlider = IDC_VIDEO_FRAME_RATE_SLIDER;
constexpr int kIntervalSlider = IDC_VIDEO_INTERVAL_SLIDER;
constexpr int kGovSlider = IDC_VIDEO_GOV_SLIDER;
constexpr int kQualityValue = IDC_VIDEO_QUALITY_VALUE;
constexpr int kFrameRateValue = IDC_VIDEO_FRAME_RATE_VALUE;
constexpr int kIntervalValue = IDC_VIDEO_INTERVAL_VALUE;
constexpr int kGovValue = IDC_VIDEO_GOV_VALUE;

constexpr LocalText kTexts[] = {
    {IDC_VIDEO_CODEC_LABEL, "IDS_CODEC", " :"},
    {IDC_VIDEO_RESOLUTION_LABEL, "IDS_RES", " :"},
    {IDC_VIDEO_QUALITY_LABEL, "IDS_QUALITY", ""},
    {IDC_VIDEO_FRAME_RATE_LABEL, "IDS_FPS", ""},
    {IDC_VIDEO_BITRATE_LABEL, "IDS_BITRATE", " :"},
    {kOk, "IDS_OK", ""},
    {kCancel, "IDS_CANCEL", ""},
};

// The comparison with these names is exact and case-sensitive. When the codec box holds any other
// text, an empty one included, a codec change leaves the resolution list and the slider ranges as
// they are.
constexpr std::string_view kCodecs[] = {"H264", "JPEG", "MPEG4", "H265"};
// A GOV length outside the camera's range starts at this, brought into the range.
constexpr int32_t kDefaultGov = 30;
// The bound is inclusive, so 9999999 itself is accepted. It also keeps the later casts of the
// bitrate to a signed 32-bit number in range.
constexpr uint32_t kMaxBitrate = 9999999;
// The digits of the largest 32-bit number: a longer text is no bitrate the dialog reads.
constexpr std::size_t kMaxBitrateDigits = 10;
constexpr int kDecimal = 10;
constexpr std::size_t kMaxComboText = 255;
// The caption of the bitrate prompt, the template's caption.
constexpr char kPromptCaption[] = "Video Setting";

bool KnownCodec(std::string_view codec) {
  for (const std::string_view known : kCodecs)
    if (codec == known) return true;
  return false;
}

// The items of the resolution list, the search in SelectResolution and ParseResolution all depend
// on this one format, so they must change together. 1920 and 1080 give "1920 x 1080"; two numbers
// of at most 11 characters each and the three between them fit the 32 bytes.
std::string ResolutionText(camera::Resolution size) {
  char text[32];
  std::snprintf(text, sizeof text, "%d x %d", size.width, size.height);
  return text;
}

// "W x H" as the resolution list writes it; a text without " x " gives width 0 and the number from the
// third character on as the height.
camera::Resolution ParseResolution(const std::string& text) {
  // For "1920 x 1080" the separator is found at 4: the width comes from the four characters before
  // it, the height from position 7 on, just past the three characters of the separator.
  const std::size_t separator = text.find(" x ");
  // Whatever height comes out here, the width of 0 makes OnOK refuse the text, and so does an
  // empty one.
  if (separator == std::string::npos) return {0, text.size() > 2 ? std::atoi(text.c_str() + 2) : 0};
  return {std::atoi(text.substr(0, separator).c_str()), std::atoi(text.c_str() + separator + 3)};
}

// The GOV length the dialog starts with: the configuration's, or 30 brought into the range when it lies
// outside.
int32_t GovInRange(int32_t gov, const std::optional<camera::IntRange>& range) {
  // Without a range there is nothing to compare with and the length passes unchanged. Otherwise a
  // length of 50 in a range of 1 to 25 becomes 25, a length of 10 in 50 to 200 becomes 50, and a
  // length of 0 in 1 to 100 becomes 30.
  if (!range || (gov >= range->min && gov <= range->max)) return gov;
  if (range->max < kDefaultGov) return range->max;
  if (range->min > kDefaultGov) return range->min;
  return kDefaultGov;
}

// A missing range disables the slider but leaves its old range and position alone, and the apply
// methods still read that position from a disabled slider.
void EnableSlider(DialogWindow& window, int id, const std::optional<camera::IntRange>& range) {
  window.Enable(id, range.has_value());
  if (range) window.SetSliderRange(id, range->min, range->max);
}

// A combo box's text: its selected item, else its edit field, at most 255 characters.
std::string ComboText(DialogWindow& window, int id) {
  std::string text = window.Text(id);
  if (text.size() > kMaxComboText) text.resize(kMaxComboText);
  return text;
}

// Shows `text` as the combo box's choice: its item when it has one, else in the edit field.
void SetComboText(DialogWindow& window, int id, const std::string& text) {
  for (int i = 0; i < window.ItemCount(id); ++i) {
    if (window.ItemText(id, i) == text) {
      window.Select(id, i);
      return;
    }
  }
  // The selection is cleared first, so that the edit field and not an item supplies what ComboText
  // reads later.
  window.Select(id, -1);
  window.SetText(id, text);
}

}  // namespace

// The Media form: m_profile stays empty, and the configuration passed in is the dialog's own copy,
// so edits reach the owner only through KeepWritten and ReloadProfiles.
EncoderDlg::EncoderDlg(DialogCamera& owner, camera::VideoEncoderModel configuration,
                       std::string profile_token)
    : m_owner(owner),
      m_media2(false),
      m_configuration(std::move(configuration)),
      m_profileToken(std::move(profile_token)) {
  m_language.Load(owner.LanguageFile());
}

// The Media2 form: m_configuration stays unused, and the encoder being edited is reached through
// Configuration().
EncoderDlg::EncoderDlg(DialogCamera& owner, camera::MediaProfile profile, std::string profile_token)
    : m_owner(owner),
      m_media2(true),
      m_profile(std::move(profile)),
      m_profileToken(std::move(profile_token)) {
  m_language.Load(owner.LanguageFile());
}

int EncoderDlg::DoModal(DialogWindow* parent) { return m_owner.Runner()(kTemplate, *this, parent); }

// Gives the configuration being edited, whichever form holds it. For a Media2 profile without an
// encoder an empty one is created on the spot, so a call alone makes the encoder present;
// GetEncoderOptions therefore tests the profile itself before it asks the camera.
camera::VideoEncoderModel& EncoderDlg::Configuration() {
  if (!m_media2) return m_configuration;
  if (!m_profile.video_encoder) m_profile.video_encoder.emplace();
  return *m_profile.video_encoder;
}

// Points into the owner's stores and is null when the last reading brought no options. The pointer
// must not be kept across GetEncoderOptions, which resets the stored value.
const camera::EncoderOptions* EncoderDlg::Options() const {
  const auto& stored =
      m_media2 ? m_owner.Stores().media2_encoder_options : m_owner.Stores().media_encoder_options;
  return stored ? &*stored : nullptr;
}

bool EncoderDlg::OnInit(DialogWindow& window) {
  // Puts the members' starting zeros into the fields and labels, which is what the user sees if
  // the options can't be read.
  ShowMembers(window);
  SetLocalCaption(window, m_language, "IDS_VIDEO_SETTING");
  SetLocalTexts(window, m_language, kTexts);
  // With the edit fields locked, the codec and resolution texts come from the list items or from
  // this code, not from typing.
  window.SetEditReadOnly(kCodecList);
  window.SetEditReadOnly(kResolutionList);
  // The frame rate list is for Media2, where the fill methods show it in place of the frame rate
  // slider and its label.
  window.Show(kFrameRateList, false);
  window.Show(kUnusedList, false);
  // A failed reading doesn't end the dialog. It opens without choices, m_optionsRead stays false,
  // and OnOK then refuses to write anything.
  if (!GetEncoderOptions()) return true;
  m_optionsRead = FillCodecCombo(window);
  return true;
}

void EncoderDlg::OnControl(DialogWindow& window, int id, ControlEvent event) {
  if (event == ControlEvent::kScrolled) {
    OnHScroll(window, id);
  } else if (id == kCodecList && event == ControlEvent::kSelectionChanged) {
    OnSelChangeCodec(window);
  } else if (id == kOk && event == ControlEvent::kClicked) {
    OnOK(window);
  } else if (id == kCancel && event == ControlEvent::kClicked) {
    // Nothing is read from the controls here. What an earlier OK already sent or put into the
    // owner's store is not taken back.
    window.End(kCancel);
  }
}

bool EncoderDlg::GetEncoderOptions() {
  DialogStores& stores = m_owner.Stores();
  // Must live until the question below has been answered, because the options hold a pointer into
  // its text. Every request gets an object of its own, so that its token carries a current time.
  const RequestTime time(m_owner);
  if (!m_media2) {
    auto answer = camera::AskEncoderOptions(m_owner.Link(), camera::MediaService::kMedia,
                                            m_configuration.token, std::nullopt, time.Options());
    // Cleared before the outcome is tested, so that after a failure Options() gives null instead
    // of the options of a configuration edited earlier.
    stores.media_encoder_options.reset();
    if (!answer.outcome.Ok()) return false;
    stores.media_encoder_options = std::move(answer.options);
    return true;
  }
  stores.media2_encoder_options.reset();
  // A profile without a video encoder has nothing to set.
  if (!m_profile.has_configurations || !m_profile.video_encoder) return false;
  // An empty profile token is passed on as no token at all, not as an empty string.
  const std::optional<std::string> profile =
      m_profileToken.empty() ? std::nullopt : std::optional<std::string>(m_profileToken);
  auto answer = camera::AskEncoderOptions(m_owner.Link(), camera::MediaService::kMedia2,
                                          m_profile.video_encoder->token, profile, time.Options());
  if (!answer.outcome.Ok()) return false;
  stores.media2_encoder_options = std::move(answer.options);
  return true;
}

// The result becomes m_optionsRead and so decides whether OK may write.
bool EncoderDlg::FillCodecCombo(DialogWindow& window) {
  return m_media2 ? FillMedia2Controls(window) : FillMediaControls(window);
}

bool EncoderDlg::FillMediaControls(DialogWindow& window) {
  const camera::EncoderOptions* options = Options();
  // Options without a single codec part still count when they bring a quality range; the codec
  // list then holds at most the H.265 entry that GetCapability allows.
  if (options == nullptr || (options->blocks.empty() && !options->quality_range)) return false;
  if (options->quality_range)
    window.SetSliderRange(kQualitySlider, options->quality_range->min, options->quality_range->max);
  // H.265 doesn't come from these options but from a separate question to the camera, so it is
  // asked for before the three codecs that are looked up in them.
  if (GetCapability()) window.AddItem(kCodecList, "H265");
  for (const char* codec : {"H264", "JPEG", "MPEG4"})
    if (options->LastBlockOf(codec) != nullptr) window.AddItem(kCodecList, codec);
  const camera::VideoEncoderModel& configuration = m_configuration;
  const std::string& codec = configuration.encoding;
  if (codec == "JPEG" || codec == "MPEG4" || codec == "H264") SetComboText(window, kCodecList, codec);
  // The ranges of the codec are set before the positions, which a slider would otherwise clip to its old
  // range.
  OnSelChangeCodec(window);
  if (codec == "MPEG4" || codec == "H264") {
    // The Media configuration keeps a separate GOV length for each of the two codecs, so the one
    // belonging to the configured codec is taken. JPEG has none, and the codec change above has
    // already disabled its slider.
    const std::optional<int32_t>& part =
        codec == "MPEG4" ? configuration.mpeg4_gov_length : configuration.h264_gov_length;
    window.Enable(kGovSlider, part.has_value());
    if (part) {
      const camera::EncoderOptionBlock* block = options->LastBlockOf(codec);
      m_govLength = GovInRange(*part, block != nullptr ? block->gov_length_range : std::nullopt);
      window.SetSliderPosition(kGovSlider, m_govLength);
    }
  }
  // Has to follow the codec change, which refills the list and selects its first item; this call
  // replaces that selection by the configured size.
  SelectResolution(window);
  // The slider works in whole numbers, so the fraction is dropped: a quality of 4.5 is shown, and
  // later written, as 4.
  m_quality = static_cast<int32_t>(configuration.quality);
  window.SetSliderPosition(kQualitySlider, m_quality);
  if (configuration.rate_control) {
    m_frameRate = static_cast<int32_t>(configuration.rate_control->frame_rate_limit);
    window.SetSliderPosition(kFrameRateSlider, m_frameRate);
    m_encodingInterval = configuration.rate_control->encoding_interval.value_or(0);
    window.SetSliderPosition(kIntervalSlider, m_encodingInterval);
    m_bitrate = static_cast<uint32_t>(configuration.rate_control->bitrate_limit);
  }
  // The codec change above also refreshed the labels, but before the values were taken over, so
  // they are shown once more.
  ShowMembers(window);
  return true;
}

bool EncoderDlg::FillMedia2Controls(DialogWindow& window) {
  const camera::EncoderOptions* options = Options();
  // Stricter than the Media form: without a codec block there is no codec to offer and no quality
  // range either, since here the range is part of the block.
  if (options == nullptr || options->blocks.empty()) return false;
  const camera::VideoEncoderModel& configuration = Configuration();
  for (const camera::EncoderOptionBlock& block : options->blocks) {
    window.AddItem(kCodecList, block.encoding);
    if (block.encoding == configuration.encoding && block.quality_range) {
      // The slider takes whole numbers, so fractions of the bounds are dropped.
      window.SetSliderRange(kQualitySlider, static_cast<int>(block.quality_range->min),
                            static_cast<int>(block.quality_range->max));
    }
  }
  if (KnownCodec(configuration.encoding)) SetComboText(window, kCodecList, configuration.encoding);
  // Called before any position is set, for the same reason as in the Media form. It also fills the
  // frame rate list that is searched further down.
  OnSelChangeCodec(window);
  SelectResolution(window);
  m_quality = static_cast<int32_t>(configuration.quality);
  window.SetSliderPosition(kQualitySlider, m_quality);
  window.Show(kUnusedList, false);
  window.Show(kGovSlider, true);
  window.Show(kGovValue, true);
  window.Enable(kGovSlider, configuration.gov_length.has_value());
  if (configuration.gov_length) {
    m_govLength = *configuration.gov_length;
    window.SetSliderPosition(kGovSlider, m_govLength);
  }
  if (configuration.rate_control) {
    window.Show(kFrameRateList, true);
    window.Show(kFrameRateSlider, false);
    window.Show(kFrameRateValue, false);
    const double limit = configuration.rate_control->frame_rate_limit;
    for (int i = 0; i < window.ItemCount(kFrameRateList); ++i) {
      // The item's text is read as a whole number, so a limit of 25 selects the item "25". If no
      // item equals the limit, the first one stays selected, as the filling of the list left it.
      if (static_cast<double>(std::atoi(window.ItemText(kFrameRateList, i).c_str())) == limit) {
        window.Select(kFrameRateList, i);
        break;
      }
    }
    m_bitrate = static_cast<uint32_t>(configuration.rate_control->bitrate_limit);
  }
  ShowMembers(window);
  return true;
}

// A failed question counts as no H.265: the codec is then not offered, and the rest of the dialog
// works on.
bool EncoderDlg::GetCapability() {
  const RequestTime time(m_owner);
  const camera::H265Answer answer = camera::AskH265Mark(m_owner.Link(), time.Options());
  if (!answer.outcome.Ok()) {
    Log("[ONVIF] EncoderDlg GetCapability Failure\n");
    return false;
  }
  return answer.h265;
}

// Runs for the user's choice and also directly from both fill methods, so the first filling takes
// the same path as a later change.
void EncoderDlg::OnSelChangeCodec(DialogWindow& window) {
  const std::string codec = ComboText(window, kCodecList);
  if (KnownCodec(codec)) FillResolutionCombo(window, codec);
  ShowMembers(window);
}

void EncoderDlg::FillResolutionCombo(DialogWindow& window, const std::string& codec) {
  window.ClearItems(kResolutionList);
  if (m_media2) {
    FillMedia2Resolutions(window, codec);
  } else {
    FillMediaResolutions(window, codec);
  }
  // A new codec starts with its first resolution. While the dialog opens, SelectResolution
  // replaces this choice by the configured one.
  if (window.ItemCount(kResolutionList) > 0) window.Select(kResolutionList, 0);
}

void EncoderDlg::FillMediaResolutions(DialogWindow& window, const std::string& codec) {
  const camera::EncoderOptions* options = Options();
  // H.265 is configured through the H.264 part, as the maker's cameras take it.
  const camera::EncoderOptionBlock* block =
      options != nullptr ? options->LastBlockOf(codec == "H265" ? "H264" : codec) : nullptr;
  if (block == nullptr) {
    // The options lack the part of this codec: nothing to offer.
    for (const int slider : {kFrameRateSlider, kIntervalSlider, kGovSlider}) window.Enable(slider, false);
    // The resolution list was emptied by the caller and stays so. Disabling the three sliders
    // keeps the user from moving them within another codec's ranges.
    return;
  }
  EnableSlider(window, kFrameRateSlider, block->frame_rate_range);
  EnableSlider(window, kIntervalSlider, block->encoding_interval_range);
  // JPEG pictures are coded independently of each other, so there is no group length to set,
  // whatever the options say.
  if (codec == "JPEG") {
    window.Enable(kGovSlider, false);
  } else {
    EnableSlider(window, kGovSlider, block->gov_length_range);
  }
  for (const camera::Resolution size : block->resolutions) {
    if (codec == "MPEG4") Log("[ONVIF] Video Encoder MPEG4 width=%d, height=%d\n", size.width, size.height);
    window.AddItem(kResolutionList, ResolutionText(size));
  }
}

void EncoderDlg::FillMedia2Resolutions(DialogWindow& window, const std::string& codec) {
  const camera::EncoderOptions* options = Options();
  const camera::EncoderOptionBlock* block = nullptr;
  if (options != nullptr) {
    for (const camera::EncoderOptionBlock& candidate : options->blocks) {
      // The first block with this encoding counts; any later one of the same name is ignored.
      if (candidate.encoding == codec) {
        block = &candidate;
        break;
      }
    }
  }
  // FillResolutionCombo has cleared the resolution list only. Without this line the new codec's
  // rates would be added below those of the previous codec.
  window.ClearItems(kFrameRateList);
  if (block == nullptr) {
    window.Enable(kFrameRateList, false);
    window.Enable(kGovSlider, false);
    return;
  }
  window.Enable(kFrameRateList, block->frame_rates_supported.has_value());
  if (block->frame_rates_supported) {
    window.Show(kFrameRateList, true);
    window.Show(kFrameRateSlider, false);
    window.Show(kFrameRateValue, false);
    // The camera sends the rates as one text: "30 25" gives the items "30" and "25". The first is
    // selected afterwards, so a rate is chosen whenever the list has one.
    for (const std::string& rate : SplitString(*block->frame_rates_supported, ' '))
      window.AddItem(kFrameRateList, rate);
    if (window.ItemCount(kFrameRateList) > 0) window.Select(kFrameRateList, 0);
  }
  if (block->gov_length_list) {
    window.Show(kUnusedList, false);
    window.Show(kGovSlider, true);
    window.Show(kGovValue, true);
    // The first two numbers are taken as the lowest and highest length, so "1 100" gives a slider
    // from 1 to 100. With fewer than two the slider is disabled and keeps its old range.
    const std::vector<std::string> range = SplitString(*block->gov_length_list, ' ');
    window.Enable(kGovSlider, range.size() >= 2);
    if (range.size() >= 2)
      window.SetSliderRange(kGovSlider, std::atoi(range[0].c_str()), std::atoi(range[1].c_str()));
  } else {
    window.Enable(kGovSlider, false);
  }
  for (const camera::Resolution size : block->resolutions)
    window.AddItem(kResolutionList, ResolutionText(size));
}

void EncoderDlg::SelectResolution(DialogWindow& window) {
  const camera::VideoEncoderModel& configuration = m_media2 ? Configuration() : m_configuration;
  const camera::Resolution size = configuration.resolution.value_or(camera::Resolution{});
  const int found = window.FindItemPrefix(kResolutionList, 0, ResolutionText(size));
  // A negative result clears the selection that FillResolutionCombo put on the first item;
  // otherwise the dialog would show a size that isn't the configured one.
  window.Select(kResolutionList, found);
  // No item of it: no resolution is chosen, and Apply asks for one.
  if (found < 0) window.SetText(kResolutionList, "");
}

// The members set here feed the value labels only. The apply methods read the slider positions
// afresh, so a new slider needs a line here and one there.
void EncoderDlg::OnHScroll(DialogWindow& window, int id) {
  const int position = window.SliderPosition(id);
  if (id == kQualitySlider) {
    m_quality = position;
  } else if (id == kFrameRateSlider) {
    m_frameRate = position;
  } else if (id == kIntervalSlider) {
    m_encodingInterval = position;
  } else if (id == kGovSlider) {
    m_govLength = position;
  }
  ShowMembers(window);
}

void EncoderDlg::ShowMembers(DialogWindow& window) {
  window.SetText(kBitrateEdit, std::to_string(m_bitrate));
  window.SetText(kQualityValue, std::to_string(m_quality));
  window.SetText(kFrameRateValue, std::to_string(m_frameRate));
  window.SetText(kGovValue, std::to_string(m_govLength));
  window.SetText(kIntervalValue, std::to_string(m_encodingInterval));
}

// Gives the bitrate as a number from 0 to 9999999, or nothing after telling the user why. Spaces
// around the number are allowed: for " 4096 " first is 1 and last is 4, which leaves "4096".
std::optional<uint32_t> EncoderDlg::ReadBitrate(DialogWindow& window) {
  const std::string text = window.Text(kBitrateEdit);
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  // Only digits pass, so a sign, which strtoull would accept, is refused here. Ten digits at most
  // also keep the conversion from overflowing 64 bits.
  const bool number = !digits.empty() && digits.size() <= kMaxBitrateDigits &&
                      digits.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long value = number ? std::strtoull(digits.c_str(), nullptr, kDecimal) : 0;
  // Ten digits can still exceed 32 bits: 4294967296 gets this prompt, while 10000000 fits and gets
  // the next one.
  if (!number || value > UINT32_MAX) {
    window.ShowMessage("Enter a positive integer.", kPromptCaption);
    return std::nullopt;
  }
  if (value > kMaxBitrate) {
    window.ShowMessage("Enter an integer between 0 and 9999999.", kPromptCaption);
    return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

void EncoderDlg::ShowBox(DialogWindow& window, const char* key) {
  window.ShowMessage(m_language.GetString(key), m_language.GetString("IDS_VIDEO_ENCODER"));
}

void EncoderDlg::OnOK(DialogWindow& window) {
  // Checked before anything else, so that a refused bitrate leaves the configuration, the owner's
  // store and the camera unchanged.
  const std::optional<uint32_t> bitrate = ReadBitrate(window);
  if (!bitrate) return;
  m_bitrate = *bitrate;
  const std::string codec = ComboText(window, kCodecList);
  const camera::Resolution size = ParseResolution(ComboText(window, kResolutionList));
  // Without the options or a chosen resolution the camera would be told a size of 0 by 0.
  if (!m_optionsRead || size.width <= 0 || size.height <= 0) {
    ShowBox(window, "IDS_ERROR");
    return;
  }
  // The result tells whether the profiles could be read again, not whether the camera took the
  // values; the user learns that from the message box shown inside the apply methods.
  const bool reread = m_media2 ? ApplyMedia2(window, codec, size) : ApplyMedia(window, codec, size);
  if (!reread) return;
  // The lists are built from the owner's stored profiles, so this has to wait for the reload. The
  // owner's current stream mode is passed back to it.
  m_owner.FillStreamCombos(m_owner.StreamMode());
  window.End(kOk);
}

bool EncoderDlg::ApplyMedia2(DialogWindow& window, const std::string& codec, camera::Resolution size) {
  camera::VideoEncoderModel& configuration = Configuration();
  configuration.encoding = codec;
  // Set even when the configuration had no GOV length before, which is what allows the plain
  // dereference where the write is built.
  configuration.gov_length = window.SliderPosition(kGovSlider);
  configuration.resolution = size;
  configuration.quality = static_cast<float>(window.SliderPosition(kQualitySlider));
  // Rate control is changed only where the configuration already has it; otherwise the write goes
  // out without that part.
  if (configuration.rate_control) {
    configuration.rate_control->bitrate_limit = static_cast<int32_t>(m_bitrate);
    // Without a list of frame rates the camera's own stays.
    if (window.ItemCount(kFrameRateList) > 0)
      configuration.rate_control->frame_rate_limit =
          static_cast<float>(std::atof(ComboText(window, kFrameRateList).c_str()));
  }
  // The old profile need not fit the codec just chosen, so neither the kept configuration nor the
  // write names one.
  configuration.profile.reset();
  // Happens before the sending, so the store shows the new values even if the camera refuses them,
  // until ReloadProfiles succeeds.
  KeepWritten(configuration);
  media::settings::Media2EncoderWrite write{.token = configuration.token,
                                            .name = configuration.name,
                                            .use_count = configuration.use_count,
                                            .multicast = configuration.multicast,
                                            .profile = std::nullopt,
                                            .encoding = configuration.encoding,
                                            .resolution = size,
                                            .quality = configuration.quality,
                                            .rate_control = std::nullopt,
                                            .gov_length = *configuration.gov_length};
  if (const auto& rate = configuration.rate_control) {
    write.rate_control = media::settings::Media2EncoderWrite::RateControl{
        .frame_rate_limit = rate->frame_rate_limit,
        .bitrate_limit = rate->bitrate_limit,
        .constant_bit_rate = rate->constant_bit_rate.value_or(false)};
  }
  {
    // The block limits this token time to the one write; ReloadProfiles asks the camera for
    // another.
    const RequestTime time(m_owner);
    const auto sent = media::settings::SendMedia2Encoder(m_owner.Link(), write, time.Text());
    if (sent.token_added && sent.outcome.OkOr200()) {
      ShowBox(window, "IDS_SUCCESS");
    } else {
      Log("%s\n", sent.token_added ? sent.outcome.fault.c_str() : "no token");
      ShowBox(window, "IDS_ERROR");
    }
  }
  // Also done after a refusal, so that the values kept above give way to what the camera really
  // holds.
  return ReloadProfiles(camera::MediaService::kMedia2);
}

bool EncoderDlg::ApplyMedia(DialogWindow& window, const std::string& codec, camera::Resolution size) {
  camera::VideoEncoderModel& configuration = m_configuration;
  // The profile names are taken from the camera's options. Where they name none, "Baseline" and
  // "SP" are used below.
  const auto first =
      Options() != nullptr ? media::settings::FirstProfilesOf(*Options()) : media::settings::FirstProfiles{};
  media::settings::MediaEncoderWrite write;
  const int32_t gov = window.SliderPosition(kGovSlider);
  // Both lengths are cleared and only the chosen codec's is set again, so after a change to JPEG
  // neither remains.
  configuration.mpeg4_gov_length.reset();
  configuration.h264_gov_length.reset();
  if (codec == "H264" || codec == "H265") {
    write.h264 = {.gov_length = gov, .profile = first.h264.value_or("Baseline")};
    configuration.h264_gov_length = gov;
    // A choice of H265 is written and kept as H264 as well. The difference reaches the camera
    // through the plus service, after this write has succeeded.
    configuration.encoding = "H264";
  } else if (codec == "JPEG") {
    configuration.encoding = "JPEG";
  } else if (codec == "MPEG4") {
    write.mpeg4 = {.gov_length = gov, .profile = first.mpeg4.value_or("SP")};
    configuration.mpeg4_gov_length = gov;
    configuration.encoding = "MPEG4";
  }
  configuration.resolution = size;
  configuration.quality = static_cast<float>(window.SliderPosition(kQualitySlider));
  if (auto& rate = configuration.rate_control) {
    rate->frame_rate_limit = static_cast<float>(window.SliderPosition(kFrameRateSlider));
    rate->encoding_interval = window.SliderPosition(kIntervalSlider);
    rate->bitrate_limit = static_cast<int32_t>(m_bitrate);
    write.rate_control = {.frame_rate_limit = static_cast<int32_t>(rate->frame_rate_limit),
                          .encoding_interval = *rate->encoding_interval,
                          .bitrate_limit = rate->bitrate_limit};
  }
  KeepWritten(configuration);
  write.token = configuration.token;
  write.name = configuration.name;
  write.use_count = configuration.use_count;
  write.encoding = configuration.encoding;
  write.resolution = size;
  write.quality = configuration.quality;
  write.multicast = configuration.multicast;
  write.session_timeout_ms = configuration.session_timeout_ms;
  // Declared outside the block because the plus service is asked after the block's token time is
  // gone.
  bool written = false;
  {
    const RequestTime time(m_owner);
    const auto sent = SendMediaEncoder(m_owner.Link(), write, time.Text());
    written = sent.token_added && sent.outcome.Ok();
    ShowBox(window, written ? "IDS_SUCCESS" : "IDS_ERROR");
  }
  // The plus service's codec follows only a configuration that the camera took.
  if (written) SetPlusVideoEncoder(codec == "H265");
  return ReloadProfiles(camera::MediaService::kMedia);
}

// The profiles again, into the owner's store: Media2 takes a result of 200 as well, Media only 0.
bool EncoderDlg::ReloadProfiles(camera::MediaService service) {
  const RequestTime time(m_owner);
  auto profiles = camera::AskProfiles(m_owner.Link(), service, time.Options());
  const bool media2 = service == camera::MediaService::kMedia2;
  // On failure the method returns before it touches the store, so the profiles there, with the
  // values from KeepWritten, remain and the dialog stays open.
  if (media2 ? !profiles.outcome.OkOr200() : !profiles.outcome.Ok()) return false;
  DialogStores& stores = m_owner.Stores();
  (media2 ? stores.media2_profiles : stores.media_profiles) = std::move(profiles.profiles);
  return true;
}

// Runs after the user has already been told of success, and its result isn't used by the caller,
// so a refusal here shows up in the log alone.
bool EncoderDlg::SetPlusVideoEncoder(bool h265) {
  const media::settings::PlusEncoderWrite write{.token = m_configuration.token,
                                                .name = m_configuration.token,
                                                .use_count = 1,
                                                .encoding = h265 ? "H265" : "SVAC",
                                                .smoothy = std::nullopt,
                                                .bitrate_type = std::nullopt,
                                                .extend_encode_mode = "NORMAL"};
  const RequestTime time(m_owner);
  const onvif::SoapOutcome outcome = media::settings::SendPlusEncoder(m_owner.Link(), write, time.Text());
  if (!outcome.Ok()) {
    Log("%s\n", outcome.fault.c_str());
    return false;
  }
  Log("Set video encoder OK\n");
  return true;
}

// The owner's stored profiles hold the new values until they are read again.
void EncoderDlg::KeepWritten(const camera::VideoEncoderModel& written) {
  // Compares encoder tokens, not profiles: when several profiles share one encoder configuration,
  // all of them receive the new values.
  auto& profiles = m_media2 ? m_owner.Stores().media2_profiles : m_owner.Stores().media_profiles;
  for (camera::MediaProfile& profile : profiles)
    if (profile.video_encoder && profile.video_encoder->token == written.token)
      profile.video_encoder = written;
}

}  // namespace quorix::ui::dialogs
