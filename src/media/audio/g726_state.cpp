/*
 * Turns samples into code words and back by coding only the difference between a sample and its
 * prediction. Encode and Decode both take the scale factor and the prediction from the state as it
 * stood before the sample, rebuild the quantized difference from the code word, and hand it to
 * Update. Encode never feeds the true difference into the state, since a decoder could not know
 * it; that keeps both ends in step. The state therefore depends on the order of calls, and one
 * object must not serve two streams or both directions.
 */
#include "media/audio/g726_state.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace quorix::media {
namespace {

// What differs between the four rates. Indexes are the code word's magnitude; logs are log2 with seven
// fraction bits, normalised by the scale factor; multipliers are sixteenths.
struct Rate {
  int bits;
  std::span<const int> thresholds;   // magnitude = number of thresholds at or below the normalised log
  std::span<const int> levels;       // the normalised log of each magnitude's reconstructed value
  std::span<const int> multipliers;  // W: moves the scale factor
  std::span<const int> weights;      // F: feeds the speed control
  bool avoid_zero_word;  // a positive zero magnitude goes out as the negative one, never as all zeros
  int leak_shift;        // of the zero coefficients
};

constexpr int k16Thresholds[] = {261};
constexpr int k16Levels[] = {116, 365};
constexpr int k16Multipliers[] = {-22, 439};
constexpr int k16Weights[] = {0, 7};

constexpr int k24Thresholds[] = {8, 218, 331};
constexpr int k24Levels[] = {-2048, 135, 273, 373};
constexpr int k24Multipliers[] = {-4, 30, 137, 582};
constexpr int k24Weights[] = {0, 1, 2, 7};

constexpr int k32Thresholds[] = {-124, 80, 178, 246, 300, 349, 400};
constexpr int k32Levels[] = {-2048, 4, 135, 213, 273, 323, 373, 425};
constexpr int k32Multipliers[] = {-12, 18, 41, 64, 112, 198, 355, 1122};
constexpr int k32Weights[] = {0, 0, 0, 1, 1, 1, 3, 7};

constexpr int k40Thresholds[] = {-122, -16, 68, 139, 198, 250, 298, 339, 378, 413, 445, 475, 502, 528, 553};
constexpr int k40Levels[] = {-2048, -66, 28, 104, 169, 224, 274, 318, 358, 395, 429, 459, 488, 514, 539, 566};
constexpr int k40Multipliers[] = {14, 14, 24, 39, 40, 41, 58, 100, 141, 179, 219, 280, 358, 440, 529, 696};
constexpr int k40Weights[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 6};

// Ordered by bits from 2 upwards, because RateOf uses bits - 2 as the index.
constexpr Rate kRates[] = {
    {.bits = 2,
     .thresholds = k16Thresholds,
     .levels = k16Levels,
     .multipliers = k16Multipliers,
     .weights = k16Weights,
     .avoid_zero_word = false,
     .leak_shift = 8},
    {.bits = 3,
     .thresholds = k24Thresholds,
     .levels = k24Levels,
     .multipliers = k24Multipliers,
     .weights = k24Weights,
     .avoid_zero_word = true,
     .leak_shift = 8},
    {.bits = 4,
     .thresholds = k32Thresholds,
     .levels = k32Levels,
     .multipliers = k32Multipliers,
     .weights = k32Weights,
     .avoid_zero_word = true,
     .leak_shift = 8},
    {.bits = 5,
     .thresholds = k40Thresholds,
     .levels = k40Levels,
     .multipliers = k40Multipliers,
     .weights = k40Weights,
     .avoid_zero_word = true,
     .leak_shift = 9},
};

const Rate& RateOf(int bits) { return kRates[std::clamp(bits, 2, 5) - 2]; }

// Fixed-point limits and starting values of the Recommendation.
constexpr int kScaleMin = 544;
constexpr int kScaleMax = 5120;
constexpr int kSlowScaleStart = 34816;
constexpr int kPoleTwoLimit = 12288;    // 0.75
constexpr int kPoleOneBound = 15360;    // 1 - 2^-4
constexpr int kToneThreshold = -11776;  // a2 below -0.71875 means a tone
constexpr int kSpeedMax = 256;
constexpr int kFastScaleLimit = 1536;

// The number of bits needed to write `value` (0 for 0), at most 15.
int BitLength(int value) {
  int bits = 0;
  while (bits < 15 && value >= (1 << bits)) ++bits;
  return bits;
}

}  // namespace

