#include "shell/web_config/web_config_dialog.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>

#include "base/log.h"
#include "base/thread_annotations.h"
#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "quorix/web.h"
#include "shell/camera_object.h"
#include "shell/module.h"

namespace quorix {
namespace {

// The opening call: "Hello" in a zero-filled buffer of this size, which is also its length argument.
constexpr std::size_t kOpeningBytes = 50;
constexpr int32_t kOpeningCode = 0;
constexpr int32_t kNoResult = -1;

template <std::size_t N>
std::optional<std::string> TerminatedText(const char (&field)[N]) {
  const std::string_view text(field, N);
  const auto end = text.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(0, end));
}

// The library's KesOnvifDlg, loaded by the first dialog and kept until the library unloads.
KesOnvifDlgFunc FindDialogFunction(CKes_ONVIF& module) {
  const LockGuard lock(module.WebConfigLibraryLock());
  platform::DynamicLibrary& library = module.WebConfigLibrary();
  if (!library.IsLoaded())
    library =
        platform::DynamicLibrary::Load(WebConfigLibraryPath(), platform::DynamicLibrary::Search::kStandard);
  if (!library.IsLoaded()) return nullptr;
  return reinterpret_cast<KesOnvifDlgFunc>(library.Symbol(kKesOnvifDlgName));
}

}  // namespace

std::optional<camera::LinkSettings> LoginOfRecord(const WebCfgDlgParam& camera) {
  auto host = TerminatedText(camera.host);
  auto user = TerminatedText(camera.user_name);
  auto password = TerminatedText(camera.password);
  if (!host || !user || !password) return std::nullopt;
  return camera::LinkSettings{.host = std::move(*host),
                              .port = camera.port,
                              .user = std::move(*user),
                              .password = std::move(*password)};
}

std::string WebConfigLibraryPath() {
  const char separator = platform::PathSeparator();
  std::string path = platform::SystemFolder();
  for (const char* part : {"QUORIX", "Protocol", "WebCfgPanel"}) {
    path += separator;
    path += part;
  }
  return path + std::string(platform::LibrarySuffix());
}

bool RunWebConfigDialog(CKes_ONVIF& module, WebCfgDlgParam& camera) {
  const std::optional<camera::LinkSettings> login = LoginOfRecord(camera);
  if (!login) return false;
  std::unique_ptr<CQuorix_ONVIF> object = module.MakeCameraObject();
  if (!object) return false;

  object->ProbeForWebConfig(*login);
  const KesOnvifDlgFunc dialog = FindDialogFunction(module);
  if (dialog != nullptr) {
    object->BeginWebConfig(camera.stream_type, dialog);
    std::array<char, kOpeningBytes> opening{"Hello"};
    try {
      dialog(opening.data(), static_cast<int32_t>(opening.size()), kOpeningCode,
             static_cast<COnvifDlgCallBack*>(object.get()));
    } catch (...) {
      Log("<Osk> KesOnvifDlg catch Err\n");
    }
  } else {
    Log("<Osk> %s not loaded\n", WebConfigLibraryPath().c_str());
  }
  const int32_t result = dialog != nullptr ? object->EndWebConfig() : kNoResult;
  Log("<Osk> pQuoriObject->m_RetInfo = %d\n", static_cast<int>(result));
  camera.stream_type = result;
  return true;
}

}  // namespace quorix
