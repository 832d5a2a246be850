// The small readings of the ABILITY answers that the client's operations share: numbers in parameter
// values and the update answers' "ok".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "makers/client/maker_sender.h"

namespace quorix::makers::ability {

// The whole number at the start of a value ("4096kbps" gives 4096), held to 32 bits; 0 for an empty value;
// nothing when the value starts with anything but a digit, which is not a number of the camera's.
std::optional<int32_t> LeadingNumber(std::string_view value);

// An update is taken when the camera answered 200 with "ok" anywhere in its text, in any case.
bool SaysOk(const MakerAnswer& answer);

// "root.Image.I<stream>.<name>=", the full name of one stream's parameter in a listing.
std::string StreamParam(int stream, std::string_view name);

// A listing holds at least one parameter line; an error page or text does not.
bool IsParamListing(std::string_view text);

inline constexpr std::string_view kSecondStreamOn = "root.Image.I1.Enabled=yes";

}  // namespace quorix::makers::ability
