// The small text rules of the module's queries: bounded copies into the host's fields, the camera's address
// form, the maker-and-model text, and the pieces of a Digest challenge.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <vector>
#include "base/host_field.h"

namespace quorix::set_info {

// A host text with two ':' at different places is an IPv6 address.
bool IsIpv6Host(std::string_view host);

// True when the text is a host name or address and nothing else: no scheme, path, login or white space,
// so that putting it into an address cannot change what the address names.
bool IsPlainHost(std::string_view host);

// "%s_%s" of maker and model as the host lists them: a maker holding "Kestravon" is exactly that, every
// "Corporation" leaves the maker, and every occurrence of the maker leaves the model.
std::string MakerModelText(std::string manufacturer, std::string model);

// True when the fault text holds one of the words, compared as written.
bool HoldsAny(std::string_view text, std::initializer_list<std::string_view> words);
// The camera refused the login: its fault names "author" or "authen".
bool IsAuthenticationFault(std::string_view fault);
// The camera waits for its first login.
bool IsFirstLoginFault(std::string_view fault);

// The text between the first `start` and the next `end` after it; empty when either is missing.
std::string StringBetween(const std::string& start, const std::string& end, const std::string& text);

// The text split at every character of `delimiters`, empty tokens dropped.
std::vector<std::string> TokenizeString(const std::string& text, const std::string& delimiters);

}  // namespace quorix::set_info
