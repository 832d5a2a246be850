// The module commands of QuorixSetInfo: the web-configuration dialog, the profile selection dialog, enabling
// the LAPI line's streams, and the two profile queries that ONVIFSetInfo answers.
#pragma once

#include <cstdint>

namespace quorix {

class CKes_ONVIF;

// The command's result; -1 for a null record. Holds no lock over a dialog or a camera's answer, so that calls
// for other cameras go on meanwhile.
int32_t QuoriSetInfo(CKes_ONVIF& module, int32_t command, void* data);

}  // namespace quorix
