// Where the library and the host program live, and the platform's path conventions.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorix::platform {

// The file path of the first loaded module whose file name is one of `names`, in that order; the host
// program's path when none is loaded.
std::string LoadedModulePath(std::span<const std::string_view> names);

// The folder of LoadedModulePath(names), without its last separator.
inline std::string LoadedModuleFolder(std::span<const std::string_view> names);

// The host program's own file path.
std::string HostProgramPath();

// '\' on Windows, '/' elsewhere.
char PathSeparator();

// ".dll" or ".so": the file name ending of loadable libraries.
std::string_view LibrarySuffix();

// The Windows folder (on Linux $QUORIX_SYSTEM_DIR, default /etc/quorix) and the folder for temporary files.
std::string SystemFolder();
std::string TempFolder();

inline std::string LoadedModuleFolder(std::span<const std::string_view> names) {
  std::string path = LoadedModulePath(names);
  const auto cut = path.rfind(PathSeparator());
  if (cut != std::string::npos) path.resize(cut);
  return path;
}

}  // namespace quorix::platform
