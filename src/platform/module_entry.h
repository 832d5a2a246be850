// The library's load and unload, as the system reports them. The platform layer calls these two functions,
// which the library's module object defines: from DllMain on Windows, from the loader's constructor and
// destructor lists on Linux.
#pragma once

namespace quorix::platform {

// Returns false to refuse the load (Windows) or to leave the library inert (Linux, where a load cannot fail).
bool OnLibraryLoad();
void OnLibraryUnload();

}  // namespace quorix::platform
