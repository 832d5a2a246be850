#include "shell/web_config/quori_set_info.h"

#include "base/log.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/set_info_records.h"
#include "shell/dialogs/preview_commands.h"
#include "shell/module.h"
#include "shell/web_config/web_config_dialog.h"

namespace quorix {
namespace {

// Each command takes only the locks of what it touches: a dialog stays open for as long as the user likes,
// and a query waits out its camera's time-outs, neither holding up the host's calls for other cameras.
using Command = int32_t (*)(CKes_ONVIF& module, void* data);

// A record whose texts run past their fields is refused as a missing one is.
int32_t WebConfigDialog(CKes_ONVIF& module, void* data) {
  return RunWebConfigDialog(module, *static_cast<WebCfgDlgParam*>(data)) ? 0 : -1;
}

int32_t PreviewDialog(CKes_ONVIF& module, void* data) {
  RunPreviewDialog(module, *static_cast<const PreviewDlgParam*>(data));
  return 0;
}

int32_t EnableUniviewStreams(CKes_ONVIF& module, void* data) {
  const auto& record = *static_cast<const EnableStreamsParam*>(data);
  if (record.camera == nullptr) return 0;
  const std::optional<camera::LinkSettings> login = LoginOfRecord(*record.camera);
  if (!login) return 0;
  const bool enabled = module.UniviewStreams().EnableStreamForUniview(
      login->host.c_str(), login->user.c_str(), login->password.c_str(), static_cast<uint32_t>(record.value),
      login->port);
  return enabled ? 1 : 0;
}

int32_t ProfileAndImage(CKes_ONVIF& module, void* data) {
  auto& record = *static_cast<OnvifSetInfoParam*>(data);
  return module.ONVIFSetInfo(onvif_set_info::ONVIF_GET_PROFILE_AND_IMAGE, record.value1, record.value2,
                             record.output, record.camera);
}

int32_t ProfileName(CKes_ONVIF& module, void* data) {
  auto& record = *static_cast<OnvifSetInfoParam*>(data);
  const int32_t result = module.ONVIFSetInfo(onvif_set_info::ONVIF_GET_PROFILE_NAME, record.value1,
                                             record.value2, record.output, record.camera);
  record.value1 = result;
  Log("[ONVIF] QUORI_ONVIF_GET_PROFILE_NAME res=%d\n", static_cast<int>(result));
  return result;
}

struct CommandRow {
  int32_t number;
  Command run;
};

constexpr CommandRow kCommands[] = {
    {.number = set_info::QUORI_WEB_CONFIG_DIALOG, .run = WebConfigDialog},
    {.number = set_info::QUORI_PREVIEW_DIALOG, .run = PreviewDialog},
    {.number = set_info::QUORI_ENABLE_UNIVIEW_STREAMS, .run = EnableUniviewStreams},
    {.number = set_info::QUORI_ONVIF_GET_PROFILE_AND_IMAGE, .run = ProfileAndImage},
    {.number = set_info::QUORI_ONVIF_GET_PROFILE_NAME, .run = ProfileName},
};

}  // namespace

int32_t QuoriSetInfo(CKes_ONVIF& module, int32_t command, void* data) {
  Log("[ONVIF IP] QuoriSetInfo nIndex=%d\n", static_cast<int>(command));
  if (data == nullptr) return -1;
  for (const CommandRow& row : kCommands)
    if (row.number == command) return row.run(module, data);
  return 0;
}

}  // namespace quorix
