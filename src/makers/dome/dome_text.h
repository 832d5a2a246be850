// The guards that keep outside texts from changing the shape of a param.cgi request.
#pragma once

#include <string>
#include <string_view>

namespace quorix::makers {

// True for a host name or address that can stand between "http://" and the port: letters, digits and
// ".-_:[]%", nothing that would end the host or the request line.
bool PlainHost(std::string_view host);

// A caller's query text with the bytes that would end or cut the URL (controls, blanks, '#', bytes above
// 127) percent-encoded; the '&' and '=' that join its settings stay.
std::string QueryTextSafe(std::string_view text);

}  // namespace quorix::makers