void G726State::Reset(int bits) {
  m_bits = RateOf(bits).bits;
  m_yu = kScaleMin;
  // The slow factor carries six more fraction bits than the fast one, so both start equal: 34816
  // >> 6 is 544.
  m_yl = kSlowScaleStart;
  m_dms = m_dml = m_ap = 0;
  m_a.fill(0);
  m_b.fill(0);
  m_dq.fill(Float11{});
  m_sr.fill(Float11{});
  m_pNegative.fill(false);
  m_tone = false;
}

// The value is about mantissa * 2^(exponent - 6), with the mantissa between 32 and 63. A magnitude
// of 100 needs 7 bits and gives mantissa 50, which stands for 50 * 2. Zero keeps mantissa 32 with
// exponent 0.
G726State::Float11 G726State::ToFloat11(bool negative, int magnitude) {
  Float11 value;
  value.negative = negative;
  value.exponent = BitLength(magnitude);
  value.mantissa = magnitude == 0 ? 32 : (magnitude << 6) >> value.exponent;
  return value;
}

// FMULT: a 16-bit coefficient (14 fraction bits) times a value in the floating form.
int G726State::Multiply(int coefficient, const Float11& value) {
  // The result carries one extra fraction bit, which Predict shifts out after summing. A
  // coefficient of 16384 (1.0) becomes 4096, so exponent 13 and mantissa 32; times the value 100
  // (exponent 7, mantissa 50) the mantissa is 103, and 13184 >> 6 gives 206, twice the rounded
  // product.
  const int quarter = coefficient >> 2;
  const int magnitude = quarter >= 0 ? quarter : (-quarter) & 0x1FFF;
  const int exponent = BitLength(magnitude);
  const int mantissa = magnitude == 0 ? 32 : (magnitude << 6) >> exponent;
  const int product_exponent = exponent + value.exponent;
  const int product_mantissa = (mantissa * value.mantissa + 48) >> 4;
  const int product = product_exponent > 26 ? ((product_mantissa << 7) << (product_exponent - 26)) & 0x7FFF
                                            : (product_mantissa << 7) >> (26 - product_exponent);
  return (coefficient < 0) != value.negative ? -product : product;
}

// MIX: the fast and the slow scale factor, weighted by the speed control.
int G726State::ScaleFactor() const {
  // From 256 up the fast factor counts alone; m_ap can rise beyond that, so this is a limit and
  // not an exact match. Below it the weight is m_ap / 256: at 128 the result lies halfway between
  // the slow and the fast factor.
  if (m_ap >= kSpeedMax) return m_yu;
  const int slow = m_yl >> 6;
  const int difference = m_yu - slow;
  const int weight = m_ap >> 2;
  // Shifting the absolute value rounds the part towards zero for either sign; shifting a negative
  // difference would round it down.
  const int part = (std::abs(difference) * weight) >> 6;
  return slow + (difference < 0 ? -part : part);
}

G726State::Estimate G726State::Predict() const {
  Estimate estimate;
  int zero = 0;
  for (std::size_t i = 0; i < m_b.size(); ++i) zero += Multiply(m_b[i], m_dq[i]);
  const int whole = zero + Multiply(m_a[0], m_sr[0]) + Multiply(m_a[1], m_sr[1]);
  // Halved only after the sums, so that the extra bit of each product still counts.
  estimate.zero_part = zero >> 1;
  estimate.signal = whole >> 1;
  return estimate;
}

