// Feeds any bytes to the readers of the cameras' event messages, as a pull answer's notification and as a
// stream's metadata and analytics packets: the message readers and their keyword and token rules, the pulled
// notification's handling into host events, and the stream callback's metadata parser. The input's first line
// is the notification's topic, the rest its message; the whole input is the stream's packet. Every event that
// reaches the host is read whole and stays bounded by what arrived.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/events/event_notifications.h"
#include "media/events/event_xml.h"
#include "media/streaming/stream_callback.h"
#include "quorix/events.h"
#include "quorix/rtsp_client.h"
#include "support/camera_answers.h"
#include "support/reading_host.h"

namespace {

using quorix::fuzz::Check;
using quorix::fuzz::ReadingHost;

// A record's own header and fixed parts beside the camera's bytes.
constexpr std::size_t kRecordRoom = 4096;

void ReadMessage(const std::string& text) {
  using namespace quorix::media;
  const EventXmlDoc document = ParseEventXml(text.c_str());
  const char* topic = GetEventTopic(document);
  const char* message = GetEventMessage(document);
  GetMessageSimpleItemValue(document);
  GetDataSimpleItemValue(document);
  const char* source = GetSourceSimpleItemValue(document);
  IsMotionTopic(message, topic);
  IsDigitalInputTopic(message, topic);
  IsRelayTopic(message, topic);
  ParseUtcTime(message);
  int32_t state = -7;
  int32_t key = -7;
  Parser_VA_XMLEvent2(text.c_str(), &state, &key);
  Parser_VA_XMLEvent(text.c_str(), &state, &key);
  InputTokenToPin(source);
  RelayTokenToPin(source);
  RelayTokenToPinFromZero(source);
  SourceTokenToCamIndex(source);
  InputTokenToPin(text.c_str());
  RelayTokenToPin(text.c_str());
  SourceTokenToCamIndex(text.c_str());
}

void HandleNotification(const std::string& topic, const std::string& message, ReadingHost& host,
                        bool relays_from_one) {
  using namespace quorix::media;
  EventPullerContext context;
  context.host = "10.0.0.5";
  context.device_address = "http://10.0.0.5/onvif/device_service";
  context.manufacturer = relays_from_one ? "ACME" : "KESTRAVON";
  context.video_source_count = relays_from_one ? 1 : 4;
  context.callback = [&host] { return &host; };
  // The camera's token lists hold one input and two relays.
  context.find_input_token = [](const char* token, int32_t* index) {
    if (std::string_view(token) != "digitalinput_1") return false;
    *index = 0;
    return true;
  };
  context.find_relay_token = [](const char* token, int32_t* index) {
    const std::string_view text(token);
    if (text != "relayoutput_1" && text != "relayoutput_2") return false;
    *index = text.back() - '1';
    return true;
  };
  NotificationHandler handler(context);
  handler.Handle(topic.c_str(), message.c_str(), 1709212455);
  handler.Handle(topic.c_str(), message.c_str(), 0);
}

void StreamPacket(std::string_view packet, ReadingHost& host) {
  using namespace quorix;
  media::CEventCallBack callback("");
  callback.SetIdentity({.camera_number = 3,
                        .host = "10.0.0.5",
                        .device_service = "http://10.0.0.5/onvif/device_service",
                        .manufacturer = "ACME"});
  callback.SetHostCallback(&host);
  KsrExtendData block{};
  block.payload = reinterpret_cast<const uint8_t*>(packet.data());
  block.payload_length = static_cast<int32_t>(packet.size());
  block.seconds = 1709212455;
  const int32_t kinds[][2] = {{kKsrExtendMetadata, 0},
                              {kKsrExtendVaData, kKsrVaDataSubCode},
                              {kKsrExtendVaData2, kKsrVaData2SubCode},
                              {kKsrExtendVaData, 0}};
  for (const auto& [kind, sub_code] : kinds) {
    block.sub_code = sub_code;
    callback.Extend(kind, &block, 0);
  }
  callback.ClearHostCallback();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadingHost host(size + kRecordRoom);
  ReadMessage(text);
  const auto line_end = text.find('\n');
  const std::string topic = text.substr(0, line_end);
  const std::string message = line_end == std::string::npos ? std::string() : text.substr(line_end + 1);
  HandleNotification(topic, message, host, size % 2 == 0);
  StreamPacket(text, host);
  return 0;
}
