// Entities of the XML reader: the five predefined ones and character references up to 255.
#include <string>
#include <string_view>

#include "base/utf8_step.h"
#include "base/xml_node_data.h"

namespace quorix {
namespace {

struct Entity {
  std::string_view name;
  char character;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// A reference's value is one byte.
constexpr unsigned kMaxReference = 255;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int DigitValue(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (base == 16 && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f') value = LowerAscii(c) - 'a' + 10;
  return value;
}

// "&#ddd;" or "&#xhh;" at `at`: the byte, or the error. `next` is set past the ';'.
XmlError DecodeReference(std::string_view text, std::size_t at, char& byte, std::size_t& next) {
  std::size_t pos = at + 2;
  unsigned base = 10;
  if (pos < text.size() && LowerAscii(text[pos]) == 'x') {
    base = 16;
    ++pos;
  }
  const std::size_t digits = pos;
  unsigned value = 0;
  for (; pos < text.size() && text[pos] != ';'; ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) return kXmlBadReference;
    // Past the limit the value only has to stay above it.
    if (value <= kMaxReference) value = value * base + static_cast<unsigned>(digit);
  }
  if (pos == text.size() || pos == digits) return kXmlBadReference;
  if (value > kMaxReference) return kXmlLargeReference;
  byte = static_cast<char>(value);
  next = pos + 1;
  return kXmlOk;
}

const Entity* MatchEntity(std::string_view text, std::size_t at) {
  for (const auto& entity : kEntities) {
    if (EqualsIgnoringAsciiCase(text.substr(at, entity.name.size()), entity.name)) return &entity;
  }
  return nullptr;
}

std::string_view EntityFor(char c) {
  for (const auto& entity : kEntities) {
    if (entity.character == c) return entity.name;
  }
  return {};
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

XmlDecoded DecodeXmlEntities(std::string_view text) {
  XmlDecoded decoded;
  decoded.text.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] != '&') {
      const std::size_t step = Utf8Step(text, pos);
      decoded.text.append(text.substr(pos, step));
      pos += step;
      continue;
    }
    XmlError error = kXmlBadReference;
    if (pos + 1 < text.size() && text[pos + 1] == '#') {
      char byte = 0;
      error = DecodeReference(text, pos, byte, pos);
      if (error == kXmlOk) decoded.text.push_back(byte);
    } else if (const Entity* entity = MatchEntity(text, pos)) {
      error = kXmlOk;
      decoded.text.push_back(entity->character);
      pos += entity->name.size();
    }
    if (error != kXmlOk) {
      decoded.text.clear();
      decoded.error = error;
      decoded.errorAt = pos;
      return decoded;
    }
  }
  return decoded;
}

std::optional<std::string> CXmlNode::DecodeEntities(std::string_view text) {
  auto decoded = DecodeXmlEntities(text);
  if (decoded.error != kXmlOk) return std::nullopt;
  return std::move(decoded.text);
}

std::string CXmlNode::EncodeEntities(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (const auto entity = EntityFor(text[pos]); !entity.empty()) {
      encoded.append(entity);
      ++pos;
    } else if (Utf8SequenceLength(text[pos]) > text.size() - pos) {
      // The text ends inside this character.
      encoded.push_back('_');
      ++pos;
    } else {
      // A broken sequence is copied byte by byte, so that no special character hides inside it.
      const std::size_t step = Utf8Step(text, pos);
      encoded.append(text.substr(pos, step));
      pos += step;
    }
  }
  return encoded;
}

}  // namespace quorix