int G726State::Quantize(int difference, int scale) const {
  const Rate& rate = RateOf(m_bits);
  const int magnitude = std::min(std::abs(difference), 0x7FFF);
  // For a magnitude of 1 or more this is the whole part of its log2. At 4 bits and scale 544, a
  // difference of 5 gives exponent 2 and log 256 + 32 = 288; less 136 that is 152, which reaches
  // two thresholds, so the code is 2, and 13 for -5.
  const int exponent = BitLength(magnitude >> 1);
  const int log = (exponent << 7) + (((magnitude << 7) >> exponent) & 0x7F);
  const int normalised = log - (scale >> 2);
  const auto level = static_cast<int>(
      std::count_if(rate.thresholds.begin(), rate.thresholds.end(), [&](int t) { return t <= normalised; }));
  const int all_ones = (1 << m_bits) - 1;
  if (difference < 0) return all_ones - level;
  // Where the flag is set, the lowest level rebuilds to zero, so the sign lost here changes no
  // value. At 2 bits the lowest level is not zero and keeps its sign.
  return level == 0 && rate.avoid_zero_word ? all_ones : level;
}

int G726State::Magnitude(int code) const {
  // Negative code words are the one's complement of their magnitude: at 4 bits, 13 has the sign
  // bit set and gives 15 - 13 = 2.
  const int all_ones = (1 << m_bits) - 1;
  const bool negative = ((code >> (m_bits - 1)) & 1) != 0;
  return negative ? all_ones - code : code;
}

int G726State::Reconstruct(int code, int scale, bool* negative, int* magnitude) const {
  const Rate& rate = RateOf(m_bits);
  *negative = ((code >> (m_bits - 1)) & 1) != 0;
  // Undoes the log of Quantize. Code 2 at 4 bits and scale 544 gives 135 + 136 = 271: exponent 2,
  // mantissa 143, and 18304 >> 12 is 4, so a difference of 5 comes back as 4. A log below 0 stands
  // for less than one and becomes 0.
  const int log = rate.levels[static_cast<std::size_t>(Magnitude(code))] + (scale >> 2);
  if (log < 0) {
    *magnitude = 0;
  } else {
    const int exponent = (log >> 7) & 15;
    const int mantissa = 128 + (log & 127);
    *magnitude = (mantissa << 7) >> (14 - exponent);
  }
  return *negative ? -*magnitude : *magnitude;
}

int G726State::Encode(int sample) {
  const int scale = ScaleFactor();
  const Estimate estimate = Predict();
  const int code = Quantize(sample - estimate.signal, scale) & ((1 << m_bits) - 1);
  bool negative = false;
  int magnitude = 0;
  // Only the sign and the magnitude are needed; they are what the decoder will derive from the
  // same code word.
  Reconstruct(code, scale, &negative, &magnitude);
  Update(code, scale, estimate, negative, magnitude);
  return code;
}

int G726State::Decode(int code) {
  code &= (1 << m_bits) - 1;
  const int scale = ScaleFactor();
  const Estimate estimate = Predict();
  bool negative = false;
  int magnitude = 0;
  const int difference = Reconstruct(code, scale, &negative, &magnitude);
  Update(code, scale, estimate, negative, magnitude);
  return estimate.signal + difference;
}

void G726State::Update(int code, int scale, const Estimate& estimate, bool negative, int magnitude) {
  const Rate& rate = RateOf(m_bits);
  const auto level = static_cast<std::size_t>(Magnitude(code));
  const int difference = negative ? -magnitude : magnitude;

  // TRANS: a large difference while a tone was seen is a change of signal; it restarts the predictor.
  const int slow_integer = m_yl >> 15;
  const int slow_fraction = (m_yl >> 10) & 0x1F;
  // The slow factor turned back from a log into a linear size. At the starting value 34816 the
  // whole part is 1 and the fraction 2, so the threshold is 34 << 1 = 68, and three quarters of
  // it, 51, is what the magnitude must exceed.
  const int threshold = slow_integer > 9 ? 31 << 10 : (32 + slow_fraction) << slow_integer;
  const bool transition = m_tone && magnitude > ((threshold + (threshold >> 1)) >> 1);

  // FILTD, LIMB, FILTE: the scale factors.
  m_yu = std::clamp(scale + ((rate.multipliers[level] * 32 - scale) >> 5), kScaleMin, kScaleMax);
  // Follows the limited fast factor by 1/64 per sample; at 34816 and 544 the two terms cancel and
  // it rests.
  m_yl += m_yu + ((-m_yl) >> 6);

  const int partial = difference + estimate.zero_part;
  const int reconstructed = estimate.signal + difference;
  if (transition) {
    m_a.fill(0);
    m_b.fill(0);
  } else {
    // Must run before the histories below shift, because it compares the newest signs with those
    // of the samples before.
    UpdatePredictor(negative, magnitude, partial < 0, partial == 0);
  }

  std::copy_backward(m_dq.begin(), m_dq.end() - 1, m_dq.end());
  m_dq[0] = ToFloat11(negative, magnitude);
  m_sr[1] = m_sr[0];
  // Magnitudes are held to 15 bits; -32768 and below is stored as a zero with a negative sign.
  m_sr[0] = reconstructed <= -32768 ? Float11{.negative = true}
                                    : ToFloat11(reconstructed < 0, std::min(std::abs(reconstructed), 0x7FFF));
  m_pNegative[1] = m_pNegative[0];
  m_pNegative[0] = partial < 0;

  // Judged on the coefficients just updated. The transition test above used the previous sample's
  // flag, while the speed control below needs this one.
  m_tone = !transition && m_a[1] < kToneThreshold;
  UpdateSpeedControl(scale, rate.weights[level], transition);
}

