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
                            if (response.ImagingOptions != nullptr)
                              answer.options = OptionsOf(*response.ImagingOptions);
                          });
  return answer;
}

}  // namespace quorix::camera
