// The system's entry point of the DLL: a false answer to the attach refuses the load.
#include <windows.h>

#include "platform/library_thread.h"
#include "platform/module_entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(instance);
      if (!quorix::platform::OnLibraryLoad()) {
        quorix::platform::OnLibraryUnload();
        return FALSE;
      }
      return TRUE;
    case DLL_PROCESS_DETACH:
      // A process that is exiting (reserved != NULL) has already stopped the library's threads. Otherwise no
      // thread of the library is in its code any more: each holds a reference to the library while it is.
      quorix::platform::MarkLibraryUnloading();
      if (reserved == nullptr) quorix::platform::OnLibraryUnload();
      return TRUE;
    default: return TRUE;
  }
}
