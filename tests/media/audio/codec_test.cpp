// The two-way audio codec: G.711 mu-law bytes, G.726 at its four rates through a decoder that follows the
// same algorithm, the packing of code words, and what Init refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "media/audio/g726_state.h"
#include "media/audio/g72x_encoder.h"

namespace quorix::media {
namespace {

struct MuLawCase {
  int16_t sample;
  uint8_t code;
};

TEST(MuLaw, GivesTheStandardByteForEachSample) {
  const MuLawCase cases[] = {
      {0, 0xFF},     {-1, 0x7F},     {1, 0xFF},    {32767, 0x80}, {-32768, 0x00}, {1000, 0xCE},
      {-1000, 0x4E}, {100, 0xF2},    {123, 0xF0},  {124, 0xEF},   {-124, 0x6F},   {32635, 0x80},
      {32636, 0x80}, {-32635, 0x00}, {8000, 0xA0}, {-8000, 0x20}, {255, 0xE7},    {2000, 0xBF},
  };
  for (const MuLawCase& c : cases) {
    EXPECT_EQ(MuLawOf(c.sample), c.code) << "sample " << c.sample;
  }
}

TEST(MuLaw, EncoderWritesOneByteForEverySample) {
  G72XEncoder encoder;
  ASSERT_TRUE(encoder.Init(8));
  const std::vector<int16_t> samples = {0, -1, 32767, -32768, 1000};
  std::vector<uint8_t> out(samples.size());
  ASSERT_EQ(encoder.StreamEncode(samples.data(), samples.size(), out.data(), out.size()), samples.size());
  EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0x7F, 0x80, 0x00, 0xCE}));
}

TEST(G72XEncoderInit, RefusesEveryOtherWidth) {
  G72XEncoder encoder;
  for (const int bits : {0, 1, 6, 7, 9, 16, -4}) {
    EXPECT_FALSE(encoder.Init(bits)) << bits;
    const int16_t sample = 1000;
    uint8_t out[4] = {};
    EXPECT_EQ(encoder.StreamEncode(&sample, 1, out, sizeof out), 0u) << bits;
  }
  for (const int bits : {2, 3, 4, 5, 8}) EXPECT_TRUE(encoder.Init(bits)) << bits;
}

// Samples of two tones, as a voice-band test signal.
std::vector<int16_t> TwoTones(std::size_t count) {
  std::vector<int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / 8000.0;
    const double value = 7000.0 * std::sin(2 * std::numbers::pi * 440.0 * t) +
                         3000.0 * std::sin(2 * std::numbers::pi * 1700.0 * t);
    samples[i] = static_cast<int16_t>(std::lround(value));
  }
  return samples;
}

// Reads code words back out of the packed bytes: groups in order, the first code in the lowest bits.
std::vector<int> Unpack(const std::vector<uint8_t>& bytes, int bits) {
  const std::size_t group_samples = bits == 3 || bits == 5 ? 8 : 8 / static_cast<std::size_t>(bits);
  const std::size_t group_bytes = group_samples * static_cast<std::size_t>(bits) / 8;
  std::vector<int> codes;
  for (std::size_t at = 0; at + group_bytes <= bytes.size(); at += group_bytes) {
    uint64_t packed = 0;
    for (std::size_t i = 0; i < group_bytes; ++i) packed |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    for (std::size_t i = 0; i < group_samples; ++i) {
      codes.push_back(
          static_cast<int>((packed >> (i * static_cast<std::size_t>(bits))) & ((1u << bits) - 1)));
    }
  }
  return codes;
}

struct RateCase {
  int bits;
  std::size_t bytes_for_2000;
  double min_snr_db;
};

// A fault in the quantizer, its tables, the adaptation or the packing either desynchronises the decoder or
// costs far more than these margins.
TEST(G726, TwoTonesComeBackThroughADecoderAtEveryRate) {
  const RateCase cases[] = {
      {.bits = 2, .bytes_for_2000 = 500, .min_snr_db = 12.0},
      {.bits = 3, .bytes_for_2000 = 750, .min_snr_db = 19.0},
      {.bits = 4, .bytes_for_2000 = 1000, .min_snr_db = 25.0},
      {.bits = 5, .bytes_for_2000 = 1250, .min_snr_db = 31.0},
  };
  const std::vector<int16_t> input = TwoTones(2000);
  for (const RateCase& c : cases) {
    G72XEncoder encoder;
    ASSERT_TRUE(encoder.Init(c.bits));
    std::vector<uint8_t> out(4000);
    const std::size_t written = encoder.StreamEncode(input.data(), input.size(), out.data(), out.size());
    ASSERT_EQ(written, c.bytes_for_2000) << c.bits;
    out.resize(written);

    G726State decoder(c.bits);
    const std::vector<int> codes = Unpack(out, c.bits);
    ASSERT_EQ(codes.size(), input.size());
    double signal = 0;
    double noise = 0;
    // The first 200 samples let the predictor settle.
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const double decoded = decoder.Decode(codes[i]) * 4.0;
      if (i < 200) continue;
      signal += static_cast<double>(input[i]) * input[i];
      noise += (decoded - input[i]) * (decoded - input[i]);
    }
    const double snr = 10.0 * std::log10(signal / noise);
    EXPECT_GT(snr, c.min_snr_db) << c.bits << " bits";
  }
}

