// The host's two ways into the profile selection dialog: command 0x11b of QuorixSetInfo, which only shows
// it, and ProfileEditDlg, which hands the host the chosen profiles and refreshes the module's caches that
// ONVIFSetInfo answers from; and ReleaseDlgRes, which frees the texts that ProfileEditDlg handed out.
#pragma once

#include "quorix/camera_setting.h"

namespace quorix {

class CKes_ONVIF;

// Shows the dialog for the camera of the record and waits until it closes.
void RunPreviewDialog(CKes_ONVIF& module, const PreviewDlgParam& record);

// True when the dialog ran; false for a null record or result, which the host gets back untouched.
bool DoProfileEditDlg(CKes_ONVIF& module, const WebCfgDlgParam* camera, ProfileEditParam* result);

// Frees the two texts that DoProfileEditDlg wrote into the result and clears the pointers. A text the
// library did not hand out is left alone, so a stray or repeated release frees nothing twice.
void ReleaseDlgRes(ProfileEditParam* result);

}  // namespace quorix
