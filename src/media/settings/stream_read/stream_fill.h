// The stream settings that the host reads, filled from what the camera answered: its Media2 or Media
// profiles, with what some makers' lines add over their own interfaces, or the makers' own stream record.
// Plain functions of the answers; the asking is the reader's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/host_field.h"
#include "camera/questions/media_model.h"
#include "camera/questions/media_questions.h"
#include "makers/client/maker_stream_settings.h"
#include "quorix/video_settings.h"

namespace quorix::media::settings {

// The rate-control modes that the LAPI line's stream listing gives.
enum LapiRateMode : int32_t { kLapiConstant = 0, kLapiVariable = 1, kLapiSmart = 2 };

// Which lines' own readings the camera takes.
struct StreamReadLine {
  bool lapi_rates =
      false;  // the LAPI line: rate control from its stream listing, quality on the host's scale
  bool lapi_maker_as_sent = false;  // manufacturer exactly the LAPI line's name: stream count and GOV length
  bool dome = false;                // the speed dome: rate control from its parameter CGI
  bool plus_encoder = false;        // Media: the plus service tells the H.265 encoding and CBR
};

// What the makers' interfaces and the plus service answer, asked while the settings are filled; each
// empty when its request failed.
struct StreamReadExtras {
  std::function<std::optional<int32_t>()> lapi_stream_count;
  std::function<std::optional<int32_t>(int32_t stream)> lapi_rate_mode;     // LapiRateMode, or another number
  std::function<std::optional<int32_t>(int32_t stream)> dome_rate_control;  // VsRateControl
  std::function<camera::PlusEncoderAnswer(const std::string& configuration_token)> plus_encoder;
};

struct StreamFillContext {
  std::string_view camera_address;  // for the log
  StreamReadLine line;
  StreamReadExtras extras;
};

// Media2: the first two profiles, or as many streams as the LAPI line counts, at most 8. Nothing when a
// profile read carries no configuration set.
std::optional<VS_SETTING3> FillFromMedia2(const std::vector<camera::MediaProfile>& profiles,
                                          const StreamFillContext& context);

// Media: the first two profiles. Nothing when one of them has no video encoder.
std::optional<VS_SETTING3> FillFromMedia(const std::vector<camera::MediaProfile>& profiles,
                                         const StreamFillContext& context);

// The makers' own record. `lapi_channels`: the LAPI line on a device of several video sources, whose
// channels count from 1. `host_camera_number` is the connection record's, for the log.
VS_SETTING3 FillFromMaker(const makers::MakerStreamSettings& maker, bool lapi_channels,
                          std::string_view camera_address, int32_t host_camera_number);

}  // namespace quorix::media::settings
