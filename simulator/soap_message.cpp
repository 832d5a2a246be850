/*
 * Takes a SOAP request apart and builds the envelopes that answer it. Parsing reads the SOAP
 * version from the envelope, and the same SoapVersion value selects the namespace, the fault
 * layout and the content type on the way out. Both fault builders go through SoapAnswer, which
 * lays down the declaration, the envelope and an empty body to be filled before Text() serialises
 * the whole.
 */
#include "soap_message.h"

#include "namespaces.h"
#include "xml_util.h"

namespace quorix::sim {

// The nodes kept in the request are handles into request.document, so they hold only as long as it
// does. A false return can leave the request partly filled: an envelope with an empty body has
// already set version.
bool ParseSoapRequest(std::string_view text, SoapRequest& request) {
  if (!request.document.load_buffer(text.data(), text.size(), pugi::parse_default)) {
    return false;
  }
  const auto envelope = request.document.document_element();
  if (xml::LocalName(envelope) != "Envelope") return false;
  const std::string version = xml::NamespaceOf(envelope);
  // The namespace decides, not the prefix, so a client may call its envelope "s:Envelope" or
  // anything else.
  if (version == ns::kSoap12) {
    request.version = SoapVersion::k12;
  } else if (version == ns::kSoap11) {
    request.version = SoapVersion::k11;
  } else {
    return false;
  }
  request.header = xml::Child(envelope, "Header");
  // A missing Body gives a null node, and FirstElement of that is null again, so the one check
  // below covers both cases.
  request.payload = xml::FirstElement(xml::Child(envelope, "Body"));
  if (!request.payload) return false;
  request.operation = std::string(xml::LocalName(request.payload));
  request.operation_namespace = xml::NamespaceOf(request.payload);
  return true;
}

SoapAnswer::SoapAnswer(SoapVersion version) {
  auto declaration = m_document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  auto envelope = m_document.append_child("SOAP-ENV:Envelope");
  envelope.append_attribute("xmlns:SOAP-ENV")
      .set_value(version == SoapVersion::k12 ? ns::kSoap12 : ns::kSoap11);
  for (const auto& d : ns::kAnswerDeclarations) {
    envelope.append_attribute(("xmlns:" + std::string(d.prefix)).c_str()).set_value(d.uri);
  }
  m_body = envelope.append_child("SOAP-ENV:Body");
}

std::string SoapAnswer::Text() const { return xml::ToString(m_document); }

std::string FaultEnvelope(SoapVersion version, const SoapFault& fault) {
  SoapAnswer answer(version);
  auto body = answer.Body().append_child("SOAP-ENV:Fault");
  // A SOAP 1.1 fault is flat here: the subcode is dropped and only the reason tells the details.
  if (version == SoapVersion::k11) {
    xml::Leaf(body, "faultcode", fault.sender ? "SOAP-ENV:Client" : "SOAP-ENV:Server");
    xml::Leaf(body, "faultstring", fault.reason);
    return answer.Text();
  }
  auto code = xml::Add(body, "SOAP-ENV:Code");
  xml::Leaf(code, "SOAP-ENV:Value", fault.sender ? "SOAP-ENV:Sender" : "SOAP-ENV:Receiver");
  // SOAP 1.2 fixes the order inside Code: Value first, then the optional Subcode with a Value of
  // its own.
  if (!fault.subcode.empty()) xml::Leaf(xml::Add(code, "SOAP-ENV:Subcode"), "SOAP-ENV:Value", fault.subcode);
  auto text = xml::Leaf(xml::Add(body, "SOAP-ENV:Reason"), "SOAP-ENV:Text", fault.reason);
  xml::SetAttribute(text, "xml:lang", "en");
  return answer.Text();
}

std::string VersionMismatchEnvelope() {
  SoapAnswer answer(SoapVersion::k11);
  auto body = answer.Body().append_child("SOAP-ENV:Fault");
  xml::Leaf(body, "faultcode", "SOAP-ENV:VersionMismatch");
  xml::Leaf(body, "faultstring", "Only SOAP 1.1 envelopes are understood");
  return answer.Text();
}

const char* ContentType(SoapVersion version) {
  return version == SoapVersion::k12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8";
}

int FaultStatus(const SoapFault& fault) { return fault.sender ? 400 : 500; }

}  // namespace quorix::sim
