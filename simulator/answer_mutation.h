// Answers spoilt on purpose: the Nth element of a SOAP body, the Nth member of a JSON answer, the Nth element
// of an XML answer or the Nth line of a key=value answer, removed or emptied before the answer is sent. A
// test walks N = 0, 1, 2 ... per operation until no answer had an Nth element any more.
//
//   camera.SetMutation("GetProfiles", {.index = 3, .kind = MutationKind::kEmpty});
//   ... the client asks ...
//   camera.Mutations().Hits();   // answers that had a 4th element and lost it
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quorix::sim {

enum class MutationKind {
  kRemove,  // the element, member or line goes, with all below it
  kEmpty,   // it stays, without content: no children, attributes or text; "", 0, false, {} or []
};

struct Mutation {
  std::size_t index = 0;  // in document order, counting every element below the root
  MutationKind kind = MutationKind::kRemove;
};

// Counts the elements below `root` (not `root` itself) in document order; false when there is no Nth.
bool MutateElement(pugi::xml_node root, const Mutation& mutation);

// A maker's answer: JSON when it reads as an object or an array, else XML when it has a document element,
// else lines. Nothing when it has no Nth element, member or line.
std::optional<std::string> MutateText(std::string_view text, const Mutation& mutation);

// Which operations' answers are spoilt, and how often one was. Operations are SOAP operation names or a
// maker page's path; FaultPlan::kAnyOperation ("*") stands for all.
class MutationPlan {
 public:
  void Set(const std::string& operation, Mutation mutation);
  void Clear();
  std::optional<Mutation> Find(const std::string& operation) const;
  void Count(bool hit);
  std::size_t Hits() const;    // answers that were spoilt since the last Set or Clear
  std::size_t Misses() const;  // answers under a mutation that had no Nth element

 private:
  mutable std::mutex m_lock;
  std::map<std::string, Mutation> m_mutations;
  std::size_t m_hits = 0;
  std::size_t m_misses = 0;
};

}  // namespace quorix::sim
