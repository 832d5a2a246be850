// How the TVT client reads the camera's XML answers: the "config" root, whether the camera reported
// success, and the whole numbers in element texts and attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/xml_node.h"
#include "makers/client/maker_sender.h"

namespace quorix::makers::tvt {

// The camera's configuration namespace, named on the upgrade requests.
inline constexpr char kNamespace[] = "http://www.ipc.com/ver10";

// A parsed answer. `config` is empty when the answer has no "config" at its top level.
struct TvtDocument {
  bool parsed = false;  // well-formed XML
  CXmlNode root;        // as the reader handed it back
  CXmlNode config;
};

// The answer's document; `parsed` is false for any error of the reader.
TvtDocument ParseTvtAnswer(std::string_view body);

// True when "config" carries a "status" attribute other than "success": the camera refused.
bool ReportsFailure(const CXmlNode& config);

// Answered 200 without a "config" that reports failure; an answer that is not XML is not examined.
bool Accepted(const MakerAnswer& answer);

// A list that arrived as a text and not as elements: an answer of the wrong kind.
bool IsTextNotList(const CXmlNode& list);

// A decimal whole number as C's atoi reads it (leading blanks, one sign, digits up to the first other
// character), saturated to 32 bits; 0 without a digit.
int32_t ReadWhole(std::string_view text);

// The element's first text; empty when it has none. `has_text` says which.
std::string_view TextOf(const CXmlNode& element, bool* has_text = nullptr);

std::string Lowered(std::string_view text);

// Runs a public operation; nothing thrown below (memory) reaches the caller.
template <class Operation>
bool Guarded(Operation operation) noexcept {
  try {
    return operation();
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::makers::tvt
