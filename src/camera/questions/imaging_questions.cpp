#include "camera/questions/imaging_questions.h"

#include "camera/camera_link.h"
#include "camera/questions/answer_values.h"
#include "camera/questions/question.h"
#include "soapImagingBindingProxy.h"

namespace quorix::camera {
namespace {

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

static_assert(kExposureModeAuto == static_cast<int>(tt__ExposureMode::AUTO));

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

}  // namespace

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
                            const tt__ImagingOptions20* found = response.ImagingOptions;
                            if (found == nullptr) return;
                            answer.options = OptionsOf(*found);
                            if (found->Exposure != nullptr)
                              answer.exposure_iris = RangeOf(found->Exposure->Iris);
                          });
  return answer;
}

onvif::SoapOutcome SetImagingSettings(camera::CameraLink& link, const std::string& video_source_token,
                                      const ImagingSettingsChange& change, const AskOptions& options) {
  // The request points into these copies, which outlive the exchange.
  ImagingSettingsChange sent = change;
  auto pointer = [](std::optional<float>& value) { return value ? &*value : nullptr; };
  tt__ImagingSettings20 settings;
  settings.Brightness = pointer(sent.brightness);
  settings.ColorSaturation = pointer(sent.color_saturation);
  settings.Contrast = pointer(sent.contrast);
  settings.Sharpness = pointer(sent.sharpness);
  tt__Exposure20 exposure;
  if (sent.exposure) {
    exposure.Mode = sent.exposure->manual ? tt__ExposureMode::MANUAL : tt__ExposureMode::AUTO;
    exposure.ExposureTime = pointer(sent.exposure->exposure_time);
    exposure.Gain = pointer(sent.exposure->gain);
    exposure.Iris = pointer(sent.exposure->iris);
    settings.Exposure = &exposure;
  }
  tt__FocusConfiguration20 focus;
  if (sent.manual_focus) {
    focus.AutoFocusMode = *sent.manual_focus ? tt__AutoFocusMode::MANUAL : tt__AutoFocusMode::AUTO;
    settings.Focus = &focus;
  }
  tt__IrCutFilterMode ir_cut = tt__IrCutFilterMode::OFF;
  if (sent.ir_cut_filter_auto) {
    ir_cut = *sent.ir_cut_filter_auto ? tt__IrCutFilterMode::AUTO : tt__IrCutFilterMode::OFF;
    settings.IrCutFilter = &ir_cut;
  }
  _timg__SetImagingSettings request;
  request.VideoSourceToken = video_source_token;
  request.ImagingSettings = &settings;
  return SendCommand(link, link.Addresses().imaging, options, &ImagingBindingProxy::SetImagingSettings,
                     request);
}

onvif::SoapOutcome MoveFocus(camera::CameraLink& link, const std::string& video_source_token,
                             const FocusMove& move, const AskOptions& options) {
  tt__ContinuousFocus continuous;
  continuous.Speed = move.continuous_speed;
  float relative_speed = move.relative ? move.relative->speed : 0;
  tt__RelativeFocus relative;
  relative.Distance = move.relative ? move.relative->distance : 0;
  relative.Speed = &relative_speed;
  tt__FocusMove focus;
  focus.Continuous = &continuous;
  if (move.relative) focus.Relative = &relative;
  _timg__Move request;
  request.VideoSourceToken = video_source_token;
  request.Focus = &focus;
  return SendCommand(link, link.Addresses().imaging, options, &ImagingBindingProxy::Move, request);
}

onvif::SoapOutcome StopFocus(camera::CameraLink& link, const std::string& video_source_token,
                             const AskOptions& options) {
  _timg__Stop request;
  request.VideoSourceToken = video_source_token;
  return SendCommand(link, link.Addresses().imaging, options, &ImagingBindingProxy::Stop, request);
}

}  // namespace quorix::camera
