// The eight functions the host reaches the library through. Each answers with its failure result while the
// library is not initialised (on Linux a failed load cannot be refused, so it stays loaded but inert), and no
// exception leaves any of them.
#include <cstdint>

#include "base/log.h"
#include "quorix/destroy.h"
#include "quorix/exports.h"
#include "quorix/web.h"
#include "shell/camera_object.h"
#include "shell/dialogs/preview_commands.h"
#include "shell/module.h"
#include "shell/web_config/quori_set_info.h"

using quorix::CKes_ONVIF;
using quorix::kDestroyFree;
using quorix::Log;
using quorix::Module;

QUORIX_API int32_t QUORIX_CDECL QuorixConnect(QuorixConnectInfo* info, CQuorixConnectCallback* callback,
                                              IQuorixObject** object) {
  try {
    CKes_ONVIF* module = Module();
    return module != nullptr ? module->Table().ONVIF_Connect(info, callback, object) : -1;
  } catch (...) {
    return -1;
  }
}

QUORIX_API void QUORIX_CDECL QuorixDisconnect(int32_t slot) {
  try {
    if (CKes_ONVIF* module = Module()) module->Table().ONVIF_Disconnect(slot);
  } catch (...) {
    // Nothing leaves the library.
  }
}

QUORIX_API int32_t QUORIX_CDECL QuorixSetInfo(int32_t command, void* data) {
  Log("<OnVif_Fun> QuorixSetInfo cmd(%d)\n", static_cast<int>(command));
  try {
    CKes_ONVIF* module = Module();
    return module != nullptr ? quorix::QuoriSetInfo(*module, command, data) : -1;
  } catch (...) {
    return -1;
  }
}

QUORIX_API WebInterface* QUORIX_CDECL CreateOnvifPtr() {
  Log("<OnVif_Fun> CreateOnvifPtr \n");
  try {
    CKes_ONVIF* module = Module();
    return module != nullptr ? static_cast<WebInterface*>(module->MakeCameraObject().release()) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

QUORIX_API bool QUORIX_CDECL DeleteOnvifPtr(WebInterface* object) {
  Log("<OnVif_Fun> DeleteOnvifPtr \n");
  try {
    if (object != nullptr) object->Destroy(kDestroyFree);
  } catch (...) {
    // The object is gone as far as the caller is concerned.
  }
  return true;
}

QUORIX_API bool QUORIX_CDECL ProfileEditDlg(WebCfgDlgParam* camera, ProfileEditParam* result) {
  Log("<OnVif_Fun> ProfileEditDlg \n");
  try {
    CKes_ONVIF* module = Module();
    return module != nullptr && quorix::DoProfileEditDlg(*module, camera, result);
  } catch (...) {
    return false;
  }
}

QUORIX_API void QUORIX_CDECL ReleaseDlgRes(ProfileEditParam* result) {
  Log("<OnVif_Fun> ReleaseDlgRes \n");
  try {
    quorix::ReleaseDlgRes(result);
  } catch (...) {
    // Nothing leaves the library.
  }
}

QUORIX_API int32_t QUORIX_CDECL ONVIFSetInfo(int32_t command, int32_t value1, int32_t value2, void* data1,
                                             void* data2) {
  Log("<OnVif_Fun> ONVIFSetInfo cmd(%d) \n", static_cast<int>(command));
  try {
    CKes_ONVIF* module = Module();
    return module != nullptr ? module->ONVIFSetInfo(command, value1, value2, data1, data2) : 0;
  } catch (...) {
    return 0;
  }
}
