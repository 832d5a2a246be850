// Modal Win32 dialogs from the library's own templates. Texts cross this layer as UTF-8 (a text that is not
// UTF-8 is taken in the system's code page, as the narrow file paths are) and reach the controls as UTF-16.
#include "platform/dialog_window.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/windows/window_picture.h"

namespace quorix::platform {
namespace {

// What a run ends with when its handler failed in a way it could not report itself.
constexpr int kEndedByFault = 0;
constexpr int kNoWindow = -1;
constexpr int kLargestResourceId = 0xFFFF;
const LPCWSTR kDialogResourceType = MAKEINTRESOURCEW(5);  // RT_DIALOG

std::wstring Widen(std::string_view text, UINT code_page, DWORD flags) {
  if (text.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / 2));
  const int length = MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(code_page, flags, text.data(), size, wide.data(), length);
  return wide;
}

std::wstring WidenText(std::string_view text) {
  std::wstring wide = Widen(text, CP_UTF8, MB_ERR_INVALID_CHARS);
  return wide.empty() ? Widen(text, CP_ACP, 0) : wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(wide.size(), INT_MAX / 4));
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

enum class ControlKind { kNone, kButton, kComboBox, kListBox, kSlider, kEdit, kOther };

ControlKind KindOf(HWND control) {
  if (control == nullptr) return ControlKind::kNone;
  struct ClassKind {
    const wchar_t* name;
    ControlKind kind;
  };
  static constexpr ClassKind kClasses[] = {
      {.name = L"Button", .kind = ControlKind::kButton},
      {.name = L"ComboBox", .kind = ControlKind::kComboBox},
      {.name = L"ListBox", .kind = ControlKind::kListBox},
      {.name = TRACKBAR_CLASSW, .kind = ControlKind::kSlider},
      {.name = L"Edit", .kind = ControlKind::kEdit},
  };
  wchar_t name[64] = {};
  if (GetClassNameW(control, name, static_cast<int>(std::size(name))) <= 0) return ControlKind::kOther;
  for (const ClassKind& entry : kClasses) {
    if (lstrcmpiW(name, entry.name) == 0) return entry.kind;
  }
  return ControlKind::kOther;
}

// Combo boxes and list boxes take the same requests under different message numbers.
struct ItemMessages {
  UINT reset, add, count, text_length, text, get_selection, set_selection, find_prefix;
};
constexpr ItemMessages kComboMessages = {.reset = CB_RESETCONTENT,
                                         .add = CB_ADDSTRING,
                                         .count = CB_GETCOUNT,
                                         .text_length = CB_GETLBTEXTLEN,
                                         .text = CB_GETLBTEXT,
                                         .get_selection = CB_GETCURSEL,
                                         .set_selection = CB_SETCURSEL,
                                         .find_prefix = CB_FINDSTRING};
constexpr ItemMessages kListMessages = {.reset = LB_RESETCONTENT,
                                        .add = LB_ADDSTRING,
                                        .count = LB_GETCOUNT,
                                        .text_length = LB_GETTEXTLEN,
                                        .text = LB_GETTEXT,
                                        .get_selection = LB_GETCURSEL,
                                        .set_selection = LB_SETCURSEL,
                                        .find_prefix = LB_FINDSTRING};

const ItemMessages* ItemMessagesOf(HWND control) {
  switch (KindOf(control)) {
    case ControlKind::kComboBox: return &kComboMessages;
    case ControlKind::kListBox: return &kListMessages;
    default: return nullptr;
  }
}

// The module whose resources hold the templates: the one this code is linked into.
HMODULE OwnModule() {
  static const int kAnchor = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kAnchor), &module);
  return module;
}

class Win32DialogWindow final : public DialogWindow {
 public:
  explicit Win32DialogWindow(DialogHandler& handler) : m_handler(handler) {}
  Win32DialogWindow(const Win32DialogWindow&) = delete;
  Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

  HWND Handle() const { return m_window; }
  INT_PTR Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void SetCaption(std::string_view text) override { SetWindowTextW(m_window, WidenText(text).c_str()); }
  void SetText(int id, std::string_view text) override { SetWindowTextW(Item(id), WidenText(text).c_str()); }
  std::string Text(int id) override;
  void Enable(int id, bool enabled) override {
    if (HWND control = Item(id)) EnableWindow(control, enabled ? TRUE : FALSE);
  }
  void Show(int id, bool shown) override {
    if (HWND control = Item(id)) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
  }

