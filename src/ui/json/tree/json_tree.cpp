#include "ui/json/tree/json_tree.h"

#include <cstddef>

namespace quorix::ui::json {
namespace {

constexpr std::string_view kNodeOpening = "{\"text\":\"";
constexpr std::string_view kLeafClosing = "\", \"leaf\":true}";
constexpr std::string_view kBranchClosing = "\", \"leaf\":false,\"children\":[";
constexpr std::string_view kValueOpening = "<span style=color:blue>";
constexpr std::string_view kValueClosing = "</span>";
constexpr std::string_view kDummyRoot = "<b>DummyRoot</b>";
constexpr std::string_view kNull = "null";
constexpr unsigned char kFirstPrintable = 0x20;  // below it, JSON text must escape a character

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of the JSON escape that starts at `at` (a backslash), or 0 when none does.
std::size_t EscapeLength(std::string_view input, std::size_t at) {
  if (at + 1 >= input.size()) return 0;
  switch (input[at + 1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't': return 2;
    case 'u': {
      constexpr std::size_t kUnicodeEscape = 6;
      if (at + kUnicodeEscape > input.size()) return 0;
      for (std::size_t i = at + 2; i < at + kUnicodeEscape; ++i) {
        if (!IsHexDigit(input[i])) return 0;
      }
      return kUnicodeEscape;
    }
    default: return 0;
  }
}

// One rewrite. The label buffer holds the label being built; the value is what follows its name part.
// Beyond the plain character rules:
// - every character taken from the input is written so that it can neither open markup nor end the label's
//   JSON text: & < > as entities, a lone backslash and control characters escaped;
// - inside a quoted text, commas, colons and brackets are ordinary and an escape (\" included) is kept as
//   written;
// - only a value that is exactly null is dropped, quoted or not, with the comma that separates it;
// - an unquoted element of an array (a number) is a leaf of its own, labelled like a quoted element: the
//   element followed by "</span>", so that a list of numbers gives one node per number.
class TreeWriter {
 public:
  TreeWriter(std::string_view input, std::string& output)
      : m_input(input), m_output(output), m_start(output.size()) {}

  void Run() {
    for (m_at = 0; m_at < m_input.size(); ++m_at) Take(m_input[m_at]);
  }

 private:
  void Take(char c) {
    if (IsWhiteSpace(c)) return;
    if (m_inQuotes) return TakeQuoted(c);
    switch (c) {
      case '"': return Quote();
      case ',': return Comma();
      case ':': return Colon();
      case '[':
      case '{': return Opening();
      case '}': return ClosingBrace();
      case ']': return ClosingBracket();
      default: return Append(c);
    }
  }

  void TakeQuoted(char c) {
    if (c == '"') return Quote();
    if (c == '\\') {
      if (const std::size_t length = EscapeLength(m_input, m_at); length != 0) {
        m_label.append(m_input.substr(m_at, length));
        m_at += length - 1;
        return;
      }
    }
    Append(c);
  }

  void Quote() {
    switch (m_quotes) {
      case 0:
      case 2:
        ++m_quotes;
        m_inQuotes = true;
        return;
      case 1:
        m_quotes = 2;
        m_inQuotes = false;
        return;
      default: break;
    }
    if (!m_inQuotes) {  // a quote after a dropped value opens another text
      m_inQuotes = true;
      return;
    }
    m_inQuotes = false;
    if (ValueIsNull()) {
      ClearLabel();
      m_pendingNull = true;
      return;
    }
    EmitLeaf();
    m_quotes = 0;
    m_afterColon = false;
  }

  void Comma() {
    if (m_quotes == 2 || (m_quotes == 0 && !m_label.empty())) {
      if (ValueIsNull()) {
        ClearLabel();
        m_pendingNull = true;
      } else {
        EmitLeaf();
      }
    }
    if (m_pendingNull) {
      m_pendingNull = false;
    } else {
      m_output += ',';
    }
    m_quotes = 0;
    m_afterColon = false;
  }

  void Colon() {
    m_afterColon = true;
    m_label = "<b>" + m_label + "</b>: " + std::string(kValueOpening);
    m_valueStart = m_label.size();
  }

  void Opening() {
    m_quotes = 0;
    if (m_afterColon) {
      m_label += kValueClosing;
      m_afterColon = false;
    } else if (m_output.size() == m_start) {
      m_output += '[';
      return;
    } else if (m_label.empty()) {
      m_label = kDummyRoot;
    } else {
      m_label += kValueClosing;
    }
    EmitBranch();
    ++m_depth;
  }

  void ClosingBrace() {
    EndContainer();
    m_output += ']';
    if (m_at + 1 < m_input.size()) CloseBranch();
  }

  void ClosingBracket() {
    EndContainer();
    m_output += ']';
    CloseBranch();
  }

  // What both closings do first: the label left is a last leaf, unless its value is null; a comma left
  // before the closing (its element was dropped) goes.
  void EndContainer() {
    m_afterColon = false;
    m_pendingNull = false;
    m_quotes = 0;
    if (!m_label.empty()) {
      if (!ValueIsNull()) EmitLeaf();
      ClearLabel();
    }
    if (m_output.size() > m_start && m_output.back() == ',') m_output.pop_back();
  }

  void CloseBranch() {
    if (m_depth == 0) return;
    m_output += '}';
    --m_depth;
  }

  void Append(char c) {
    switch (c) {
      case '&': m_label += "&amp;"; return;
      case '<': m_label += "&lt;"; return;
      case '>': m_label += "&gt;"; return;
      case '\\': m_label += "\\\\"; return;
      default: break;
    }
    if (const auto code = static_cast<unsigned char>(c); code < kFirstPrintable) {
      constexpr std::string_view kHex = "0123456789abcdef";
      m_label.append("\\u00").append(1, kHex[code >> 4U]).append(1, kHex[code & 0xfU]);
      return;
    }
    m_label += c;
  }

  bool ValueIsNull() const { return std::string_view(m_label).substr(m_valueStart) == kNull; }

  void ClearLabel() {
    m_label.clear();
    m_valueStart = 0;
  }

  void EmitLeaf() {
    m_output.append(kNodeOpening).append(m_label).append(kValueClosing).append(kLeafClosing);
    ClearLabel();
  }

  void EmitBranch() {
    m_output.append(kNodeOpening).append(m_label).append(kBranchClosing);
    ClearLabel();
  }

  std::string_view m_input;
  std::string& m_output;
  const std::size_t m_start;  // the output's length before this rewrite
  std::size_t m_at = 0;
  int m_quotes = 0;            // double quotes seen of the current member: 1 in its name, 3 in its value
  bool m_inQuotes = false;     // between an opening quote and its closing one
  bool m_afterColon = false;   // a name and its colon were seen, its value not yet closed
  bool m_pendingNull = false;  // a value was dropped as null; the comma after it goes too
  std::size_t m_depth = 0;     // branches opened and not yet closed
  std::string m_label;
  std::size_t m_valueStart = 0;  // where the value starts in the label
};

}  // namespace

void Json2Tree(std::string_view input, std::string& output) { TreeWriter(input, output).Run(); }

}  // namespace quorix::ui::json
