// The record through which the stream-settings reader and writer exchange settings with the makers'
// getters and setters: the channel, the stream count and eight stream blocks of 56 whole numbers, of which
// the makers use twelve. Zero-filled before use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorix::makers {

enum MakerCodec : int32_t { kMakerH264 = 0, kMakerH265 = 1, kMakerMjpeg = 2 };
enum MakerRateControl : int32_t { kRateNotSet = 0, kRateVbr = 1, kRateCbr = 2, kRateSmart = 3 };

struct MakerStreamBlock {
  int32_t reserved_00;
  int32_t width;
  int32_t height;
  int32_t codec;         // MakerCodec
  int32_t gop;           // frames
  int32_t rate_control;  // MakerRateControl
  int32_t vbr_quality;   // 1 the highest to 5 the lowest
  int32_t vbr_bitrate;   // kbit/s
  int32_t vbr_frame_rate;
  std::array<int32_t, 4> kept_09;  // written by no maker, copied unchanged
  int32_t cbr_bitrate;
  int32_t cbr_frame_rate;
  std::array<int32_t, 4> kept_15;
  int32_t smart_bitrate;
  int32_t smart_frame_rate;
  std::array<int32_t, 35> unused_21;
};
inline constexpr std::size_t kStreamBlockWords = 56;
static_assert(sizeof(MakerStreamBlock) == kStreamBlockWords * sizeof(int32_t));

inline constexpr int kMaxMakerStreams = 8;
inline constexpr std::size_t kSettingsHeadWords = 2;
inline constexpr std::size_t kSettingsTailWords = 32;

struct MakerStreamSettings {
  int32_t channel;
  int32_t stream_count;  // at most kMaxMakerStreams
  std::array<MakerStreamBlock, kMaxMakerStreams> streams;
  std::array<int32_t, kSettingsTailWords> unused_tail;
};
static_assert(sizeof(MakerStreamSettings) ==
              (kSettingsHeadWords + kMaxMakerStreams * kStreamBlockWords + kSettingsTailWords) *
                  sizeof(int32_t));

}  // namespace quorix::makers
