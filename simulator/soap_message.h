// SOAP envelopes as the simulated camera sees them: a request taken apart, an answer or a fault put together.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace quorix::sim {

enum class SoapVersion { k11, k12 };

struct SoapRequest {
  pugi::xml_document document;
  SoapVersion version = SoapVersion::k12;
  pugi::xml_node header;   // empty when the envelope has none
  pugi::xml_node payload;  // the body's first element
  std::string operation;   // its local name
  std::string operation_namespace;
};

// False when the text is no SOAP 1.1 or 1.2 envelope with an element in its body.
bool ParseSoapRequest(std::string_view text, SoapRequest& request);

struct SoapFault {
  bool sender = true;   // the client's fault (Sender) or the camera's (Receiver)
  std::string subcode;  // qualified with the answer's prefixes, "ter:NotAuthorized"; may be empty
  std::string reason;
};

// An answer envelope whose body the handlers fill; its root declares every prefix of namespaces.h.
class SoapAnswer {
 public:
  explicit SoapAnswer(SoapVersion version);
  pugi::xml_node Body() const { return m_body; }
  std::string Text() const;

 private:
  pugi::xml_document m_document;
  pugi::xml_node m_body;
};

std::string FaultEnvelope(SoapVersion version, const SoapFault& fault);
// The SOAP 1.1 fault of a camera that speaks SOAP 1.1 only, to an envelope of another version.
std::string VersionMismatchEnvelope();
const char* ContentType(SoapVersion version);
// The HTTP status that carries a fault: 400 for the client's, 500 for the camera's.
int FaultStatus(const SoapFault& fault);

}  // namespace quorix::sim
