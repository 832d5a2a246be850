// The eight functions that the library exports, by name and by ordinal, and the types of their pointers
// for a host that loads the library at run time.
#pragma once

#include <cstdint>

#include "quorix/abi.h"

class CQuorixConnectCallback;
class IQuorixObject;
class WebInterface;
struct ProfileEditParam;
struct QuorixConnectInfo;
struct WebCfgDlgParam;

// @1: a slot 0..255 and the camera object, or -1 (the object stays untouched).
QUORIX_API int32_t QUORIX_CDECL QuorixConnect(QuorixConnectInfo* info, CQuorixConnectCallback* callback,
                                              IQuorixObject** object);
// @2
QUORIX_API void QUORIX_CDECL QuorixDisconnect(int32_t slot);
// @3: commands in quorix::set_info; -1 for a null record.
QUORIX_API int32_t QUORIX_CDECL QuorixSetInfo(int32_t command, void* data);
// @4: a camera object outside the table, owned by the caller until DeleteOnvifPtr; null on failure.
QUORIX_API WebInterface* QUORIX_CDECL CreateOnvifPtr();
// @5: always true.
QUORIX_API bool QUORIX_CDECL DeleteOnvifPtr(WebInterface* object);
// @6
QUORIX_API bool QUORIX_CDECL ProfileEditDlg(WebCfgDlgParam* camera, ProfileEditParam* result);
// @7: frees the two texts of a ProfileEditDlg result.
QUORIX_API void QUORIX_CDECL ReleaseDlgRes(ProfileEditParam* result);
// @8: commands in quorix::onvif_set_info; pData2 names the camera.
QUORIX_API int32_t QUORIX_CDECL ONVIFSetInfo(int32_t command, int32_t value1, int32_t value2, void* pData1,
                                             void* pData2);

using QuorixConnectFunc = int32_t(QUORIX_CDECL*)(QuorixConnectInfo*, CQuorixConnectCallback*,
                                                 IQuorixObject**);
using QuorixDisconnectFunc = void(QUORIX_CDECL*)(int32_t);
using QuorixSetInfoFunc = int32_t(QUORIX_CDECL*)(int32_t, void*);
using CreateOnvifPtrFunc = WebInterface*(QUORIX_CDECL*)();
using DeleteOnvifPtrFunc = bool(QUORIX_CDECL*)(WebInterface*);
using ProfileEditDlgFunc = bool(QUORIX_CDECL*)(WebCfgDlgParam*, ProfileEditParam*);
using ReleaseDlgResFunc = void(QUORIX_CDECL*)(ProfileEditParam*);
using ONVIFSetInfoFunc = int32_t(QUORIX_CDECL*)(int32_t, int32_t, int32_t, void*, void*);

namespace quorix {

struct ExportEntry {
  const char* name;
  uint16_t ordinal;
};

// Everything the library exports, in ordinal order.
constexpr ExportEntry kExports[] = {
    {.name = "QuorixConnect", .ordinal = 1},  {.name = "QuorixDisconnect", .ordinal = 2},
    {.name = "QuorixSetInfo", .ordinal = 3},  {.name = "CreateOnvifPtr", .ordinal = 4},
    {.name = "DeleteOnvifPtr", .ordinal = 5}, {.name = "ProfileEditDlg", .ordinal = 6},
    {.name = "ReleaseDlgRes", .ordinal = 7},  {.name = "ONVIFSetInfo", .ordinal = 8},
};

}  // namespace quorix
