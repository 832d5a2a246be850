#include "replay.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "namespaces.h"
#include "xml_util.h"

namespace quorix::sim {
namespace {

// Operation names are the client's text and become part of a path: letters, digits and '_' only.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

struct NamespaceFolder {
  const char* ns;
  const char* service;
};
constexpr NamespaceFolder kFolders[] = {
    {ns::kDevice, "device"}, {ns::kMedia, "media"},
    {ns::kMedia2, "media2"}, {ns::kImaging, "imaging"},
    {ns::kPtz, "ptz"},       {ns::kDeviceIo, "deviceio"},
    {ns::kEvents, "events"}, {ns::kNotification, "events"},
};

}  // namespace

std::string_view ServiceOfNamespace(std::string_view ns) {
  for (const auto& entry : kFolders) {
    if (ns == entry.ns) return entry.service;
  }
  return {};
}

std::optional<std::string> ReplayFolder::Answer(std::string_view service, std::string_view operation) const {
  if (!IsPlainName(service) || !IsPlainName(operation)) return std::nullopt;
  std::ifstream file(m_folder / service / (std::string(operation) + ".xml"), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<TimePoint> ReplayFolder::RecordedTime() const {
  const auto text = Answer("device", "GetSystemDateAndTime");
  pugi::xml_document document;
  if (!text || !document.load_string(text->c_str())) return std::nullopt;
  const auto utc = document.select_node("//*[local-name()='UTCDateTime']").node();
  const auto time = xml::Child(utc, "Time");
  const auto date = xml::Child(utc, "Date");
  auto number = [](pugi::xml_node n, std::string_view name) {
    return static_cast<int>(xml::ChildNumber(n, name).value_or(-1));
  };
  return FromCivil({number(date, "Year"), number(date, "Month"), number(date, "Day"), number(time, "Hour"),
                    number(time, "Minute"), number(time, "Second")});
}

}  // namespace quorix::sim
