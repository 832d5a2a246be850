// The pieces that the writer's sources share: a quoted text value, a nested object and a list, each in the
// one form that every document uses. Private to the writer.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace quorix::ui::json::members {

// What stands in place of any value, object or record that the answer does not hold.
inline constexpr std::string_view kAbsent = "\"null\"";

// `"name":`
inline std::ostream& Name(std::ostream& out, std::string_view name) { return out << '"' << name << "\":"; }

// A text between double quotes, without the double quotes it held, and with backslashes and control
// characters escaped so that a camera's text cannot end the value or break the document.
std::ostream& Text(std::ostream& out, std::string_view text);

// `"name":{...}` with the members that `write` appends, or `"name":"null"`; then a comma unless last.
template <typename T, typename Write>
void Nested(std::ostream& out, std::string_view name, const T* value, bool last, Write&& write) {
  Name(out, name);
  if (value != nullptr) {
    out << '{';
    write(*value);
    out << '}';
  } else {
    out << kAbsent;
  }
  if (!last) out << ',';
}

// `[`, the entries separated by a comma without blank, `]`. `write` appends one present entry; an entry
// that the answer's list holds as absent is null.
template <typename Entry, typename Write>
void List(std::ostream& out, const std::vector<Entry*>& entries, Write&& write) {
  out << '[';
  const char* separator = "";
  for (const Entry* entry : entries) {
    out << separator;
    separator = ",";
    if (entry != nullptr) {
      write(*entry);
    } else {
      out << "null";
    }
  }
  out << ']';
}

}  // namespace quorix::ui::json::members
