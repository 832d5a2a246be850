// One profile's encoder as the host's encoder-options entry holds it: the profile's tokens, the encoder's
// current values and the options the camera offers for it. The video interface's profile-video list and
// ONVIFSetInfo's encoder options share the entry's layout and fill it here, from the plain answers of
// media_questions.h. Texts are cut to their fields and terminated; lists stop at 64 elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "camera/questions/media_model.h"
#include "quorix/set_info_records.h"

namespace quorix::media::settings {

// What a filler writes for a value that the camera left out.
enum class AbsentValue {
  kNeutral,    // the field's neutral value: 0, an empty token, or the options' codec name all the same
  kUntouched,  // nothing: the host's value stays
};

// The Media service: the profile token, and for a profile with an encoder its source and encoder tokens,
// its codec ("JPEG", "MPEG4" or "H264"), size, quality, rate control and GOV length. Then, for a profile with
// an encoder, the options: `options` is null when they could not be read (the codec list is then empty).
void FillMediaEncoderEntry(const camera::MediaProfile& profile, const camera::EncoderOptions* options,
                           OnvifEncoderOptions& entry, AbsentValue absent);

// The Media2 service: the tokens that the profile's configuration set names, the encoder's Encoding text as
// it arrived with its size, quality and rate control; then, when `options` is not null, the codec list and
// the ranges, resolutions, frame rates and GOV values of the options block of the current codec (the last
// that matches exactly, else the first).
void FillMedia2EncoderEntry(const camera::MediaProfile& profile, const camera::EncoderOptions* options,
                            OnvifEncoderOptions& entry, AbsentValue absent);

// The whole numbers of a list such as "30 25 12.5": each word's leading decimal digits (none: 0), at most
// `limit` of them.
std::vector<int32_t> LeadingIntegers(const std::string& text, std::size_t limit);

}  // namespace quorix::media::settings
