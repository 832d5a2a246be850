/*
 * Routes a gSOAP context's traffic through two string streams and builds the HTTP texts that tests
 * feed into it. A test makes an envelope with Envelope or loads text with Fixture, turns it into a
 * response with HttpAnswer or MtomAnswer, and hands that to Wire::Answer before the call. When the
 * context connects, its fconnect hook finds the Wire through the user pointer and attaches m_sent
 * and m_answer. Action and SentEnvelope then cut their parts out of m_sent. The context must
 * outlive the Wire, whose destructor writes to it.
 */
#include "onvif/wire.h"

#include <fstream>
#include <stdexcept>

#include "stdsoap2.h"

namespace quorix::test {
namespace {

// Each entry starts with a space because Envelope appends the list straight after a closing quote.
// A body that uses another prefix must declare it itself.
constexpr std::string_view kPrefixes =
    " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\""
    " xmlns:tmd=\"http://www.onvif.org/ver10/deviceIO/wsdl\""
    " xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\""
    " xmlns:tr2=\"http://www.onvif.org/ver20/media/wsdl\""
    " xmlns:timg=\"http://www.onvif.org/ver20/imaging/wsdl\""
    " xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\""
    " xmlns:tev=\"http://www.onvif.org/ver10/events/wsdl\""
    " xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\""
    " xmlns:wsa5=\"http://www.w3.org/2005/08/addressing\""
    " xmlns:tpl=\"http://www.onvif.org/ver10/plus/wsdl\""
    " xmlns:tplt=\"http://www.onvif.org/ver10/plus/schema\""
    " xmlns:tt=\"http://www.onvif.org/ver10/schema\"";

constexpr std::string_view kBoundary = "uuid:7d1e4f2a-mtom-part";

}  // namespace

std::string HttpAnswer(std::string_view envelope, std::string_view content_type) {
  std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: ";
  answer.append(content_type);
  answer.append("\r\nContent-Length: ").append(std::to_string(envelope.size())).append("\r\n\r\n");
  answer.append(envelope);
  return answer;
}

// The start parameter must equal the root part's Content-ID, and the boundary must not occur in
// the envelope. The line break before the closing boundary belongs to the boundary, not to the
// envelope.
std::string MtomAnswer(std::string_view envelope) {
  std::string body = "--";
  body.append(kBoundary);
  body.append(
      "\r\nContent-Type: application/xop+xml; charset=UTF-8; type=\"application/soap+xml\"\r\n"
      "Content-Transfer-Encoding: binary\r\nContent-ID: <root.message@camera>\r\n\r\n");
  body.append(envelope);
  body.append("\r\n--").append(kBoundary).append("--\r\n");
  std::string type = "multipart/related; type=\"application/xop+xml\"; start=\"<root.message@camera>\"; ";
  type.append("start-info=\"application/soap+xml\"; boundary=\"").append(kBoundary).append("\"");
  return HttpAnswer(body, type);
}

// Any version other than 1 gets the SOAP 1.2 namespace.
std::string Envelope(std::string_view body, int soap_version) {
  const std::string_view ns = soap_version == 1 ? "http://schemas.xmlsoap.org/soap/envelope/"
                                                : "http://www.w3.org/2003/05/soap-envelope";
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<env:Envelope xmlns:env=\"";
  text.append(ns).append("\"").append(kPrefixes).append("><env:Body>");
  text.append(body);
  text.append("</env:Body></env:Envelope>");
  return text;
}

std::string Fixture(std::string_view name) {
  const std::string path = std::string(QUORIX_TEST_DATA) + "/onvif/" + std::string(name);
  // Binary mode keeps the file's line ends as they are.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Wire::Wire(soap* context) : m_context(context) {
  m_context->user = this;
  m_context->fconnect = &Wire::Connect;
}

// The stream pointers lead into this object and would dangle in the context if they were left set.
Wire::~Wire() {
  m_context->fconnect = nullptr;
  m_context->user = nullptr;
  m_context->os = nullptr;
  m_context->is = nullptr;
}

void Wire::Answer(std::string http_response) {
  // Reading to the end leaves the stream's end flag set, and str() does not reset it; without
  // clear() a second answer could not be read.
  m_answer.clear();
  m_answer.str(std::move(http_response));
}

// SOAP 1.2 carries the action as a Content-Type parameter. From action="urn:x" this returns urn:x;
// a request without the marker gives an empty string.
std::string Wire::Action() const {
  const std::string sent = Request();
  const std::string_view marker = "action=\"";
  const auto start = sent.find(marker);
  if (start == std::string::npos) return {};
  const auto end = sent.find('"', start + marker.size());
  return sent.substr(start + marker.size(), end - start - marker.size());
}

std::string Wire::SentEnvelope() const {
  const std::string sent = Request();
  const auto body = sent.find("\r\n\r\n");
  return body == std::string::npos ? sent : sent.substr(body + 4);
}

int Wire::Connect(soap* context, const char*, const char*, int) {
  auto* wire = static_cast<Wire*>(context->user);
  // Emptied at each connect, so Request() shows the last call alone. m_answer is not rewound.
  wire->m_sent.str({});
  wire->m_sent.clear();
  context->os = &wire->m_sent;
  context->is = &wire->m_answer;
  return SOAP_OK;
}

}  // namespace quorix::test
