#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/module_path.h"

namespace quorix::platform {
namespace {

std::string_view BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Windows names the library by its file name; on Linux the same names end in .so.
std::string LinuxName(std::string_view name) {
  std::string out(name);
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".dll") == 0) out.replace(out.size() - 4, 4, ".so");
  return out;
}

}  // namespace

std::string LoadedModulePath(std::span<const std::string_view> names) {
  for (const auto name : names) {
    struct Search {
      std::string wanted;
      std::string found;
    } search{LinuxName(name), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
          auto* s = static_cast<Search*>(data);
          if (info->dlpi_name != nullptr && BaseName(info->dlpi_name) == s->wanted) {
            s->found = info->dlpi_name;
            return 1;
          }
          return 0;
        },
        &search);
    if (!search.found.empty()) return search.found;
  }
  return HostProgramPath();
}

std::string HostProgramPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

char PathSeparator() { return '/'; }

std::string_view LibrarySuffix() { return ".so"; }

std::string SystemFolder() {
  const char* dir = std::getenv("QUORIX_SYSTEM_DIR");
  return dir != nullptr && *dir != '\0' ? dir : "/etc/quorix";
}

std::string TempFolder() {
  std::error_code error;
  const auto dir = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : dir.string();
}

}  // namespace quorix::platform
