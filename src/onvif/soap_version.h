// The SOAP version on the wire. The generated proxies set SOAP 1.2 at the start of every send, whatever the
// context was set to before; a context marked here sends SOAP 1.1 instead, for the requests of a camera
// that speaks only that.
#pragma once

struct soap;

namespace quorix::onvif {

// Every later request of the context goes out as SOAP 1.1: its envelope, its content type and its SOAPAction
// header. False, with nothing changed, when the context already carries a send hook of its own.
bool SendAsSoap11(soap* context);

}  // namespace quorix::onvif
