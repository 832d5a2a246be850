// An in-memory wire for a SOAP context: the request that a proxy sends is kept as text, and the answer it
// reads is a given HTTP response. No socket is opened, so a test of the bindings needs no camera.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

struct soap;

namespace quorix::test {

// The HTTP response around a SOAP envelope, as a camera sends it.
std::string HttpAnswer(std::string_view envelope,
                       std::string_view content_type = "application/soap+xml; charset=utf-8");

// The same envelope as the root part of a multipart/related (MTOM, XOP) answer.
std::string MtomAnswer(std::string_view envelope);

// An envelope around one body text, in SOAP 1.2 or 1.1, declaring the usual prefixes.
std::string Envelope(std::string_view body, int soap_version = 2);

// The text of a file below tests/data/onvif.
std::string Fixture(std::string_view name);

class Wire {
 public:
  // Takes over the context's connection: every call on it talks to this wire until the wire goes away.
  explicit Wire(soap* context);
  ~Wire();
  Wire(const Wire&) = delete;
  Wire& operator=(const Wire&) = delete;

  // The answer that the next call reads.
  void Answer(std::string http_response);

  // What the last call sent: the whole HTTP request, its SOAP action and its envelope.
  std::string Request() const { return m_sent.str(); }
  std::string Action() const;
  std::string SentEnvelope() const;

 private:
  static int Connect(soap* context, const char* endpoint, const char* host, int port);

  soap* m_context;
  std::ostringstream m_sent;
  std::istringstream m_answer;
};

}  // namespace quorix::test
