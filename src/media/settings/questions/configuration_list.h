// One question whose answer is a list: its own short-lived proxy, the token dated as the options say, and
// each entry that arrived turned into a plain value before the answer is freed. Included only by sources
// that use the generated types.
#pragma once

#include <string>
#include <vector>

#include "media/settings/questions/question_exchange.h"
#include "onvif/soap_context.h"

namespace quorix::media::settings {

// Sends `operation` with an empty request to `address` (or the options' endpoint) and appends
// `convert(soap, entry)` for every entry of `entries` in the answer; the values are filled for a result of
// 0 or 200.
template <class Proxy, class Request, class Response, class Entry, class Convert, class Value>
onvif::SoapOutcome AskList(camera::CameraLink& link, const std::string& address, const AskOptions& options,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                           std::vector<Entry*> Response::*entries, Convert convert,
                           std::vector<Value>& values) {
  Proxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  Request request;
  Response response;
  onvif::SoapOutcome outcome =
      Ask(link, proxy, EndpointOr(options, address), options,
          [&](const char* endpoint) { return (proxy.*operation)(endpoint, nullptr, &request, response); });
  if (!outcome.OkOr200()) return outcome;
  const std::vector<Entry*>& list = response.*entries;
  values.reserve(values.size() + list.size());
  for (const Entry* entry : list)
    if (entry != nullptr) values.push_back(convert(proxy.soap, *entry));
  return outcome;
}

}  // namespace quorix::media::settings
