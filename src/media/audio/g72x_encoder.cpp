/*
 * Gathers PCM samples until they fill groups that end on a byte boundary, then codes and packs
 * those groups. StreamEncode appends to m_samples, passes each sample of a writable group through
 * CodeOf, and moves the remainder to the front. Init must succeed first; it picks the group size
 * and clears both the waiting samples and the predictor state.
 */
#include "media/audio/g72x_encoder.h"

#include <algorithm>
#include <new>

namespace quorix::media {
namespace {

constexpr int kMuLawBits = 8;
constexpr int kMuLawBias = 132;
constexpr int kMuLawClip = 0x7FFF;
constexpr std::size_t kFirstSampleRoom = 2000;

struct Packing {
  int bits;
  std::size_t samples;
  std::size_t bytes;
};

// The smallest groups that fill whole bytes: samples * bits equals bytes * 8, as in 8 * 3 = 24
// bits = 3 bytes. The largest, 40 bits, fits the 64-bit word used for packing.
constexpr Packing kPackings[] = {
    {.bits = 2, .samples = 4, .bytes = 1},          {.bits = 3, .samples = 8, .bytes = 3},
    {.bits = 4, .samples = 2, .bytes = 1},          {.bits = 5, .samples = 8, .bytes = 5},
    {.bits = kMuLawBits, .samples = 1, .bytes = 1},
};

}  // namespace

uint8_t MuLawOf(int16_t sample) {
  const int x = sample;
  const int mask = x < 0 ? 0x7F : 0xFF;
  // Worked in int, so -32768 can be negated. A sample of 1000 gives 1132, segment 3 and step 1, so
  // 0x31 ^ 0xFF = 0xCE; -1000 gives 0x4E.
  const int m = x < 0 ? kMuLawBias - x : x + kMuLawBias;
  // Also keeps the segment at 7 or less, so it fits its three bits.
  if (m > kMuLawClip) return static_cast<uint8_t>(0x7F ^ mask);
  int segment = 0;
  while (m > (1 << (8 + segment)) - 1) ++segment;
  return static_cast<uint8_t>(((segment << 4) | ((m >> (segment + 3)) & 0xF)) ^ mask);
}

bool G72XEncoder::Init(int bits_per_sample) {
  m_adpcm.Reset(bits_per_sample);
  // Cleared first, so that a failure below leaves the encoder off.
  m_bits = 0;
  m_held = 0;
  const auto* packing = std::find_if(std::begin(kPackings), std::end(kPackings),
                                     [&](const Packing& p) { return p.bits == bits_per_sample; });
  if (packing == std::end(kPackings)) return false;
  try {
    m_samples.assign(kFirstSampleRoom, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_bits = bits_per_sample;
  m_groupSamples = packing->samples;
  m_groupBytes = packing->bytes;
  return true;
}

int G72XEncoder::CodeOf(int16_t sample) {
  // G.726 works on 14-bit linear samples.
  return m_bits == kMuLawBits ? MuLawOf(sample) : m_adpcm.Encode(sample >> 2);
}

std::size_t G72XEncoder::StreamEncode(const int16_t* samples, std::size_t count, uint8_t* out,
                                      std::size_t capacity) {
  if (m_bits == 0 || (samples == nullptr && count > 0)) return 0;
  if (m_held + count > m_samples.size()) {
    try {
      m_samples.resize(m_held + count);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  std::copy(samples, samples + count, m_samples.begin() + static_cast<std::ptrdiff_t>(m_held));
  m_held += count;

  // Samples are coded only when their group can be written, because coding a sample moves the
  // predictor on and cannot be repeated. At 3 bits, 10 samples give one group of 3 bytes and leave
  // 2 waiting.
  const std::size_t groups = out == nullptr ? 0 : std::min(m_held / m_groupSamples, capacity / m_groupBytes);
  const int16_t* next = m_samples.data();
  for (std::size_t group = 0; group < groups; ++group) {
    uint64_t packed = 0;
    for (std::size_t i = 0; i < m_groupSamples; ++i) {
      packed |= static_cast<uint64_t>(CodeOf(*next++)) << (static_cast<std::size_t>(m_bits) * i);
    }
    for (std::size_t byte = 0; byte < m_groupBytes; ++byte)
      *out++ = static_cast<uint8_t>(packed >> (8 * byte));
  }
  const std::size_t used = groups * m_groupSamples;
  std::copy(m_samples.begin() + static_cast<std::ptrdiff_t>(used),
            m_samples.begin() + static_cast<std::ptrdiff_t>(m_held), m_samples.begin());
  m_held -= used;
  return groups * m_groupBytes;
}

}  // namespace quorix::media
