// The module commands of QuorixSetInfo: the web-configuration dialog, the profile selection dialog, enabling
// the LAPI line's streams, and the two profile queries that ONVIFSetInfo answers.
#pragma once

#include <cstdint>

namespace quorix {

class CKes_ONVIF;

// The command's result; -1 for a null record. Holds the table lock for the command's whole work, so that
// while a dialog is open the other table operations wait; the profile-and-image query gives it up first.
int32_t QuoriSetInfo(CKes_ONVIF& module, int32_t command, void* data);

}  // namespace quorix
