// The node handle: read access, look-ups, text changes and the compact writer.
#include "base/xml_node.h"

#include "base/xml_node_data.h"

namespace quorix {
namespace {

void WriteNode(const XmlNodeData& node, std::string& out);

void WriteStartTag(const XmlNodeData& node, std::string& out) {
  out.push_back('<');
  if (node.declaration) out.push_back('?');
  out.append(node.name).push_back(' ');
  for (const auto& attribute : node.attributes) {
    if (attribute.name.empty()) continue;
    out.append(attribute.name);
    if (attribute.value) out.append("=\"").append(CXmlNode::EncodeEntities(*attribute.value)).push_back('"');
    out.push_back(' ');
  }
  // The last space becomes the end of the tag.
  if (node.declaration) {
    out.back() = '?';
    out.push_back('>');
  } else if (!node.order.empty()) {
    out.back() = '>';
  } else {
    out.pop_back();
  }
}

void WriteContent(const XmlNodeData& node, std::string& out) {
  for (const auto& item : node.order) {
    switch (item.kind) {
      case XmlItem::kChild: WriteNode(XmlNodeData::Of(node.children[item.index]), out); break;
      case XmlItem::kText: out.append(CXmlNode::EncodeEntities(node.texts[item.index])); break;
      case XmlItem::kClear: {
        const auto& clear = node.clears[item.index];
        out.append(clear.opening).append(clear.value).append(clear.closing);
        break;
      }
    }
  }
}

// A declaration has no end tag: what follows it in the document is its content.
void WriteNode(const XmlNodeData& node, std::string& out) {
  if (!node.name.empty()) WriteStartTag(node, out);
  WriteContent(node, out);
  if (node.name.empty() || node.declaration) return;
  if (node.order.empty()) {
    out.append("/>");
  } else {
    out.append("</").append(node.name).push_back('>');
  }
}

}  // namespace

std::string_view CXmlNode::Name() const {
  return m_data ? std::string_view(m_data->name) : std::string_view();
}

bool CXmlNode::IsDeclaration() const { return m_data && m_data->declaration; }

CXmlNode CXmlNode::Parent() const {
  if (!m_data || !m_data->parent) return {};
  return CXmlNode(m_data->parent->shared_from_this());
}

std::span<const CXmlNode> CXmlNode::Children() const {
  return m_data ? std::span<const CXmlNode>(m_data->children) : std::span<const CXmlNode>();
}

CXmlNode CXmlNode::Child(std::size_t index) const {
  const auto children = Children();
  return index < children.size() ? children[index] : CXmlNode();
}

std::span<const std::string> CXmlNode::Texts() const {
  return m_data ? std::span<const std::string>(m_data->texts) : std::span<const std::string>();
}

std::span<const XmlClear> CXmlNode::Clears() const {
  return m_data ? std::span<const XmlClear>(m_data->clears) : std::span<const XmlClear>();
}

std::span<const XmlAttribute> CXmlNode::Attributes() const {
  return m_data ? std::span<const XmlAttribute>(m_data->attributes) : std::span<const XmlAttribute>();
}

std::span<const XmlItem> CXmlNode::Order() const {
  return m_data ? std::span<const XmlItem>(m_data->order) : std::span<const XmlItem>();
}

const std::string* CXmlNode::FirstText() const {
  const auto texts = Texts();
  return texts.empty() ? nullptr : &texts.front();
}

const std::string* CXmlNode::AttributeValue(std::string_view name) const {
  for (const auto& attribute : Attributes()) {
    if (EqualsIgnoringAsciiCase(attribute.name, name)) return attribute.value ? &*attribute.value : nullptr;
  }
  return nullptr;
}

CXmlNode CXmlNode::ChildByName(std::string_view name) const {
  for (const auto& child : Children()) {
    if (EqualsIgnoringAsciiCase(child.m_data->name, name)) return child;
  }
  return {};
}

CXmlNode CXmlNode::ChildByPath(std::string_view path) const {
  if (path.empty()) return *this;
  CXmlNode node = *this;
  for (;;) {
    const auto slash = path.find('/');
    node = node.ChildByName(path.substr(0, slash));
    if (node.IsEmpty() || slash == std::string_view::npos) return node;
    path.remove_prefix(slash + 1);
  }
}

const std::string* CXmlNode::SetText(std::string text) {
  if (!m_data) return nullptr;
  auto& texts = m_data->texts;
  if (texts.empty()) {
    m_data->order.push_back({XmlItem::kText, 0});
    texts.push_back(std::move(text));
  } else {
    texts.front() = std::move(text);
  }
  return &texts.front();
}

std::string CXmlNode::ToXmlText() const {
  std::string out;
  if (m_data) WriteNode(*m_data, out);
  return out;
}

}  // namespace quorix
