// The metadata stream's documents.
#include <pugixml.hpp>

#include <cstdio>
#include <ctime>

#include "../xml_util.h"
#include "rtsp_server.h"

namespace quorix::sim {
namespace {

// The value uses the tns1 prefix inside its text, so it resolves only in a document that binds
// that prefix.
constexpr char kMotionTopic[] = "tns1:RuleEngine/CellMotionDetector/Motion";
constexpr char kTopicDialect[] = "http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet";

std::string UtcText(std::chrono::system_clock::time_point utc) {
  const auto since = utc.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  // The whole seconds are taken off first, which leaves the part below one second.
  // 1,700,000,000.045 s after the epoch gives 45 here and becomes 2023-11-14T22:13:20.045Z.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
  const std::time_t time = static_cast<std::time_t>(seconds.count());
  std::tm parts{};
  // gmtime_r fills a local struct instead of a shared static one, because documents are made on
  // the server's thread as well as on callers' threads.
  gmtime_r(&time, &parts);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(millis));
  return text;
}

void Item(pugi::xml_node parent, const char* name, const std::string& value) {
  auto item = xml::Add(parent, "tt:SimpleItem");
  xml::SetAttribute(item, "Name", name);
  xml::SetAttribute(item, "Value", value);
}

}  // namespace

// Builds the whole tree in memory and serialises it at the end. Nothing is kept between calls, so
// the caller supplies both the state and the time.
std::string MotionMetadataDocument(bool motion, std::chrono::system_clock::time_point utc,
                                   const std::string& source_configuration_token) {
  pugi::xml_document document;
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  auto stream = document.append_child("tt:MetadataStream");
  xml::SetAttribute(stream, "xmlns:tt", "http://www.onvif.org/ver10/schema");
  xml::SetAttribute(stream, "xmlns:wsnt", "http://docs.oasis-open.org/wsn/b-2");
  // No element carries this prefix, only the topic's text does. Without the binding the topic
  // could not be resolved.
  xml::SetAttribute(stream, "xmlns:tns1", "http://www.onvif.org/ver10/topics");
  auto notification = xml::Add(xml::Add(stream, "tt:Event"), "wsnt:NotificationMessage");
  auto topic = xml::Leaf(notification, "wsnt:Topic", kMotionTopic);
  xml::SetAttribute(topic, "Dialect", kTopicDialect);
  // There are two nested message elements: the wsnt one is the envelope of the notification, and
  // the tt one inside it holds the time, source and data.
  auto message = xml::Add(xml::Add(notification, "wsnt:Message"), "tt:Message");
  xml::SetAttribute(message, "UtcTime", UtcText(utc));
  xml::SetAttribute(message, "PropertyOperation", "Changed");
  auto source = xml::Add(message, "tt:Source");
  Item(source, "VideoSourceConfigurationToken", source_configuration_token);
  Item(source, "Rule", "MotionDetectorRule");
  Item(xml::Add(message, "tt:Data"), "IsMotion", xml::Bool(motion));
  return xml::ToString(document);
}

}  // namespace quorix::sim
