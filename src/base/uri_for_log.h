// Stream and snapshot addresses as the log may show them: a camera can put a login into its address.
#pragma once

#include <string>
#include <string_view>

namespace quorix {

// The address with any user name and password before the host, and the values of query items that name a
// credential (user, password, token, key, session, auth ...), replaced by "***".
std::string UriForLog(std::string_view uri);

}  // namespace quorix
