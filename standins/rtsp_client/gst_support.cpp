#include "gst_support.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "quorix/rtsp_client.h"

namespace quorix::standins::gst {
namespace {

constexpr const char* kNeededElements[] = {"rtspsrc",      "rtph264depay", "h264parse", "rtph265depay",
                                           "h265parse",    "rtpjpegdepay", "appsink",   "rtppcmudepay",
                                           "rtppcmadepay", "capsfilter"};
constexpr guint kJitterLatencyMs = 200;
constexpr guint64 kTcpTimeoutUs = 10'000'000;
constexpr uint16_t kRtspPort = 554;

struct Authority {
  std::string host;
  uint16_t port = kRtspPort;
};

// The host and port of an rtsp:// address, without any login in it.
Authority AuthorityOf(std::string_view uri) {
  Authority authority;
  const auto scheme = uri.find("://");
  if (scheme == std::string_view::npos) return authority;
  std::string_view rest = uri.substr(scheme + 3);
  rest = rest.substr(0, std::min(rest.find('/'), rest.size()));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view port;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return authority;
    authority.host = std::string(rest.substr(1, close - 1));
    if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else {
    const auto colon = rest.find(':');
    authority.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  unsigned value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9' || value > 65535) return authority;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (!port.empty() && value > 0 && value <= 65535) authority.port = static_cast<uint16_t>(value);
  return authority;
}

}  // namespace

bool Ready() {
  static const bool ready = [] {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    return std::all_of(std::begin(kNeededElements), std::end(kNeededElements), [](const char* name) {
      GstElementFactory* factory = gst_element_factory_find(name);
      if (factory != nullptr) gst_object_unref(factory);
      return factory != nullptr;
    });
  }();
  return ready;
}

GstElement* MakeSource(const char* uri, const char* user_name, const char* password, int transport) {
  GstElement* source = gst_element_factory_make("rtspsrc", nullptr);
  if (source == nullptr) return nullptr;
  g_object_set(source, "location", uri, "latency", kJitterLatencyMs, "tcp-timeout", kTcpTimeoutUs, nullptr);
  if (user_name != nullptr && *user_name != '\0') g_object_set(source, "user-id", user_name, nullptr);
  if (password != nullptr && *password != '\0') g_object_set(source, "user-pw", password, nullptr);
  gst_util_set_object_arg(G_OBJECT(source), "protocols", transport == kKsrTransportTcp ? "tcp" : "udp");
  return source;
}

void AttachToSource(GstElement* source, GstPad* pad, GstElement* element) {
  GstElement* pipeline = GST_ELEMENT(gst_element_get_parent(source));
  gst_bin_add(GST_BIN(pipeline), element);
  gst_object_unref(pipeline);
  GstPad* sink_pad = gst_element_get_static_pad(element, "sink");
  gst_pad_link(pad, sink_pad);
  gst_object_unref(sink_pad);
  gst_element_sync_state_with_parent(element);
}

std::string LocalAddressTowards(const char* uri) {
  if (uri == nullptr) return {};
  const Authority authority = AuthorityOf(uri);
  if (authority.host.empty()) return {};
  GError* error = nullptr;
  GList* addresses = nullptr;
  if (GInetAddress* literal = g_inet_address_new_from_string(authority.host.c_str())) {
    addresses = g_list_append(addresses, literal);
  } else {
    GResolver* resolver = g_resolver_get_default();
    addresses = g_resolver_lookup_by_name(resolver, authority.host.c_str(), nullptr, &error);
    g_object_unref(resolver);
    g_clear_error(&error);
  }
  std::string local;
  for (GList* item = addresses; item != nullptr && local.empty(); item = item->next) {
    auto* address = G_INET_ADDRESS(item->data);
    // A datagram socket's connect sends nothing; it only asks the system for the route and so the source.
    GSocket* socket = g_socket_new(g_inet_address_get_family(address), G_SOCKET_TYPE_DATAGRAM,
                                   G_SOCKET_PROTOCOL_UDP, &error);
    g_clear_error(&error);
    if (socket == nullptr) continue;
    GSocketAddress* remote = g_inet_socket_address_new(address, authority.port);
    if (g_socket_connect(socket, remote, nullptr, &error)) {
      if (GSocketAddress* own = g_socket_get_local_address(socket, &error)) {
        gchar* text = g_inet_address_to_string(g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(own)));
        local = text;
        g_free(text);
        g_object_unref(own);
      }
    }
    g_clear_error(&error);
    g_object_unref(remote);
    g_object_unref(socket);
  }
  g_resolver_free_addresses(addresses);
  return local;
}

}  // namespace quorix::standins::gst
