/*
 * Spoils one numbered piece of an answer and reports whether that piece existed. MutateText tries
 * the text as JSON, then as XML, then as lines; a reader that does not recognise the text returns
 * nothing, which passes it to the next, while the separate hit flag tells whether the recognised
 * text was long enough. The JSON and XML walks number a parent before its content and count one
 * shared index down to zero. MutationPlan keeps the mutation for each operation and the hit counts
 * behind one mutex, so threads can share it.
 */
#include "answer_mutation.h"

#include <json/json.h>

#include <memory>
#include <sstream>
#include <vector>

namespace quorix::sim {
namespace {

constexpr char kAnyOperation[] = "*";

// Text is a child node in pugixml, so it goes too; only the element's name is left. Taking the
// first node afresh each time avoids holding a handle to a removed one.
void EmptyElement(pugi::xml_node node) {
  while (node.first_child()) node.remove_child(node.first_child());
  while (node.first_attribute()) node.remove_attribute(node.first_attribute());
}

// The element `index` places below `root`, counting down from `index`; an empty node when there are fewer.
pugi::xml_node NthElement(pugi::xml_node root, std::size_t& index) {
  // The index is shared with the recursion, so what a subtree used up stays counted for the next
  // sibling. In <a><b/><c/></a>, index 2 drops to 1 at a and to 0 at b, and c is returned.
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (index == 0) return child;
    --index;
    if (const pugi::xml_node below = NthElement(child, index)) return below;
  }
  return {};
}

// Keeps the JSON type, so a client's type check still passes and it meets the empty value itself.
// Integers and reals both become the integer 0.
Json::Value EmptyOfKind(const Json::Value& value) {
  switch (value.type()) {
    case Json::objectValue: return Json::Value(Json::objectValue);
    case Json::arrayValue: return Json::Value(Json::arrayValue);
    case Json::stringValue: return Json::Value("");
    case Json::booleanValue: return Json::Value(false);
    case Json::nullValue: return Json::Value();
    default: return Json::Value(0);
  }
}

// Members of objects and items of arrays, in document order.
bool MutateMember(Json::Value& value, std::size_t& index, MutationKind kind) {
  if (value.isObject()) {
    // The names are a copy, so removing a member does not disturb the loop. jsoncpp sorts members
    // by name: in {"b":1,"a":2}, index 0 is a.
    for (const std::string& name : value.getMemberNames()) {
      if (index == 0) {
        if (kind == MutationKind::kRemove) {
          value.removeMember(name);
        } else {
          value[name] = EmptyOfKind(value[name]);
        }
        return true;
      }
      --index;
      if (MutateMember(value[name], index, kind)) return true;
    }
  } else if (value.isArray()) {
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
      if (index == 0) {
        if (kind == MutationKind::kRemove) {
          Json::Value removed;
          // Later items move down by one, which does no harm because the walk ends here.
          value.removeIndex(i, &removed);
        } else {
          value[i] = EmptyOfKind(value[i]);
        }
        return true;
      }
      --index;
      if (MutateMember(value[i], index, kind)) return true;
    }
  }
  return false;
}

// Nothing when the text is not of the function's kind; `hit` says whether it had the Nth element.
std::optional<std::string> MutateJson(std::string_view text, const Mutation& mutation, bool& hit) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) return std::nullopt;
  // jsoncpp also takes a bare value as a root, so a text starting with a number could pass as
  // JSON; this hands it on to the other readers.
  if (!root.isObject() && !root.isArray()) return std::nullopt;
  std::size_t index = mutation.index;
  hit = MutateMember(root, index, mutation.kind);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, root);
}

std::optional<std::string> MutateXml(std::string_view text, const Mutation& mutation, bool& hit) {
  pugi::xml_document document;
  // Keeping the declaration as a node, together with format_no_declaration below, writes one
  // exactly when the answer had one.
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration) ||
      !document.document_element()) {
    return std::nullopt;
  }
  // Counting starts below the document node, so index 0 is the document element itself.
  hit = MutateElement(document.root(), mutation);
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

std::string MutateLines(std::string_view text, const Mutation& mutation, bool& hit) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    // Without a last newline the line ends at the text's end. With one, no empty extra line is
    // counted: "a=1\nb=2\n" has two lines.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  hit = mutation.index < lines.size();
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (i == mutation.index) {
      if (mutation.kind == MutationKind::kRemove) continue;
      // Cuts after the first equals sign: "name=Front" becomes "name=". A line without one becomes
      // blank but keeps its newline.
      line = line.substr(0, line.find('=') == std::string_view::npos ? 0 : line.find('=') + 1);
    }
    out.append(line).push_back('\n');
  }
  return out;
}

}  // namespace

bool MutateElement(pugi::xml_node root, const Mutation& mutation) {
  std::size_t index = mutation.index;
  const pugi::xml_node target = NthElement(root, index);
  if (!target) return false;
  if (mutation.kind == MutationKind::kRemove) {
    target.parent().remove_child(target);
  } else {
    EmptyElement(target);
  }
  return true;
}

std::optional<std::string> MutateText(std::string_view text, const Mutation& mutation) {
  bool hit = false;
  std::optional<std::string> mutated = MutateJson(text, mutation, hit);
  if (!mutated) mutated = MutateXml(text, mutation, hit);
  // Must come last, since it accepts any text.
  if (!mutated) mutated = MutateLines(text, mutation, hit);
  if (!hit) return std::nullopt;
  return mutated;
}

void MutationPlan::Set(const std::string& operation, Mutation mutation) {
  std::lock_guard lock(m_lock);
  m_mutations[operation] = mutation;
  // Both counts restart for all operations, so they describe the latest step of a test.
  m_hits = m_misses = 0;
}

void MutationPlan::Clear() {
  std::lock_guard lock(m_lock);
  m_mutations.clear();
  m_hits = m_misses = 0;
}

std::optional<Mutation> MutationPlan::Find(const std::string& operation) const {
  std::lock_guard lock(m_lock);
  auto found = m_mutations.find(operation);
  // An operation's own entry wins over the one for all operations.
  if (found == m_mutations.end()) found = m_mutations.find(kAnyOperation);
  if (found == m_mutations.end()) return std::nullopt;
  return found->second;
}

void MutationPlan::Count(bool hit) {
  std::lock_guard lock(m_lock);
  ++(hit ? m_hits : m_misses);
}

std::size_t MutationPlan::Hits() const {
  std::lock_guard lock(m_lock);
  return m_hits;
}

std::size_t MutationPlan::Misses() const {
  std::lock_guard lock(m_lock);
  return m_misses;
}

}  // namespace quorix::sim
