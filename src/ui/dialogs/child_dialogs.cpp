#include "ui/dialogs/encoder_dialog.h"
#include "ui/dialogs/preview_dialog.h"
#include "ui/dialogs/profile_dialog.h"

namespace quorix::ui::dialogs {

ChildDialogs LibraryChildDialogs() {
  ChildDialogs children;
  children.profile = [](DialogCamera& camera) {
    ProfileDlg dialog(camera);
    return dialog.DoModal(camera.Window());
  };
  children.encoder = [](DialogCamera& camera, camera::MediaService service, std::size_t position) {
    const bool media2 = service == camera::MediaService::kMedia2;
    const auto& profiles = media2 ? camera.Stores().media2_profiles : camera.Stores().media_profiles;
    if (position >= profiles.size() || !profiles[position].video_encoder) return 0;
    const camera::MediaProfile& profile = profiles[position];
    if (media2) {
      EncoderDlg dialog(camera, profile, profile.token);
      return dialog.DoModal(camera.Window());
    }
    EncoderDlg dialog(camera, *profile.video_encoder, profile.token);
    return dialog.DoModal(camera.Window());
  };
  return children;
}

}  // namespace quorix::ui::dialogs
