// The Win32 dialog windows: each template opens with its controls, a handler's texts, items, sliders and
// picture reach the real controls, the user's actions reach the handler, and the run ends with the handler's
// result. No user: every run is ended by a message that the test posts to the dialog.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_window.h"
#include "ui/dialogs/control_ids.h"

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
// GDI+ needs objidl.h, which WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>

namespace quorix::platform {
namespace {

constexpr int kProfileSetting = IDD_PROFILE_SETTING;
constexpr int kSelectProfile = IDD_SELECT_PROFILE;
constexpr int kVideoSetting = IDD_VIDEO_SETTING;

class ScriptedHandler final : public DialogHandler {
 public:
  std::function<bool(DialogWindow&, HWND)> init;
  std::function<void(DialogWindow&, int, ControlEvent)> control;
  std::vector<std::pair<int, ControlEvent>> events;
  HWND window = nullptr;

  bool OnInit(DialogWindow& dialog) override {
    // A caption of its own finds this run's window among the thread's.
    dialog.SetCaption("dialog under test");
    window = FindWindowW(L"#32770", L"dialog under test");
    return init ? init(dialog, window) : true;
  }
  void OnControl(DialogWindow& dialog, int id, ControlEvent event) override {
    events.emplace_back(id, event);
    if (control) control(dialog, id, event);
    if (id == IDCANCEL) dialog.End(IDCANCEL);
  }
};

std::wstring ClassOf(HWND dialog, int id) {
  wchar_t name[64] = {};
  GetClassNameW(GetDlgItem(dialog, id), name, 64);
  return name;
}

void PostCancel(HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

std::string TempFile(const char* name) {
  char folder[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// A plain red JPEG, encoded by the system.
std::string WriteRedJpeg() {
  const std::string path = TempFile("dialog-window-test.jpg");
  const Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  {
    Gdiplus::Bitmap bitmap(64, 48, PixelFormat24bppRGB);
    Gdiplus::Graphics graphics(&bitmap);
    const Gdiplus::SolidBrush red(Gdiplus::Color(255, 220, 0, 0));
    graphics.FillRectangle(&red, 0, 0, 64, 48);
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
      if (std::wstring(encoders[i].MimeType) == L"image/jpeg") {
        const std::wstring wide(path.begin(), path.end());
        bitmap.Save(wide.c_str(), &encoders[i].Clsid, nullptr);
      }
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return path;
}

class DialogWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Under Wine windows need an X display; Windows itself always has one.
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    if (wine && GetEnvironmentVariableA("DISPLAY", nullptr, 0) == 0)
      GTEST_SKIP() << "no display to open windows on: install Xvfb (make test-windows does) or set DISPLAY";
  }
};

TEST_F(DialogWindowTest, EachTemplateOpensWithItsControlsAndShowsTheHandlersTexts) {
  struct Expected {
    int template_id;
    std::vector<std::pair<int, std::wstring>> controls;  // id and window class
    std::vector<int> hidden;
  };
  const std::vector<Expected> templates = {
      {kProfileSetting,
       {{1017, L"ListBox"},
        {1018, L"ComboBox"},
        {1025, L"ComboBox"},
        {1022, L"Button"},
        {1028, L"Static"},
        {1095, L"Button"},
        {1, L"Button"},
        {2, L"Button"}},
       {}},
      {kSelectProfile,
       {{1053, L"Static"},
        {1016, L"ComboBox"},
        {1017, L"ComboBox"},
        {1040, L"Button"},
        {1041, L"Button"},
        {1043, L"Static"},
        {1052, L"Static"},
        {1022, L"Button"},
        {1096, L"Button"}},
       {1096}},
      {kVideoSetting,
       {{1016, L"ComboBox"},
        {1018, L"ComboBox"},
        {1060, TRACKBAR_CLASSW},
        {1062, TRACKBAR_CLASSW},
        {1063, TRACKBAR_CLASSW},
        {1064, TRACKBAR_CLASSW},
        {1061, L"Edit"},
        {1065, L"Static"},
        {1019, L"ComboBox"}},
       {1063, 1067, 1020}},
  };
  for (const Expected& expected : templates) {
    SCOPED_TRACE(expected.template_id);
    ScriptedHandler handler;
    std::wstring shown_text;
    std::string read_back;
    handler.init = [&](DialogWindow& dialog, HWND window) {
      for (const auto& [id, kind] : expected.controls) EXPECT_EQ(ClassOf(window, id), kind) << id;
      for (int id : expected.hidden)
        EXPECT_FALSE(GetWindowLongW(GetDlgItem(window, id), GWL_STYLE) & WS_VISIBLE);
      dialog.SetText(2,
                     "Schlie\xc3\x9f"
                     "en");  // UTF-8 reaches the control as the same characters
      wchar_t text[32] = {};
      GetDlgItemTextW(window, 2, text, 32);
      shown_text = text;
      read_back = dialog.Text(2);
      PostCancel(window);
      return true;
    };
    EXPECT_EQ(RunModalDialog(expected.template_id, handler, nullptr), IDCANCEL);
    EXPECT_EQ(shown_text, L"Schlie\u00dfen");
    EXPECT_EQ(read_back,
              "Schlie\xc3\x9f"
              "en");
  }
}

TEST_F(DialogWindowTest, ListsSlidersAndChecksReachTheControlsAndTheUsersActionsReachTheHandler) {
  ScriptedHandler handler;
  std::vector<int> added;
  int found = -2, selection = -2, count = 0, position = -1, clamped = -1;
  std::string first, shown;
  bool read_only = false, checked = false;
  handler.init = [&](DialogWindow& dialog, HWND window) {
    for (const char* codec : {"MPEG4", "JPEG", "H264"})
      added.push_back(dialog.AddItem(1016, codec));  // sorted
    first = dialog.ItemText(1016, 0);
    found = dialog.FindItemPrefix(1016, 0, "mp");
    dialog.Select(1016, 1);
    selection = dialog.Selection(1016);
    shown = dialog.Text(1016);
    dialog.SetEditReadOnly(1016);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(GetDlgItem(window, 1016), &info);
    read_only = (GetWindowLongW(info.hwndItem, GWL_STYLE) & ES_READONLY) != 0;
    dialog.ClearItems(1018);
    dialog.AddItem(1018, "1920 x 1080");
    count = dialog.ItemCount(1018);
    dialog.SetSliderRange(1064, 1, 60);
    dialog.SetSliderPosition(1064, 30);
    position = dialog.SliderPosition(1064);
    dialog.SetSliderPosition(1064, 100);
    clamped = dialog.SliderPosition(1064);
    checked = dialog.Checked(1061);  // an edit field is never ticked
    // The user picks a codec, moves a slider, and closes the window.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(1016, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, 1016)));
    PostMessageW(window, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(GetDlgItem(window, 1060)));
    PostMessageW(window, WM_CLOSE, 0, 0);
    return true;
  };
  EXPECT_EQ(RunModalDialog(kVideoSetting, handler, nullptr), IDCANCEL);
  EXPECT_EQ(added, (std::vector<int>{0, 0, 0}));  // each one sorts first
  EXPECT_EQ(first, "H264");
  EXPECT_EQ(found, 2);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(shown, "JPEG");
  EXPECT_TRUE(read_only);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(position, 30);
  EXPECT_EQ(clamped, 60);
  EXPECT_FALSE(checked);
  const std::vector<std::pair<int, ControlEvent>> expected = {{1016, ControlEvent::kSelectionChanged},
                                                              {1060, ControlEvent::kScrolled},
                                                              {IDCANCEL, ControlEvent::kClicked}};
  EXPECT_EQ(handler.events, expected);
}

TEST_F(DialogWindowTest, APictureIsDrawnStretchedIntoItsFrameAndAFileThatIsNoPictureIsRefused) {
  const std::string jpeg = WriteRedJpeg();
  const std::string not_picture = TempFile("dialog-window-test.txt");
  if (FILE* file = std::fopen(not_picture.c_str(), "wb")) {
    std::fputs("<html>401 Unauthorized</html>", file);
    std::fclose(file);
  }
  ScriptedHandler handler;
  bool shown = false, refused = true;
  COLORREF centre = 0, corner = 0;
  handler.init = [&](DialogWindow& dialog, HWND window) {
    refused = !dialog.ShowPicture(1053, not_picture);
    shown = dialog.ShowPicture(1053, jpeg);
    PostCancel(window);
    return true;
  };
  handler.control = [&](DialogWindow&, int, ControlEvent) {
    // The posted message comes before the modal loop would first show the window.
    ShowWindow(handler.window, SW_SHOW);
    HWND frame = GetDlgItem(handler.window, 1053);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT area;
    GetClientRect(frame, &area);
    HDC dc = GetDC(frame);
    centre = GetPixel(dc, area.right / 2, area.bottom / 2);
    corner = GetPixel(dc, area.right - 2, area.bottom - 2);
    ReleaseDC(frame, dc);
  };
  EXPECT_EQ(RunModalDialog(kSelectProfile, handler, nullptr), IDCANCEL);
  EXPECT_TRUE(refused);
  ASSERT_TRUE(shown);
  for (COLORREF pixel : {centre, corner}) {  // the small picture fills the whole frame
    EXPECT_GT(GetRValue(pixel), 180) << std::hex << pixel;
    EXPECT_LT(GetGValue(pixel), 60) << std::hex << pixel;
    EXPECT_LT(GetBValue(pixel), 60) << std::hex << pixel;
  }
  DeleteFileA(jpeg.c_str());
  DeleteFileA(not_picture.c_str());
}

TEST_F(DialogWindowTest, ARunEndsWithTheHandlersResultAndAChildIsOwnedByItsParent) {
  ScriptedHandler refused;  // ends before it is shown, as a failed log-in does
  refused.init = [](DialogWindow& dialog, HWND) {
    dialog.End(0);
    return false;
  };
  EXPECT_EQ(RunModalDialog(kSelectProfile, refused, nullptr), 0);
  EXPECT_TRUE(refused.events.empty());

  ScriptedHandler child;
  HWND child_owner = nullptr;
  child.init = [&](DialogWindow& dialog, HWND window) {
    child_owner = GetWindow(window, GW_OWNER);
    dialog.End(7);
    return false;
  };
  ScriptedHandler parent;
  int child_result = -2;
  parent.init = [&](DialogWindow&, HWND window) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(1022, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, 1022)));
    return true;
  };
  parent.control = [&](DialogWindow& dialog, int id, ControlEvent) {
    if (id != 1022) return;
    child_result = RunModalDialog(kProfileSetting, child, &dialog);
    dialog.End(1);
  };
  EXPECT_EQ(RunModalDialog(kSelectProfile, parent, nullptr), 1);
  EXPECT_EQ(child_result, 7);
  EXPECT_EQ(child_owner, parent.window);
}

TEST_F(DialogWindowTest, AFailingHandlerEndsTheRunAndAMissingTemplateShowsNothing) {
  ScriptedHandler failing;
  failing.init = [](DialogWindow&, HWND window) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(1016, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, 1016)));
    return true;
  };
  failing.control = [](DialogWindow&, int, ControlEvent) { throw std::runtime_error("handler fault"); };
  EXPECT_EQ(RunModalDialog(kSelectProfile, failing, nullptr), 0);

  ScriptedHandler unused;
  EXPECT_EQ(RunModalDialog(4242, unused, nullptr), -1);
  EXPECT_EQ(RunModalDialog(-5, unused, nullptr), -1);
  EXPECT_EQ(unused.window, nullptr);
}

}  // namespace
}  // namespace quorix::platform
