// The camera questions build their tokens through a camera link, which takes a given creation time. The
// module's queries hand them the time that the module's own token would take now, so that their tokens
// follow the module's clock rules (its clock query, its lock, its range checks) as their other requests do.
#pragma once

#include <functional>
#include <string>

struct soap;

namespace quorix::set_info {

// The creation time of the token that `add_token` puts on a context; empty when it put none.
std::string CreationTimeOfToken(const std::function<void(soap*)>& add_token);

}  // namespace quorix::set_info