  void ClearItems(int id) override;
  int AddItem(int id, std::string_view text) override;
  int ItemCount(int id) override;
  std::string ItemText(int id, int index) override;
  int Selection(int id) override;
  void Select(int id, int index) override;
  int FindItemPrefix(int id, int after, std::string_view prefix) override;
  void SetEditReadOnly(int id) override;

  bool Checked(int id) override {
    return KindOf(Item(id)) == ControlKind::kButton &&
           SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetChecked(int id, bool checked) override {
    if (KindOf(Item(id)) == ControlKind::kButton)
      SendMessageW(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  void SetSliderRange(int id, int min, int max) override;
  void SetSliderPosition(int id, int position) override;
  int SliderPosition(int id) override;

  bool ShowPicture(int id, const std::string& jpeg_path) override;
  void ShowMessage(std::string_view text, std::string_view caption) override {
    MessageBoxW(nullptr, WidenText(text).c_str(), WidenText(caption).c_str(), MB_OK);
  }
  void End(int result) override {
    m_ended = true;
    EndDialog(m_window, result);
  }

 private:
  static LRESULT CALLBACK PictureProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                      DWORD_PTR self);

  HWND Item(int id) const { return m_window != nullptr ? GetDlgItem(m_window, id) : nullptr; }
  HWND Slider(int id) const { return KindOf(Item(id)) == ControlKind::kSlider ? Item(id) : nullptr; }
  BOOL Initialise();
  BOOL Command(int id, UINT code, HWND from);
  BOOL Scroll(HWND from);
  template <typename Call>
  void Guarded(Call call);

  DialogHandler& m_handler;
  HWND m_window = nullptr;
  bool m_ended = false;
  std::map<int, std::unique_ptr<WindowPicture>> m_pictures;
};

std::string Win32DialogWindow::Text(int id) {
  HWND control = Item(id);
  if (control == nullptr) return {};
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, wide.data(), length + 1);
  wide.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return Narrow(wide);
}

void Win32DialogWindow::ClearItems(int id) {
  if (const ItemMessages* messages = ItemMessagesOf(Item(id))) SendMessageW(Item(id), messages->reset, 0, 0);
}

int Win32DialogWindow::AddItem(int id, std::string_view text) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  if (messages == nullptr) return -1;
  const std::wstring wide = WidenText(text);
  const LRESULT index = SendMessageW(Item(id), messages->add, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  return index >= 0 ? static_cast<int>(index) : -1;
}

int Win32DialogWindow::ItemCount(int id) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  const LRESULT count = messages != nullptr ? SendMessageW(Item(id), messages->count, 0, 0) : 0;
  return count > 0 ? static_cast<int>(count) : 0;
}

std::string Win32DialogWindow::ItemText(int id, int index) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  if (messages == nullptr || index < 0 || index >= ItemCount(id)) return {};
  const LRESULT length = SendMessageW(Item(id), messages->text_length, index, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(Item(id), messages->text, index, reinterpret_cast<LPARAM>(wide.data()));
  wide.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
  return Narrow(wide);
}

int Win32DialogWindow::Selection(int id) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  const LRESULT index = messages != nullptr ? SendMessageW(Item(id), messages->get_selection, 0, 0) : -1;
  return index >= 0 ? static_cast<int>(index) : -1;
}

void Win32DialogWindow::Select(int id, int index) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  if (messages == nullptr) return;
  // An index outside the items clears the selection, as -1 does.
  const int chosen = index >= 0 && index < ItemCount(id) ? index : -1;
  SendMessageW(Item(id), messages->set_selection, static_cast<WPARAM>(chosen), 0);
}

int Win32DialogWindow::FindItemPrefix(int id, int after, std::string_view prefix) {
  const ItemMessages* messages = ItemMessagesOf(Item(id));
  if (messages == nullptr) return -1;
  const int start = after >= 0 && after < ItemCount(id) ? after : -1;
  const std::wstring wide = WidenText(prefix);
  const LRESULT index = SendMessageW(Item(id), messages->find_prefix, static_cast<WPARAM>(start),
                                     reinterpret_cast<LPARAM>(wide.c_str()));
  return index >= 0 ? static_cast<int>(index) : -1;
}

void Win32DialogWindow::SetEditReadOnly(int id) {
  HWND control = Item(id);
  if (KindOf(control) != ControlKind::kComboBox) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // A drop-down list has no edit field: there is nothing to lock.
  if (GetComboBoxInfo(control, &info) && KindOf(info.hwndItem) == ControlKind::kEdit)
    SendMessageW(info.hwndItem, EM_SETREADONLY, TRUE, 0);
}