// UPA2, UPA1, LIMC, LIMD, UPB: leak every coefficient and move it by the signs of the newest values.
void G726State::UpdatePredictor(bool dq_negative, int dq_magnitude, bool p_negative, bool p_zero) {
  const bool differs_from_last = p_negative != m_pNegative[0];
  const bool differs_from_second = p_negative != m_pNegative[1];

  // Uses a1 as it was before this sample, so a2 has to be worked out first. Without a sign to go
  // by (p_zero) the coefficient only leaks.
  int a2 = m_a[1] - (m_a[1] >> 7);
  if (!p_zero) {
    const int signed_a1 = differs_from_last ? m_a[0] : -m_a[0];
    // The share of a1 stops growing once a1 reaches 0.5, as 4 * 8192 is 32768. With a1 at 0, the
    // step is 128 up or down.
    const int f = std::clamp(4 * signed_a1, -32768, 32767);
    a2 += (f + (differs_from_second ? -16384 : 16384)) >> 7;
    a2 = std::clamp(a2, -kPoleTwoLimit, kPoleTwoLimit);
  }
  int a1 = m_a[0] - (m_a[0] >> 8);
  if (!p_zero) a1 += differs_from_last ? -192 : 192;
  // The room for a1 depends on the new a2, which keeps the pole pair stable: a2 at 12288 leaves
  // 3072 either way, a2 at -12288 leaves 27648.
  const int a1_bound = kPoleOneBound - a2;
  m_a[0] = std::clamp(a1, -a1_bound, a1_bound);
  m_a[1] = a2;

  const int leak = RateOf(m_bits).leak_shift;
  for (std::size_t i = 0; i < m_b.size(); ++i) {
    m_b[i] -= m_b[i] >> leak;
    // A zero difference has no direction, so the coefficient only leaks. Otherwise equal signs of
    // the new and the older difference raise it, and unequal signs lower it.
    if (dq_magnitude != 0) m_b[i] += dq_negative == m_dq[i].negative ? 128 : -128;
  }
}

// FILTA, FILTB, SUBTC, FILTC, TRIGA: how fast the scale factor may follow.
void G726State::UpdateSpeedControl(int scale, int f, bool transition) {
  // A short and a long average of the weights, 1/32 and 1/128 per sample. The long one has two
  // more fraction bits, hence the shift by 2 when they are compared.
  m_dms += ((f << 9) - m_dms) >> 5;
  m_dml += ((f << 11) - m_dml) >> 7;
  if (transition) {
    m_ap = kSpeedMax;
    return;
  }
  // Fast while the signal is quiet, a tone is present, or the averages differ by an eighth of the
  // long one or more. Two averages of 0 count as fast too, because 0 >= 0 holds.
  const bool fast = scale < kFastScaleLimit || m_tone || std::abs((m_dms << 2) - m_dml) >= (m_dml >> 3);
  // Moves 1/16 of the way to 512 or to 0: from 0 it climbs to 32, then 62. Aiming at 512 lets it
  // pass the 256 at which ScaleFactor uses the fast factor alone.
  m_ap += ((fast ? 0x200 : 0) - m_ap) >> 4;
}

}  // namespace quorix::media
