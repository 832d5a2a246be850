#include "shell/set_info/set_info_text.h"

#include <algorithm>
#include <cstring>

namespace quorix::set_info {
namespace {

void RemoveAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

bool IsIpv6Host(std::string_view host) {
  const auto first = host.find(':');
  return first != std::string_view::npos && host.rfind(':') != first;
}

bool IsPlainHost(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u < 0x7F && std::strchr("/\\?#@[]%\"'<>", c) == nullptr;
  });
}

std::string MakerModelText(std::string manufacturer, std::string model) {
  if (manufacturer.find("Kestravon") != std::string::npos) manufacturer = "Kestravon";
  RemoveAll(manufacturer, "Corporation");
  RemoveAll(model, manufacturer);
  return manufacturer + "_" + model;
}

bool HoldsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

bool IsAuthenticationFault(std::string_view fault) { return HoldsAny(fault, {"author", "authen"}); }

bool IsFirstLoginFault(std::string_view fault) { return HoldsAny(fault, {"FirstLogin", "firstlogin"}); }

std::string StringBetween(const std::string& start, const std::string& end, const std::string& text) {
  const auto from = text.find(start);
  if (from == std::string::npos) return {};
  const auto begin = from + start.size();
  const auto to = text.find(end, begin);
  if (to == std::string::npos) return {};
  return text.substr(begin, to - begin);
}

std::vector<std::string> TokenizeString(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto begin = text.find_first_not_of(delimiters, at);
    if (begin == std::string::npos) break;
    const auto end = text.find_first_of(delimiters, begin);
    tokens.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    at = end;
  }
  return tokens;
}

}  // namespace quorix::set_info
