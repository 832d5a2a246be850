// What the profile configuration and video encoder dialogs share: their localised control texts, and the
// time of a request's token as the profile selection dialog finds it just before the request.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "camera/questions/ask_options.h"
#include "platform/dialog_window.h"
#include "ui/dialogs/dialog_camera.h"
#include "ui/localisation/language.h"

namespace quorix::ui::dialogs {

// A control whose text is the key's, followed by `suffix`.
struct LocalText {
  int id;
  const char* key;
  const char* suffix;
};

// A key that the language file lacks leaves the control with its template's text.
inline void SetLocalTexts(platform::DialogWindow& window, CLanguage& language,
                          std::span<const LocalText> texts) {
  for (const LocalText& text : texts) {
    const std::string local = language.GetString(text.key);
    if (!local.empty()) window.SetText(text.id, local + text.suffix);
  }
}

inline void SetLocalCaption(platform::DialogWindow& window, CLanguage& language, const char* key) {
  const std::string local = language.GetString(key);
  if (!local.empty()) window.SetCaption(local);
}

// The creation time of the next request's token, asked of the camera now; null: the computer's clock.
class RequestTime {
 public:
  explicit RequestTime(DialogCamera& camera) : m_time(camera.CameraTime()) {}
  const char* Text() const { return m_time ? m_time->c_str() : nullptr; }
  // A question's options with this token time.
  camera::AskOptions Options() const { return {.camera_time = Text()}; }

 private:
  std::optional<std::string> m_time;
};

}  // namespace quorix::ui::dialogs
