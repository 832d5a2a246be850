// One question whose answer is a list: its own short-lived proxy, the token dated as the options say, and
// each entry that arrived turned into a plain value before the answer is freed. Included only by sources
// that use the generated types.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "camera/questions/question.h"

namespace quorix::camera {

// Sends `operation` with `request` to `address` (or the options' endpoint) and appends
// `convert(soap, entry)` for every entry of `entries` in the answer; the values are filled for a result of
// 0 or 200.
template <class Proxy, class Request, class Response, class Entry, class Convert, class Value>
onvif::SoapOutcome AskList(camera::CameraLink& link, const std::string& address, const AskOptions& options,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                           Request request, std::vector<Entry*> Response::*entries, Convert convert,
                           std::vector<Value>& values) {
  return AskOne(link, address, options, operation, std::move(request),
                [&](soap* context, const Response& response) {
                  const std::vector<Entry*>& list = response.*entries;
                  values.reserve(values.size() + list.size());
                  for (const Entry* entry : list)
                    if (entry != nullptr) values.push_back(convert(context, *entry));
                });
}

// The same with an empty request.
template <class Proxy, class Request, class Response, class Entry, class Convert, class Value>
onvif::SoapOutcome AskList(camera::CameraLink& link, const std::string& address, const AskOptions& options,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                           std::vector<Entry*> Response::*entries, Convert convert,
                           std::vector<Value>& values) {
  return AskList(link, address, options, operation, Request{}, entries, std::move(convert), values);
}

}  // namespace quorix::camera
