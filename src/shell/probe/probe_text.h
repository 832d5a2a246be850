// The small readings of what a host or a camera wrote: the connection time-out, hardware addresses, the
// camera name scope, makers' profile numbers and firmware texts, iris steps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "camera/brand_rules.h"

namespace quorix::probe {

// The host's connection time-out in seconds. Above 1000 it is taken for milliseconds and kept within 5 to
// 100 s; then less than 5 becomes 5 and more than 100 becomes 30.
int NormaliseTimeout(int timeout);

// A hardware address written 00:11:22:AA:BB:CC, 00-11-22-AA-BB-CC or 001122AABBCC. Of each number its low
// byte counts; bytes that cannot be read stay 0.
std::array<uint8_t, 6> ParseMac(std::string_view text);

// The camera's name in a scope item: what follows the standard's name scope. Nothing when the item holds
// none.
std::optional<std::string> CameraNameOfScope(std::string_view item);

// The profile number that some makers write into their profile tokens: the fifth number less one of
// "token:%d/%d/%d/%d/%d/..." for Uniview and its line, the number of "protoken_%d_..." for BRIMWATER_1;
// 0 for other makers and for tokens of another form.
int ParseProfileNumber(const camera::BrandRules& rules, std::string_view token);

// The four numbers of a firmware text of the maker's lines, "V%d_%d_%d_%d"; those that cannot be read are 0.
std::array<int32_t, 4> ParseMakerFirmware(std::string_view text);

// A float that a camera reported, cut toward zero to a whole number within the 32-bit range.
int32_t CutToWhole(double value);

// The steps of the host's iris control over the camera's iris range.
int32_t IrisSteps(float min, float max, bool two_step_model);

}  // namespace quorix::probe
