#include "makers/tvt/tvt_answer.h"

#include <cctype>
#include <limits>

#include "base/text_case.h"

namespace quorix::makers::tvt {
namespace {}  // namespace

TvtDocument ParseTvtAnswer(std::string_view body) {
  TvtDocument document;
  // The reader stops at a zero byte; the answer is searched only up to there.
  const std::string text(body.substr(0, body.find('\0')));
  XmlParseResult result;
  document.root = CXmlNode::Parse(text, &result);
  document.parsed = result.error == kXmlOk && document.root;
  if (!document.parsed) return document;
  // A document that holds "config" alone comes back as "config" itself.
  document.config =
      EqualNoCase(document.root.Name(), "config") ? document.root : document.root.ChildByName("config");
  return document;
}

bool ReportsFailure(const CXmlNode& config) {
  const std::string* status = config.AttributeValue("status");
  return status != nullptr && *status != "success";
}

bool Accepted(const MakerAnswer& answer) {
  return answer.ok && !ReportsFailure(ParseTvtAnswer(answer.body).config);
}

bool IsTextNotList(const CXmlNode& list) {
  if (!list || list.ChildCount() > 0) return false;
  const std::string* text = list.FirstText();
  if (text == nullptr) return false;
  for (const char c : *text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

int32_t ReadWhole(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = std::min(kLimit, value * 10 + (text[at] - '0'));
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

std::string_view TextOf(const CXmlNode& element, bool* has_text) {
  const std::string* text = element.FirstText();
  if (has_text != nullptr) *has_text = text != nullptr;
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace quorix::makers::tvt
