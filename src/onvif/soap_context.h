// The limits and transport settings that every SOAP context of the library gets, so that no camera can make
// a call wait for ever, fill the memory, or pass an unverified certificate.
#pragma once

#include <cstddef>
#include <string_view>

struct soap;

namespace quorix::onvif {

// The largest answer a camera may send.
inline constexpr std::size_t kMaxAnswerBytes = 16u * 1024u * 1024u;

// Once when the library loads, before any other use of OpenSSL (which then leaves no exit handler in the
// host's process), and once when it unloads.
void InitSoapRuntime();
void ShutdownSoapRuntime();

// Once per context, after it is made: answer size and depth bounds and tolerant reading.
void PrepareSoapContext(soap* context);

// Before a call to `endpoint`: an https address gets TLS that verifies the camera's certificate against the
// system's trusted roots and the address's host name. False when TLS cannot be set up.
bool PrepareEndpoint(soap* context, std::string_view endpoint);

// Connect, send, receive and accept time-outs of `seconds` each, and the whole transfer bounded to twice
// that.
void SetSoapTimeouts(soap* context, int seconds);

// Before an exchange with `endpoint`: the time-outs of SetSoapTimeouts. Where the platform's sockets carry
// their own send and receive time-outs, a plain http exchange goes on a socket that the platform layer
// connects within the connect time-out, with those time-outs set once; gSOAP then waits in no select before
// each send and receive, sends with no signal on a closed connection, and closes the socket without a
// shutdown first. Other exchanges keep gSOAP's own transport.
void SetSoapTransport(soap* context, std::string_view endpoint, int seconds);

// Frees what the last answer left in the context, so that a long-lived proxy does not pile up answers.
void ReleaseSoapAnswer(soap* context);

}  // namespace quorix::onvif
