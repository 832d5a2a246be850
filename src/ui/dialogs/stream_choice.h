// What the profile selection dialog shows of the streams: each stream's encoder summary, and which profile
// of a video source each stream takes first.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "camera/questions/media_model.h"
#include "ui/dialogs/dialog_camera.h"

namespace quorix::ui::dialogs {

// The five texts of one stream's summary: codec, resolution, quality, frame rate, GOV.
struct StreamSummary {
  std::string codec, resolution, quality, frame_rate, gov;
  bool operator==(const StreamSummary&) const = default;
};

// The summary's text for a profile without an encoder, in every field.
inline constexpr const char* kNotAvailable = "n/a";

// The plus service's encoding of a configuration ("H265", "SVAC"), asked only for the maker's line.
using PlusEncodingQuestion =
    std::function<std::optional<std::string>(const std::string& configuration_token)>;

// Writes the profile's video encoder into the summary in the form of its service; a value the encoder does
// not give leaves its text as it was. A profile without an encoder shows "n/a" throughout. A Media profile
// whose plus encoding is H265 shows that codec; `plus` may be empty.
void SummariseEncoder(const camera::MediaProfile& profile, camera::MediaService service,
                      const PlusEncodingQuestion& plus, StreamSummary& summary);

// The position in the profile list of the n-th profile (from 0) whose video source is the camera's
// `camera_index`-th; 0 when the source or the profile does not exist.
int ProfilePositionOnSource(const DialogStores& stores, bool media2, int camera_index, int n);

}  // namespace quorix::ui::dialogs
