// The adaptive quantizer and predictor of ITU-T G.726 at 16, 24, 32 and 40 kbit/s, in the Recommendation's
// fixed-point arithmetic, on 14-bit linear samples. One object follows one stream from its first sample;
// an encoder and a decoder that see the same code words keep the same state.
#pragma once

#include <array>
#include <cstdint>

namespace quorix::media {

class G726State {
 public:
  // `bits` per code word: 2, 3, 4 or 5 (16 to 40 kbit/s); anything else is taken as 4.
  explicit G726State(int bits = 4) { Reset(bits); }

  // Back to the Recommendation's initial state, at `bits` per code word.
  void Reset(int bits);
  int Bits() const { return m_bits; }

  // The code word of one 14-bit linear sample.
  int Encode(int sample);
  // The 14-bit linear sample that a code word stands for.
  int Decode(int code);

 private:
  // A signed value in the Recommendation's 11-bit floating form: sign, 4-bit exponent, 6-bit mantissa.
  struct Float11 {
    bool negative = false;
    int exponent = 0;
    int mantissa = 32;
  };
  struct Estimate {
    int signal = 0;     // se: the whole prediction
    int zero_part = 0;  // sez: the six-tap part alone
  };

  static Float11 ToFloat11(bool negative, int magnitude);
  static int Multiply(int coefficient, const Float11& value);

  int ScaleFactor() const;
  Estimate Predict() const;
  int Quantize(int difference, int scale) const;
  // The signed quantized difference of a code word; `negative` gets the code word's sign.
  int Reconstruct(int code, int scale, bool* negative, int* magnitude) const;
  int Magnitude(int code) const;
  void Update(int code, int scale, const Estimate& estimate, bool negative, int magnitude);
  void UpdatePredictor(bool dq_negative, int dq_magnitude, bool p_negative, bool p_zero);
  void UpdateSpeedControl(int scale, int f, bool transition);

  int m_bits = 4;
  int m_yu = 0;  // fast scale factor
  int m_yl = 0;  // slow scale factor
  int m_dms = 0;
  int m_dml = 0;
  int m_ap = 0;              // speed control
  std::array<int, 2> m_a{};  // pole coefficients
  std::array<int, 6> m_b{};  // zero coefficients
  std::array<Float11, 6> m_dq{};
  std::array<Float11, 2> m_sr{};
  std::array<bool, 2> m_pNegative{};  // signs of the last two partial reconstructions
  bool m_tone = false;
};

}  // namespace quorix::media
