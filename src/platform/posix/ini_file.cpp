// The private-profile rules of Windows, for Linux: the same file gives the same answers on both systems.
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/ini_file.h"

namespace quorix::platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// The section name of a "[name]" line, or nothing.
bool SectionOf(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const auto close = line.find(']');
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

// Index of the line holding the key in the section, or -1; `section_end` gets where the section's last
// line ends (or -1 when the section is absent).
long Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key,
          long& section_end) {
  bool inside = false;
  section_end = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (SectionOf(lines[i], name)) {
      if (inside) return -1;
      inside = SameName(name, section);
      if (inside) section_end = static_cast<long>(i);
      continue;
    }
    if (!inside) continue;
    if (!Trim(lines[i]).empty()) section_end = static_cast<long>(i);
    std::string_view k, v;
    if (KeyOf(lines[i], k, v) && SameName(k, key)) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace

std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback) {
  const auto lines = ReadLines(path);
  long end = -1;
  const long at = Find(lines, section, key, end);
  if (at < 0) return std::string(fallback);
  std::string_view k, value;
  KeyOf(lines[static_cast<std::size_t>(at)], k, value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

int IniReadInt(const std::string& path, std::string_view section, std::string_view key, int fallback) {
  // An absent key and an empty value alike give the default.
  const std::string text = IniReadString(path, section, key, "");
  if (text.empty()) return fallback;
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  unsigned long value = 0;
  for (const char c : s) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) break;
    value = (value * base + static_cast<unsigned>(digit)) & 0xFFFFFFFFul;
  }
  const auto word = static_cast<uint32_t>(value);
  return negative ? -static_cast<int>(word) : static_cast<int>(word);
}

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
  auto lines = ReadLines(path);
  long end = -1;
  const long at = Find(lines, section, key, end);
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (at >= 0) {
    lines[static_cast<std::size_t>(at)] = entry;
  } else if (end >= 0) {
    lines.insert(lines.begin() + end + 1, entry);
  } else {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

}  // namespace quorix::platform
