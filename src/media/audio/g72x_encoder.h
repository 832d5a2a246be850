// The audio codec of two-way audio: 16-bit linear PCM in, ITU-T G.711 mu-law (8 bits per sample) or ITU-T
// G.726 (2, 3, 4 or 5 bits per sample: 16 to 40 kbit/s at 8000 Hz) out, packed in whole groups of samples,
// the first sample's code in the lowest bits. Samples that do not fill a group wait for the next call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/audio/g726_state.h"

namespace quorix::media {

// G.711 mu-law of one 16-bit sample.
uint8_t MuLawOf(int16_t sample);

class G72XEncoder {
 public:
  // Starts afresh at 8 (G.711) or 2 to 5 bits per sample; false for any other number, after which nothing
  // is encoded until a good one is given.
  bool Init(int bits_per_sample);
  int BitsPerSample() const { return m_bits; }

  // Takes `count` samples after those still waiting, encodes every whole group that `capacity` bytes of
  // `out` can hold, and returns the number of bytes written; the samples left over wait. 0, and nothing
  // taken, when the samples cannot be kept.
  std::size_t StreamEncode(const int16_t* samples, std::size_t count, uint8_t* out, std::size_t capacity);

 private:
  int CodeOf(int16_t sample);

  int m_bits = 0;
  std::size_t m_groupSamples = 1;
  std::size_t m_groupBytes = 1;
  G726State m_adpcm;
  std::vector<int16_t> m_samples;
  std::size_t m_held = 0;
};

}  // namespace quorix::media
