// Command 0x119: the maker's web-configuration dialog for the camera of a host record, shown by the dialog
// library on the calling thread and answered by a temporary camera object.
#pragma once

#include <optional>
#include <string>

#include "camera/camera_link.h"
#include "quorix/camera_setting.h"

namespace quorix {

class CKes_ONVIF;

// The host, port, user name and password of a camera record; nothing when a text runs past its field.
std::optional<camera::LinkSettings> LoginOfRecord(const WebCfgDlgParam& camera);

// The dialog library's file: "QUORIX\Protocol\WebCfgPanel" in the Windows folder.
std::string WebConfigLibraryPath();

// Writes the dialog's result into the record's stream-type field: 1 dual stream, 0 single stream or
// "default", -1 "cancel", no result, or no dialog library. False, with nothing sent or written, when a
// text of the record runs past its field or no camera object can be made.
bool RunWebConfigDialog(CKes_ONVIF& module, WebCfgDlgParam& camera);

}  // namespace quorix