void Win32DialogWindow::SetSliderRange(int id, int min, int max) {
  if (HWND slider = Slider(id)) {
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, min);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, max);
  }
}

void Win32DialogWindow::SetSliderPosition(int id, int position) {
  if (HWND slider = Slider(id)) SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

int Win32DialogWindow::SliderPosition(int id) {
  HWND slider = Slider(id);
  return slider != nullptr ? static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)) : 0;
}

bool Win32DialogWindow::ShowPicture(int id, const std::string& jpeg_path) {
  HWND control = Item(id);
  if (control == nullptr) return false;
  // Paths come from the system's narrow calls, so they are in its code page.
  auto picture = WindowPicture::Load(Widen(jpeg_path, CP_ACP, 0));
  if (picture == nullptr) return false;
  m_pictures[id] = std::move(picture);
  SetWindowSubclass(control, PictureProc, static_cast<UINT_PTR>(id), reinterpret_cast<DWORD_PTR>(this));
  InvalidateRect(control, nullptr, TRUE);
  return true;
}

LRESULT CALLBACK Win32DialogWindow::PictureProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                                UINT_PTR id, DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, PictureProc, id);
  } else if (message == WM_PAINT) {
    const auto& pictures = reinterpret_cast<Win32DialogWindow*>(self)->m_pictures;
    const auto found = pictures.find(static_cast<int>(id));
    if (found != pictures.end() && found->second != nullptr) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(control, &paint);
      RECT area;
      GetClientRect(control, &area);
      found->second->Draw(dc, area);
      EndPaint(control, &paint);
      return 0;
    }
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

// No exception leaves for the system's dialog code.
template <typename Call>
void Win32DialogWindow::Guarded(Call call) {
  try {
    call();
  } catch (...) {
    if (!m_ended) End(kEndedByFault);
  }
}

BOOL Win32DialogWindow::Initialise() {
  bool focus_default = false;
  Guarded([&] { focus_default = m_handler.OnInit(*this); });
  if (!focus_default && !m_ended) End(kEndedByFault);
  return focus_default ? TRUE : FALSE;
}

BOOL Win32DialogWindow::Command(int id, UINT code, HWND from) {
  ControlEvent event;
  const ControlKind kind = KindOf(from);
  if (from == nullptr && (id == IDOK || id == IDCANCEL)) {
    event = ControlEvent::kClicked;  // Enter, Escape or the close box
  } else if (kind == ControlKind::kButton && code == BN_CLICKED) {
    event = ControlEvent::kClicked;
  } else if ((kind == ControlKind::kComboBox && code == CBN_SELCHANGE) ||
             (kind == ControlKind::kListBox && code == LBN_SELCHANGE)) {
    event = ControlEvent::kSelectionChanged;
  } else {
    return FALSE;
  }
  if (!m_ended) Guarded([&] { m_handler.OnControl(*this, id, event); });
  return TRUE;
}

BOOL Win32DialogWindow::Scroll(HWND from) {
  if (KindOf(from) != ControlKind::kSlider) return FALSE;
  const int id = GetDlgCtrlID(from);
  if (!m_ended) Guarded([&] { m_handler.OnControl(*this, id, ControlEvent::kScrolled); });
  return TRUE;
}

INT_PTR Win32DialogWindow::Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: m_window = window; return Initialise();
    case WM_COMMAND: return Command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
    case WM_HSCROLL: return Scroll(reinterpret_cast<HWND>(lparam));
    default: return FALSE;
  }
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lparam);
  auto* self = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  return self != nullptr ? self->Dispatch(window, message, wparam, lparam) : FALSE;
}

}  // namespace

int RunModalDialog(int template_id, DialogHandler& handler, DialogWindow* parent) {
  if (template_id <= 0 || template_id > kLargestResourceId) return kNoWindow;
  HMODULE module = OwnModule();
  const LPCWSTR name = MAKEINTRESOURCEW(template_id);
  if (module == nullptr || FindResourceW(module, name, kDialogResourceType) == nullptr) return kNoWindow;

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  auto* owner_window = dynamic_cast<Win32DialogWindow*>(parent);
  HWND owner = owner_window != nullptr ? owner_window->Handle() : nullptr;
  try {
    Win32DialogWindow window(handler);
    const INT_PTR result =
        DialogBoxParamW(module, name, owner, DialogProc, reinterpret_cast<LPARAM>(&window));
    return static_cast<int>(result);
  } catch (...) {
    return kNoWindow;
  }
}

}  // namespace quorix::platform
