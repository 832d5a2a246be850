// The road that most methods take: one signed request to the logged-in camera, then the reply's JSON text
// as the answer, or the failure answer. Included only by this folder's sources.
#pragma once

#include <sstream>
#include <string>

#include "camera/questions/document_questions.h"
#include "onvif/soap_call.h"
#include "ui/json/channel/json_methods.h"
#include "ui/json/channel/method_camera.h"
#include "ui/json/writer/c2json.h"

namespace quorix::ui::json {

inline constexpr int32_t kNotAuthorizedId = 33;
inline constexpr char kUnknownFault[] = "Unknow!";

// What the runtime read of a refusal: the fault's detail when it has one, else its reason or the transport
// error; "Unknow!" when it holds no text at all.
std::string FaultText(const onvif::SoapOutcome& outcome);

// The failure answer of the queries: "Not Authorized!" with id 33 for a SOAP 1.2 fault whose subcode says
// NotAuthorized (true), else the fault text with id 0 (false). `context` is the failed call's.
bool JsonFaultAnswer(soap* context, const onvif::SoapOutcome& outcome, MethodAnswer& answer);

// The text that `write` makes of one reply.
template <class Response, class Write>
std::string Written(const Response& response, Write&& write) {
  std::ostringstream out = MakeAnswerStream();
  write(out, response);
  return out.str();
}

// The failure answer, or the text that `write` makes of the reply.
template <class Response, class Write>
void WriteAnswer(const camera::Document<Response>& document, Write&& write, MethodAnswer& answer) {
  if (document.outcome.Ok()) {
    answer.text = Written(document.answer, write);
  } else {
    JsonFaultAnswer(document.context, document.outcome, answer);
  }
}

template <class Request, class Write>
void AskAndWrite(MethodCamera& camera, Request& request, Write&& write, MethodAnswer& answer) {
  camera::AskDocument(camera.Link(), request,
                      [&](const auto& document) { WriteAnswer(document, write, answer); });
}

}  // namespace quorix::ui::json
