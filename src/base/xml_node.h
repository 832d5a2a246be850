// The library's own small XML reader: event messages and some makers' answers become a tree of
// reference-counted nodes that can be searched, changed and written back as compact XML. It is not a
// validating parser: it takes loose XML, keeps comments and similar sections as raw "clear" items, and
// knows only the five predefined entities and character references up to 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorix {

// Error codes of `XmlParseResult`. Trees with kXmlOk, kXmlNotClosed and kXmlNoElement are kept.
enum XmlError : std::int32_t {
  kXmlOk = 0,
  kXmlNotClosed = 1,        // a wrong end tag, or the text ends inside an element
  kXmlNoElement = 2,        // no element at the top level
  kXmlNoName = 4,           // "<" or "<?" not followed by a name
  kXmlBadEndTag = 5,        // "</" not followed by a name and ">"
  kXmlStrayEndTag = 6,      // an end tag that matches no open element
  kXmlOpenSection = 7,      // a clear section without its closing marker
  kXmlBadToken = 8,         // a token not allowed where it stands, or nesting deeper than kXmlMaxDepth
  kXmlNoText = 9,           // no text given
  kXmlBadReference = 12,    // an unknown entity or a malformed character reference
  kXmlLargeReference = 13,  // a character reference above 255
};

// Elements nest at most this deep; a deeper one is kXmlBadToken.
inline constexpr int kXmlMaxDepth = 256;

// Line and column count from 1, each character one column; both are 0 when there is no error.
struct XmlParseResult {
  std::int32_t error = kXmlOk;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

struct XmlAttribute {
  std::string name;
  std::optional<std::string> value;  // none for a name written without '='
};

// A raw section kept as it stood: comment, CDATA, DOCTYPE or PRE block. The markers are the library's
// constant texts.
struct XmlClear {
  std::string value;
  std::string_view opening;
  std::string_view closing;
};

// One entry of a node's content in document order.
struct XmlItem {
  enum Kind : std::int32_t { kChild = 0, kText = 2, kClear = 3 };
  Kind kind;
  std::size_t index;  // within the children, texts or clears
};

struct XmlNodeData;

// A handle to a node; copies share the node, which lives while any handle (or its parent) holds it. The empty
// handle stands for every missing node: its look-ups find nothing and its changes do nothing.
class CXmlNode {
 public:
  CXmlNode() = default;

  // Parses a whole text, which ends at its first zero byte. The answer is the single top element when the
  // text holds that and nothing else, else a document node (no name) holding the top level; the empty
  // handle when the error is other than kXmlOk, kXmlNotClosed or kXmlNoElement. nullptr is kXmlNoText.
  // Memory running out throws std::bad_alloc, as everywhere in the library; the partial tree is freed.
  static CXmlNode Parse(const char* text, XmlParseResult* result = nullptr);
  static CXmlNode Parse(std::string_view text, XmlParseResult* result = nullptr);

  explicit operator bool() const { return m_data != nullptr; }
  bool IsEmpty() const { return m_data == nullptr; }
  long UseCount() const { return m_data.use_count(); }

  std::string_view Name() const;  // empty for the document node
  bool IsDeclaration() const;     // opened with "<?"
  CXmlNode Parent() const;        // empty for the document node and detached nodes

  std::span<const CXmlNode> Children() const;
  std::size_t ChildCount() const { return Children().size(); }
  CXmlNode Child(std::size_t index) const;
  std::span<const std::string> Texts() const;
  std::span<const XmlClear> Clears() const;
  std::span<const XmlAttribute> Attributes() const;
  std::span<const XmlItem> Order() const;

  // The element's value: its first text; nullptr when it has none.
  const std::string* FirstText() const;
  // The first attribute of that name, without regard to ASCII case; nullptr when missing or without value.
  const std::string* AttributeValue(std::string_view name) const;

  // The first child of that name, without regard to ASCII case.
  CXmlNode ChildByName(std::string_view name) const;
  // Follows '/'-separated names from this node; an empty path is the node itself, an empty part finds
  // nothing. Nothing is created.
  CXmlNode ChildByPath(std::string_view path) const;

  // Replaces the first text, or adds the text when there is none. nullptr on the empty handle.
  const std::string* SetText(std::string text);

  // The compact form: no line breaks or indentation added.
  std::string ToXmlText() const;

  // Drops this handle's reference; the handle becomes empty.
  void ReleaseNode() { m_data.reset(); }

  // The five special characters as entities. A first byte whose sequence the end of the text cuts short
  // becomes '_'.
  static std::string EncodeEntities(std::string_view text);
  // The five entities, in any case, and "&#...;" / "&#x...;" up to 255; none for anything else after '&'.
  static std::optional<std::string> DecodeEntities(std::string_view text);

 private:
  friend struct XmlNodeData;
  explicit CXmlNode(std::shared_ptr<XmlNodeData> data) : m_data(std::move(data)) {}

  std::shared_ptr<XmlNodeData> m_data;
};

}  // namespace quorix
