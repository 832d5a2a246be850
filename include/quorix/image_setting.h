// The image-settings record that ONVIFSetInfo answers with. A group is written only when its present byte
// is 1; modes are the ONVIF enumerations in schema order.
#pragma once

#include <cstddef>
#include <cstdint>

struct OnvifImageSetting {
  uint8_t backlight_present;
  uint8_t backlight_mode;  // 0 OFF, 1 ON
  uint8_t reserved_02[2];
  float backlight_level;
  float backlight_level_max;
  float backlight_level_min;
  uint8_t brightness_present;
  uint8_t reserved_11[3];
  float brightness;
  float brightness_max;
  float brightness_min;
  uint8_t saturation_present;
  uint8_t reserved_21[3];
  float saturation;
  float saturation_max;
  float saturation_min;
  uint8_t contrast_present;
  uint8_t reserved_31[3];
  float contrast;
  float contrast_max;
  float contrast_min;
  uint8_t exposure_present;
  uint8_t exposure_mode;      // 0 AUTO, 1 MANUAL
  uint8_t exposure_priority;  // 0 LowNoise, 1 FrameRate
  uint8_t reserved_43;
  float exposure_time;
  float exposure_time_max;
  float exposure_time_min;
  int32_t window_left;
  int32_t window_top;
  int32_t window_right;
  int32_t window_bottom;
  float gain;
  float gain_max;
  float gain_min;
  float iris;
  float iris_max;
  float iris_min;
  uint8_t ir_cut_present;
  uint8_t ir_cut_mode;  // 0 ON, 1 OFF, 2 AUTO
  uint8_t reserved_7a[2];
  uint8_t sharpness_present;
  uint8_t reserved_7d[3];
  float sharpness;
  float sharpness_max;
  float sharpness_min;
  uint8_t wdr_present;
  uint8_t wdr_mode;  // 0 OFF, 1 ON
  uint8_t reserved_8e[2];
  float wdr_level;
  uint8_t reserved_94[8];
  uint8_t white_balance_present;
  uint8_t white_balance_mode;  // 0 AUTO, 1 MANUAL
  uint8_t reserved_9e[2];
  float cr_gain;
  float cr_gain_max;
  float cr_gain_min;
  float cb_gain;
  float cb_gain_max;
  float cb_gain_min;
  uint8_t reserved_b8[128];
};

static_assert(sizeof(OnvifImageSetting) == 312);
static_assert(offsetof(OnvifImageSetting, backlight_mode) == 0x01);
static_assert(offsetof(OnvifImageSetting, backlight_level) == 0x04);
static_assert(offsetof(OnvifImageSetting, backlight_level_max) == 0x08);
static_assert(offsetof(OnvifImageSetting, backlight_level_min) == 0x0C);
static_assert(offsetof(OnvifImageSetting, brightness_present) == 0x10);
static_assert(offsetof(OnvifImageSetting, brightness) == 0x14);
static_assert(offsetof(OnvifImageSetting, brightness_max) == 0x18);
static_assert(offsetof(OnvifImageSetting, brightness_min) == 0x1C);
static_assert(offsetof(OnvifImageSetting, saturation_present) == 0x20);
static_assert(offsetof(OnvifImageSetting, saturation) == 0x24);
static_assert(offsetof(OnvifImageSetting, saturation_max) == 0x28);
static_assert(offsetof(OnvifImageSetting, saturation_min) == 0x2C);
static_assert(offsetof(OnvifImageSetting, contrast_present) == 0x30);
static_assert(offsetof(OnvifImageSetting, contrast) == 0x34);
static_assert(offsetof(OnvifImageSetting, contrast_max) == 0x38);
static_assert(offsetof(OnvifImageSetting, contrast_min) == 0x3C);
static_assert(offsetof(OnvifImageSetting, exposure_present) == 0x40);
static_assert(offsetof(OnvifImageSetting, exposure_mode) == 0x41);
static_assert(offsetof(OnvifImageSetting, exposure_priority) == 0x42);
static_assert(offsetof(OnvifImageSetting, exposure_time) == 0x44);
static_assert(offsetof(OnvifImageSetting, exposure_time_max) == 0x48);
static_assert(offsetof(OnvifImageSetting, exposure_time_min) == 0x4C);
static_assert(offsetof(OnvifImageSetting, window_left) == 0x50);
static_assert(offsetof(OnvifImageSetting, window_top) == 0x54);
static_assert(offsetof(OnvifImageSetting, window_right) == 0x58);
static_assert(offsetof(OnvifImageSetting, window_bottom) == 0x5C);
static_assert(offsetof(OnvifImageSetting, gain) == 0x60);
static_assert(offsetof(OnvifImageSetting, gain_max) == 0x64);
static_assert(offsetof(OnvifImageSetting, gain_min) == 0x68);
static_assert(offsetof(OnvifImageSetting, iris) == 0x6C);
static_assert(offsetof(OnvifImageSetting, iris_max) == 0x70);
static_assert(offsetof(OnvifImageSetting, iris_min) == 0x74);
static_assert(offsetof(OnvifImageSetting, ir_cut_present) == 0x78);
static_assert(offsetof(OnvifImageSetting, ir_cut_mode) == 0x79);
static_assert(offsetof(OnvifImageSetting, sharpness_present) == 0x7C);
static_assert(offsetof(OnvifImageSetting, sharpness) == 0x80);
static_assert(offsetof(OnvifImageSetting, sharpness_max) == 0x84);
static_assert(offsetof(OnvifImageSetting, sharpness_min) == 0x88);
static_assert(offsetof(OnvifImageSetting, wdr_present) == 0x8C);
static_assert(offsetof(OnvifImageSetting, wdr_mode) == 0x8D);
static_assert(offsetof(OnvifImageSetting, wdr_level) == 0x90);
static_assert(offsetof(OnvifImageSetting, white_balance_present) == 0x9C);
static_assert(offsetof(OnvifImageSetting, white_balance_mode) == 0x9D);
static_assert(offsetof(OnvifImageSetting, cr_gain) == 0xA0);
static_assert(offsetof(OnvifImageSetting, cr_gain_max) == 0xA4);
static_assert(offsetof(OnvifImageSetting, cr_gain_min) == 0xA8);
static_assert(offsetof(OnvifImageSetting, cb_gain) == 0xAC);
static_assert(offsetof(OnvifImageSetting, cb_gain_max) == 0xB0);
static_assert(offsetof(OnvifImageSetting, cb_gain_min) == 0xB4);
