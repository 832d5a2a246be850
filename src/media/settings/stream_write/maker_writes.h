// The makers' side of writing stream settings, as plain functions: the host's blocks edited into the
// settings that a maker's line read from its camera, the speed dome's parameter update, and the one-stream
// request of "SET_RESO" as a whole stream-settings record.
#pragma once

#include <cstdint>
#include <string>

#include "makers/client/maker_stream_settings.h"
#include "quorix/video_settings.h"

namespace quorix::media::settings {

// What the log lines of the makers' edit name.
struct MakerEditFacts {
  std::string device_address;
  const void* object = nullptr;
};

// The channel that a maker's line is asked for: the host's camera index up to 1024, else 0; the LAPI line on
// a device of several video sources counts its channels from 1.
int32_t MakerChannelOf(int32_t camera_index, bool lapi_several_sources);

// The streams that the host's record names, at most eight; the count that the camera read stays where the
// record names none.
int StreamsToEdit(const VS_SETTING3& record);

// Writes the host's blocks over the camera's streams; what a block leaves at 0 stays the camera's.
void EditMakerStreams(const VS_SETTING3& record, makers::MakerStreamSettings& camera,
                      const MakerEditFacts& facts);

// The speed dome's parameter update for the record's streams: "&"-led items, then one more "&".
std::string SpeedDomeUpdateText(const VS_SETTING3& record);

// The whole record that "SET_RESO" hands to the writer: the blocks before the asked stream left at zero, so
// that those streams keep the camera's settings. The stream index must lie in 0..7.
VS_SETTING3 SettingsOfReso(const RESO_SETTING& reso, const std::string& camera_address, const void* object);

}  // namespace quorix::media::settings
