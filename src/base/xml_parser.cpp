// The XML reader's parser: one pass over the text, tokens stepped by character, elements by recursion
// (bounded by kXmlMaxDepth, since the text is a camera's).
#include <string>
#include <string_view>

#include "base/utf8_step.h"
#include "base/xml_node.h"
#include "base/xml_node_data.h"

namespace quorix {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimXmlSpace(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A declaration's "?>" leaves a '?' on the last name or value before it.
std::string_view DropDeclarationMark(std::string_view text) {
  if (!text.empty() && text.back() == '?') text.remove_suffix(1);
  return text;
}

enum class TokenKind {
  kEnd,
  kText,
  kQuoted,
  kEquals,
  kClose,
  kShortClose,
  kTagStart,
  kDeclStart,
  kEndTagStart,
  kClear
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::size_t start = 0;   // where the token begins
  std::string_view value;  // plain text, or the inside of a quoted one
  const XmlClearKind* clear = nullptr;
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : m_text(text) {}

  std::size_t Position() const { return m_pos; }
  void MoveTo(std::size_t pos) { m_pos = pos; }

  Token Next() {
    while (m_pos < m_text.size() && IsXmlSpace(m_text[m_pos])) ++m_pos;
    Token token;
    token.start = m_pos;
    if (m_pos == m_text.size()) return token;
    const char c = m_text[m_pos];
    if ((c == '"' || c == '\'') && ReadQuoted(c, token)) return token;
    if (c == '=') return Single(token, TokenKind::kEquals, 1);
    if (c == '>') return Single(token, TokenKind::kClose, 1);
    if (c == '<') return ReadMarkup(token);
    if (c == '/' && At(m_pos + 1) == '>') return Single(token, TokenKind::kShortClose, 2);
    return ReadPlain(token);
  }

 private:
  char At(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }

  Token& Single(Token& token, TokenKind kind, std::size_t length) {
    token.kind = kind;
    m_pos += length;
    return token;
  }

  // A quote that meets '<' or the end before its partner is plain text instead.
  bool ReadQuoted(char quote, Token& token) {
    std::size_t pos = m_pos + 1;
    while (pos < m_text.size() && m_text[pos] != quote && m_text[pos] != '<') pos += Utf8Step(m_text, pos);
    if (pos == m_text.size() || m_text[pos] != quote) return false;
    token.kind = TokenKind::kQuoted;
    token.value = m_text.substr(m_pos + 1, pos - m_pos - 1);
    m_pos = pos + 1;
    return true;
  }

  Token& ReadMarkup(Token& token) {
    const auto rest = m_text.substr(m_pos);
    for (const auto& kind : kXmlClearKinds) {
      if (rest.starts_with(kind.opening)) {
        token.clear = &kind;
        return Single(token, TokenKind::kClear, kind.opening.size());
      }
    }
    if (At(m_pos + 1) == '/') return Single(token, TokenKind::kEndTagStart, 2);
    if (At(m_pos + 1) == '?') return Single(token, TokenKind::kDeclStart, 2);
    return Single(token, TokenKind::kTagStart, 1);
  }

  bool EndsPlain(std::size_t pos) const {
    const char c = m_text[pos];
    return IsXmlSpace(c) || c == '<' || c == '>' || c == '=' || (c == '/' && At(pos + 1) == '>');
  }

  // Never empty: the first character is none that ends plain text.
  Token& ReadPlain(Token& token) {
    std::size_t pos = m_pos;
    do {
      pos += Utf8Step(m_text, pos);
    } while (pos < m_text.size() && !EndsPlain(pos));
    token.kind = TokenKind::kText;
    token.value = m_text.substr(m_pos, pos - m_pos);
    m_pos = pos;
    return token;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

}  // namespace

class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : m_text(text), m_tokens(text) {}

  CXmlNode Run(XmlParseResult* result);

 private:
  // How an element's parse ended: closed by its end tag or "/>", closed by a later element's end tag that
  // is still pending for the ancestors, or stopped by the end of the text or a fatal error.
  enum class Flow { kComplete, kPending, kStop };

  Flow ParseContent(XmlNodeData& node, int depth);
  Flow ParseChild(XmlNodeData& node, const Token& start, int depth);
  Flow CloseByPendingEndTag(XmlNodeData& node);
  Flow ParseEndTag(XmlNodeData& node);
  Flow ParseTag(XmlNodeData& node, int depth);
  bool CloseTextRun(XmlNodeData& node, std::size_t start, std::size_t end);
  bool AddClear(XmlNodeData& node, const Token& token);
  bool AddAttribute(XmlNodeData& node, std::string_view name, const Token* value);

  void Fail(XmlError error, std::size_t at) {
    m_error = error;
    m_errorAt = at;
  }
  void NoteNotClosed(std::size_t at) {
    m_error = kXmlNotClosed;
    m_errorAt = at;
  }
  void Report(XmlParseResult& result) const;

  std::string_view m_text;
  Tokenizer m_tokens;
  XmlError m_error = kXmlOk;
  std::size_t m_errorAt = 0;
  std::string_view m_pendingEndTag;
};

CXmlNode XmlParser::Run(XmlParseResult* result) {
  auto document = std::make_shared<XmlNodeData>();
  ParseContent(*document, 0);
  if (m_error == kXmlOk && document->children.empty()) Fail(kXmlNoElement, m_text.size());
  if (result) Report(*result);
  if (m_error != kXmlOk && m_error != kXmlNotClosed && m_error != kXmlNoElement) return {};
  const auto& order = document->order;
  if (order.size() == 1 && order.front().kind == XmlItem::kChild) return document->children.front();
  return XmlNodeData::Handle(std::move(document));
}

void XmlParser::Report(XmlParseResult& result) const {
  result = XmlParseResult{};
  result.error = m_error;
  if (m_error == kXmlOk) return;
  result.line = 1;
  result.column = 1;
  for (std::size_t pos = 0; pos < m_errorAt && pos < m_text.size(); pos += Utf8Step(m_text, pos)) {
    if (m_text[pos] == '\n') {
      ++result.line;
      result.column = 1;
    } else {
      ++result.column;
    }
  }
}

XmlParser::Flow XmlParser::ParseContent(XmlNodeData& node, int depth) {
  std::size_t runStart = m_tokens.Position();
  for (;;) {
    const Token token = m_tokens.Next();
    Flow flow = Flow::kComplete;
    switch (token.kind) {
      case TokenKind::kEnd:
        if (CloseTextRun(node, runStart, token.start) && !node.declaration && node.parent) {
          NoteNotClosed(token.start);
        }
        return Flow::kStop;
      case TokenKind::kTagStart:
      case TokenKind::kDeclStart:
        if (!CloseTextRun(node, runStart, token.start)) return Flow::kStop;
        flow = ParseChild(node, token, depth);
        if (flow == Flow::kPending) return CloseByPendingEndTag(node);
        break;
      case TokenKind::kEndTagStart:
        if (!CloseTextRun(node, runStart, token.start)) return Flow::kStop;
        return ParseEndTag(node);
      case TokenKind::kClear:
        if (!CloseTextRun(node, runStart, token.start) || !AddClear(node, token)) return Flow::kStop;
        break;
      default:
        // Stray quotes, '=', '>' and "/>" are part of the text.
        continue;
    }
    if (flow != Flow::kComplete) return flow;
    runStart = m_tokens.Position();
  }
}

// After "<" or "<?": the element's name, its tag and its content.
XmlParser::Flow XmlParser::ParseChild(XmlNodeData& node, const Token& start, int depth) {
  const Token name = m_tokens.Next();
  if (name.kind != TokenKind::kText) {
    Fail(kXmlNoName, name.start);
    return Flow::kStop;
  }
  if (depth >= kXmlMaxDepth) {
    Fail(kXmlBadToken, start.start);
    return Flow::kStop;
  }
  auto child = std::make_shared<XmlNodeData>();
  child->name = name.value;
  child->declaration = start.kind == TokenKind::kDeclStart;
  child->parent = &node;
  node.order.push_back({XmlItem::kChild, node.children.size()});
  node.children.push_back(XmlNodeData::Handle(child));

  return ParseTag(*child, depth + 1);
}

// A child closed by an end tag that is not its own: the tag closes the open elements up to the one it names.
XmlParser::Flow XmlParser::CloseByPendingEndTag(XmlNodeData& node) {
  if (!node.parent) {
    Fail(kXmlStrayEndTag, m_tokens.Position());
    return Flow::kStop;
  }
  if (!EqualsIgnoringAsciiCase(m_pendingEndTag, node.name)) return Flow::kPending;
  m_pendingEndTag = {};
  return Flow::kComplete;
}

// After "</".
XmlParser::Flow XmlParser::ParseEndTag(XmlNodeData& node) {
  const Token name = m_tokens.Next();
  if (name.kind != TokenKind::kText) {
    Fail(kXmlBadEndTag, name.start);
    return Flow::kStop;
  }
  const Token close = m_tokens.Next();
  if (close.kind != TokenKind::kClose) {
    Fail(kXmlBadEndTag, close.start);
    return Flow::kStop;
  }
  if (!node.parent) {
    Fail(kXmlStrayEndTag, m_tokens.Position());
    return Flow::kStop;
  }
  if (EqualsIgnoringAsciiCase(name.value, node.name)) return Flow::kComplete;
  NoteNotClosed(m_tokens.Position());
  m_pendingEndTag = name.value;
  return Flow::kPending;
}

// Inside a tag: attributes up to '>' (content follows) or "/>".
XmlParser::Flow XmlParser::ParseTag(XmlNodeData& node, int depth) {
  enum class State { kName, kEquals, kValue } state = State::kName;
  std::string_view pendingName;
  for (;;) {
    const Token token = m_tokens.Next();
    if (token.kind == TokenKind::kEnd) {
      if (!node.declaration) NoteNotClosed(token.start);
      return Flow::kStop;
    }
    bool allowed = false;
    switch (state) {
      case State::kName:
        if (token.kind == TokenKind::kText) {
          pendingName = token.value;
          state = State::kEquals;
          allowed = true;
        } else if (token.kind == TokenKind::kClose) {
          return ParseContent(node, depth);
        } else if (token.kind == TokenKind::kShortClose) {
          return Flow::kComplete;
        }
        break;
      case State::kEquals:
        if (token.kind == TokenKind::kText) {
          AddAttribute(node, pendingName, nullptr);
          pendingName = token.value;
          allowed = true;
        } else if (token.kind == TokenKind::kEquals) {
          state = State::kValue;
          allowed = true;
        } else if (token.kind == TokenKind::kClose || token.kind == TokenKind::kShortClose) {
          bool empty = token.kind == TokenKind::kShortClose;
          if (node.declaration) {
            pendingName = DropDeclarationMark(pendingName);
            // Only a top-level declaration holds the elements after it.
            empty = empty || node.parent->parent;
          }
          AddAttribute(node, pendingName, nullptr);
          return empty ? Flow::kComplete : ParseContent(node, depth);
        }
        break;
      case State::kValue:
        if (token.kind == TokenKind::kText || token.kind == TokenKind::kQuoted) {
          if (!AddAttribute(node, pendingName, &token)) return Flow::kStop;
          state = State::kName;
          allowed = true;
        }
        break;
    }
    if (!allowed) {
      Fail(kXmlBadToken, token.start);
      return Flow::kStop;
    }
  }
}

// False when the value does not decode.
bool XmlParser::AddAttribute(XmlNodeData& node, std::string_view name, const Token* value) {
  std::optional<std::string> decoded;
  if (value) {
    const std::string_view raw = node.declaration ? DropDeclarationMark(value->value) : value->value;
    auto result = DecodeXmlEntities(raw);
    if (result.error != kXmlOk) {
      const std::size_t valueStart = value->start + (value->kind == TokenKind::kQuoted ? 1 : 0);
      Fail(result.error, valueStart + result.errorAt);
      return false;
    }
    decoded = std::move(result.text);
  }
  if (!name.empty()) node.attributes.push_back({std::string(name), std::move(decoded)});
  return true;
}

// The text between two pieces of markup, trimmed and decoded. A comment between two texts is dropped and the
// texts are joined, so that a commented-out part does not split a value.
bool XmlParser::CloseTextRun(XmlNodeData& node, std::size_t start, std::size_t end) {
  const std::string_view raw = m_text.substr(start, end - start);
  const std::string_view run = TrimXmlSpace(raw);
  if (run.empty()) return true;
  auto decoded = DecodeXmlEntities(run);
  if (decoded.error != kXmlOk) {
    Fail(decoded.error, start + static_cast<std::size_t>(run.data() - raw.data()) + decoded.errorAt);
    return false;
  }
  auto& order = node.order;
  const bool joins = !node.texts.empty() && !node.clears.empty() && order.size() >= 2 &&
                     order.back().kind == XmlItem::kClear &&
                     node.clears[order.back().index].opening == kXmlComment.opening &&
                     order[order.size() - 2].kind == XmlItem::kText;
  if (joins) {
    node.clears.pop_back();
    order.pop_back();
    node.texts[order.back().index].append(decoded.text);
  } else {
    order.push_back({XmlItem::kText, node.texts.size()});
    node.texts.push_back(std::move(decoded.text));
  }
  return true;
}

// After a section's opening marker: its raw value up to the closing marker.
bool XmlParser::AddClear(XmlNodeData& node, const Token& token) {
  const std::size_t from = m_tokens.Position();
  std::string_view closing = token.clear->closing;
  std::size_t end = std::string_view::npos;
  if (token.clear->opening == kXmlDoctype.opening) {
    // A DOCTYPE that opens an internal subset before its first '>' ends with "]>".
    std::size_t pos = from;
    while (pos < m_text.size() && m_text[pos] != '<' && m_text[pos] != '>') pos += Utf8Step(m_text, pos);
    if (pos < m_text.size() && m_text[pos] == '>') {
      end = pos;
    } else if (pos < m_text.size()) {
      closing = kXmlDoctypeSubsetEnd;
      end = m_text.find(closing, from);
    }
  } else {
    end = m_text.find(closing, from);
  }
  if (end == std::string_view::npos) {
    Fail(kXmlOpenSection, token.start);
    return false;
  }
  m_tokens.MoveTo(end + closing.size());
  if (end == from) return true;
  node.order.push_back({XmlItem::kClear, node.clears.size()});
  node.clears.push_back({std::string(m_text.substr(from, end - from)), token.clear->opening, closing});
  return true;
}

CXmlNode CXmlNode::Parse(const char* text, XmlParseResult* result) {
  if (!text) {
    if (result) *result = XmlParseResult{kXmlNoText, 0, 0};
    return {};
  }
  return Parse(std::string_view(text), result);
}

CXmlNode CXmlNode::Parse(std::string_view text, XmlParseResult* result) {
  // Received bytes end at a zero byte, as they always have for the callers.
  return XmlParser(text.substr(0, text.find('\0'))).Run(result);
}

}  // namespace quorix