struct FirstStep {
  int bits;
  int code;
  int sample;  // 14-bit
};

// From the initial state (scale factor 544, no prediction) the first code words and reconstructed values
// follow by hand from the Recommendation's arithmetic.
TEST(G726, FirstStepsFollowTheFixedPointArithmetic) {
  const FirstStep decoded[] = {
      {2, 0, 3},  {2, 1, 15},  {2, 2, -15}, {3, 3, 15},  {4, 1, 2},
      {4, 7, 22}, {4, 8, -22}, {4, 15, 0},  {5, 15, 47}, {5, 16, -47},
  };
  for (const FirstStep& step : decoded) {
    G726State decoder(step.bits);
    EXPECT_EQ(decoder.Decode(step.code), step.sample) << step.bits << " bits, code " << step.code;
  }
  const FirstStep encoded[] = {{4, 7, 1000}, {4, 8, -1000}, {4, 15, 0}, {4, 15, 1}, {4, 1, 2}, {4, 2, 5}};
  for (const FirstStep& step : encoded) {
    G726State encoder(step.bits);
    EXPECT_EQ(encoder.Encode(step.sample), step.code) << "sample " << step.sample;
  }
  // The second step: the scale factor has moved to 697 and the predictor still gives 0.
  G726State decoder(4);
  decoder.Decode(7);
  EXPECT_EQ(decoder.Decode(7), 26);
}

TEST(G726, SilenceStaysSilentAndNeverSendsAnAllZeroWord) {
  for (const int bits : {3, 4, 5}) {
    G726State encoder(bits);
    G726State decoder(bits);
    for (int i = 0; i < 100; ++i) {
      const int code = encoder.Encode(0);
      EXPECT_NE(code, 0) << bits;
      EXPECT_EQ(decoder.Decode(code), 0) << bits;
    }
  }
}

// Feeding the same samples in pieces, or into too little room, gives the bytes of one call: what does not
// fill a group, or does not fit, waits for the next call.
TEST(G726, PiecesAndShortRoomGiveTheBytesOfOneCall) {
  const std::vector<int16_t> input = TwoTones(64);
  for (const int bits : {2, 3, 4, 5, 8}) {
    G72XEncoder whole;
    ASSERT_TRUE(whole.Init(bits));
    std::vector<uint8_t> expected(128);
    expected.resize(whole.StreamEncode(input.data(), input.size(), expected.data(), expected.size()));

    G72XEncoder pieces;
    ASSERT_TRUE(pieces.Init(bits));
    std::vector<uint8_t> got;
    std::size_t at = 0;
    for (const std::size_t piece : {13u, 3u, 1u, 20u, 27u}) {
      uint8_t room[5];  // one group of the widest packing
      std::size_t written = pieces.StreamEncode(input.data() + at, piece, room, sizeof room);
      got.insert(got.end(), room, room + written);
      while (written != 0) {
        written = pieces.StreamEncode(nullptr, 0, room, sizeof room);
        got.insert(got.end(), room, room + written);
      }
      at += piece;
    }
    EXPECT_EQ(got, expected) << bits << " bits";
  }
}

TEST(G726, InitStartsTheStreamAfresh) {
  const std::vector<int16_t> input = TwoTones(400);
  G72XEncoder encoder;
  std::vector<uint8_t> first(200);
  std::vector<uint8_t> second(200);
  ASSERT_TRUE(encoder.Init(4));
  const int16_t odd_one = 1234;  // waits in the encoder, unpaired
  encoder.StreamEncode(&odd_one, 1, first.data(), 0);
  first.resize(encoder.StreamEncode(input.data(), input.size(), first.data(), first.size()));
  ASSERT_TRUE(encoder.Init(4));
  second.resize(encoder.StreamEncode(input.data(), input.size(), second.data(), second.size()));
  G72XEncoder fresh;
  ASSERT_TRUE(fresh.Init(4));
  std::vector<uint8_t> expected(200);
  expected.resize(fresh.StreamEncode(input.data(), input.size(), expected.data(), expected.size()));
  EXPECT_EQ(second, expected);
  EXPECT_NE(first, expected);
}

}  // namespace
}  // namespace quorix::media
