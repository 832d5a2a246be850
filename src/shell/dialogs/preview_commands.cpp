#include "shell/dialogs/preview_commands.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "base/host_field.h"
#include "base/log.h"
#include "base/thread_annotations.h"
#include "shell/module.h"
#include "shell/set_info/set_info_text.h"
#include "ui/dialogs/preview_dialog.h"

namespace quorix {
namespace {

// The longest profile name the host may hand in; a text that does not end within it counts as none.
constexpr std::size_t kLongestHostText = 255;
constexpr std::size_t kMakerModelLimit = 63;
constexpr int32_t kKeyFrameOption = 2;

std::string HostText(const char* text) {
  if (text == nullptr) return {};
  const std::size_t length = strnlen(text, kLongestHostText + 1);
  return length <= kLongestHostText ? std::string(text, length) : std::string();
}

// The texts handed to the host, so that only these are ever freed.
class HandedTexts {
 public:
  char* Copy(const std::string& text) {
    auto owned = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(owned.get(), text.c_str(), text.size() + 1);
    const LockGuard lock(m_lock);
    char* pointer = owned.release();
    m_texts.insert(pointer);
    return pointer;
  }
  void Free(char* text) {
    if (text == nullptr) return;
    const LockGuard lock(m_lock);
    if (m_texts.erase(text) != 0) delete[] text;
  }

 private:
  Mutex m_lock;
  std::set<char*> m_texts GUARDED_BY(m_lock);
};

HandedTexts& Handed() {
  static HandedTexts texts;
  return texts;
}

}  // namespace

void RunPreviewDialog(CKes_ONVIF& module, const PreviewDlgParam& record) {
  ui::dialogs::PreviewDLG dialog(record, module.LanguageFilePath());
  dialog.DoModal();
}

bool DoProfileEditDlg(CKes_ONVIF& module, const WebCfgDlgParam* camera, ProfileEditParam* result) {
  if (camera == nullptr || result == nullptr) return false;
  ui::dialogs::PreviewDLG dialog(*camera, module.LanguageFilePath());
  dialog.SetStreamTexts(HostText(result->first_text), HostText(result->second_text));
  const int end = dialog.DoModal();
  result->result = end != 0 ? 1 : 0;
  result->value = dialog.StreamRadio() + (dialog.KeyFrame() ? kKeyFrameOption : 0);
  result->first_text = Handed().Copy(dialog.Stream1Text());
  result->second_text = Handed().Copy(dialog.Stream2Text());

  const std::string maker_model =
      set_info::MakerModelText(dialog.Manufacturer(), dialog.Model()).substr(0, kMakerModelLimit);
  module.QueryCaches().StoreDialog(maker_model, dialog.ImageSetting(), set_info::QueryCaches::KeyOf(*camera));
  return true;
}

void ReleaseDlgRes(ProfileEditParam* result) {
  if (result == nullptr) return;
  Handed().Free(result->first_text);
  Handed().Free(result->second_text);
  result->first_text = nullptr;
  result->second_text = nullptr;
}

}  // namespace quorix
