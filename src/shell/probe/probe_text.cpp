#include "shell/probe/probe_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace quorix::probe {
namespace {

constexpr int kMillisecondsAbove = 1000;  // a larger time-out is taken for milliseconds
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kFewestSeconds = 5;
constexpr int kMostSeconds = 100;
constexpr int kOverLongSeconds = 30;  // what a time-out beyond the range becomes

constexpr std::string_view kNameScope = "www.onvif.org/name/";

// Uniview and its line write the profile number as the fifth number of the token.
constexpr int kProfileNumberField = 5;

// The other brand's line writes its profile number into the token after this prefix.
constexpr std::string_view kBrimwaterLine = "BRIMWATER_1";

// Reads texts the way the C library's scanner reads "%x" and "%d", which is how cameras' and makers' texts
// have always been read here: white space skipped, then as many digits as there are.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : m_text(text) {}

  bool Literal(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }
  bool Literal(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) return false;
    m_at += word.size();
    return true;
  }

  // Hexadecimal digits, at most `width` of them when it is not 0.
  std::optional<uint32_t> Hex(std::size_t width = 0) {
    SkipSpace();
    uint32_t value = 0;
    std::size_t digits = 0;
    while (m_at < m_text.size() && (width == 0 || digits < width) &&
           std::isxdigit(static_cast<unsigned char>(m_text[m_at]))) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_at])));
      value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      ++digits;
      ++m_at;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // A decimal number with an optional sign, held within the 32-bit range.
  std::optional<int32_t> Decimal() {
    SkipSpace();
    std::size_t at = m_at;
    bool negative = false;
    if (at < m_text.size() && (m_text[at] == '-' || m_text[at] == '+')) negative = m_text[at++] == '-';
    int64_t value = 0;
    const std::size_t first = at;
    while (at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at]))) {
      value = std::min<int64_t>(value * 10 + (m_text[at] - '0'), std::numeric_limits<int32_t>::max());
      ++at;
    }
    if (at == first) return std::nullopt;
    m_at = at;
    return static_cast<int32_t>(negative ? -value : value);
  }

 private:
  void SkipSpace() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

struct MacForm {
  char separator;  // 0: the numbers follow one another, two digits each
  std::size_t width;
};

MacForm FormOf(std::string_view text) {
  if (text.find(':') != std::string_view::npos) return {':', 0};
  if (text.find('-') != std::string_view::npos) return {'-', 0};
  return {0, 2};
}

}  // namespace

int NormaliseTimeout(int timeout) {
  if (timeout > kMillisecondsAbove)
    timeout = std::clamp(timeout / kMillisecondsPerSecond, kFewestSeconds, kMostSeconds);
  if (timeout < kFewestSeconds) return kFewestSeconds;
  if (timeout > kMostSeconds) return kOverLongSeconds;
  return timeout;
}

std::array<uint8_t, 6> ParseMac(std::string_view text) {
  std::array<uint8_t, 6> mac{};
  const MacForm form = FormOf(text);
  Scanner scanner(text);
  for (std::size_t i = 0; i < mac.size(); ++i) {
    if (i > 0 && form.separator != 0 && !scanner.Literal(form.separator)) break;
    const auto number = scanner.Hex(form.width);
    if (!number) break;
    mac[i] = static_cast<uint8_t>(*number & 0xFF);
  }
  return mac;
}

std::optional<std::string> CameraNameOfScope(std::string_view item) {
  const auto at = item.find(kNameScope);
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(item.substr(at + kNameScope.size()));
}

int ParseProfileNumber(const camera::BrandRules& rules, std::string_view token) {
  Scanner scanner(token);
  if (rules.IsUniview() || rules.IsKestravon2()) {
    if (!scanner.Literal("token:")) return 0;
    std::optional<int32_t> number;
    for (int i = 0; i < kProfileNumberField; ++i) {
      if (i > 0 && !scanner.Literal('/')) return 0;
      number = scanner.Decimal();
      if (!number) return 0;
    }
    return *number > 0 ? *number - 1 : *number;
  }
  if (rules.ManufacturerInCapitals() == kBrimwaterLine) {
    if (!scanner.Literal("protoken_")) return 0;
    return scanner.Decimal().value_or(0);
  }
  return 0;
}

std::array<int32_t, 4> ParseMakerFirmware(std::string_view text) {
  std::array<int32_t, 4> numbers{};
  Scanner scanner(text);
  if (!scanner.Literal('V')) return numbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0 && !scanner.Literal('_')) break;
    const auto number = scanner.Decimal();
    if (!number) break;
    numbers[i] = *number;
  }
  return numbers;
}

int32_t CutToWhole(double value) {
  if (std::isnan(value)) return 0;
  const double cut = std::trunc(value);
  if (cut <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (cut >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(cut);
}

int32_t IrisSteps(float min, float max, bool two_step_model) {
  constexpr int32_t kTwoSteps = 2;
  constexpr double kStepsOverRange = 18.0;
  if (two_step_model) return kTwoSteps;
  return std::max(int32_t{1}, CutToWhole((static_cast<double>(max) - min) / kStepsOverRange));
}

}  // namespace quorix::probe
