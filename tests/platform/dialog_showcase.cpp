// dialog-showcase TEMPLATE PICTURE.jpg RECT-FILE SECONDS: shows one dialog template filled with the texts
// that its dialog writes and sample values, writes the window's screen rectangle ("x y width height") into
// RECT-FILE once it is shown, and closes it after SECONDS. For screenshots of the templates.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_window.h"

namespace {

using quorix::platform::ControlEvent;
using quorix::platform::DialogWindow;

struct Texts {
  std::vector<std::pair<int, const char*>> texts;
};

// The numbers are control ids of one template, and other templates use the same ids for other
// controls: 1066 is a heading here but holds the value 25 in FillVideoSetting, and 1016 lists
// streams here but a PTZ configuration in FillProfileSetting. A fill function therefore fits its
// own template alone. Ids 1 and 2 are the standard Windows OK and Cancel.
void FillSelectProfile(DialogWindow& w, const std::string& picture) {
  const std::vector<std::pair<int, const char*>> texts = {{1066, "Information"},
                                                          {1040, "Single Stream"},
                                                          {1041, "Dual Stream"},
                                                          {1067, "Stream 1 :"},
                                                          {1068, "Stream 2 :"},
                                                          {1069, "Stream 1"},
                                                          {1054, "Stream 2"},
                                                          {1070, "Codec :"},
                                                          {1055, "Codec :"},
                                                          {1071, "Resolution :"},
                                                          {1056, "Resolution :"},
                                                          {1072, "Quality :"},
                                                          {1057, "Quality :"},
                                                          {1073, "Frame Rate :"},
                                                          {1058, "Frame Rate :"},
                                                          {1022, "Advance"},
                                                          {1, "OK"},
                                                          {2, "Cancel"},
                                                          {1043, "H264"},
                                                          {1044, "1920 x 1080"},
                                                          {1045, "4.0"},
                                                          {1046, "25"},
                                                          {1047, "50"},
                                                          {1048, "H264"},
                                                          {1049, "640 x 480"},
                                                          {1050, "3.0"},
                                                          {1051, "15"},
                                                          {1052, "30"}};
  w.SetCaption("Select Profile");
  for (const auto& [id, text] : texts) w.SetText(id, text);
  // Both lists get the same three names, and Select counts from zero, so the items must be there
  // first. 1016 then shows MainStream and 1017 SubStream.
  for (int id : {1016, 1017}) {
    for (const char* name : {"MainStream", "SubStream", "ThirdStream"}) w.AddItem(id, name);
  }
  w.Select(1016, 0);
  w.Select(1017, 1);
  // Dual Stream is the choice that fits the sample values, which fill the rows of both streams.
  w.SetChecked(1041, true);
  w.ShowPicture(1053, picture);
}

// Two kinds of control are filled here: 1017 gets a list of three profiles with the first
// selected, while the seven configuration controls get a single entry each.
void FillProfileSetting(DialogWindow& w) {
  const std::vector<std::pair<int, const char*>> texts = {{1080, "Video Source"},
                                                          {1081, "Video Encoder"},
                                                          {1082, "Audio Source"},
                                                          {1083, "Audio Encoder"},
                                                          {1084, "Video Analytics"},
                                                          {1085, "PTZ"},
                                                          {1086, "Metadata"},
                                                          {1095, "Information :"},
                                                          {1087, "Video Codec :"},
                                                          {1088, "Resolution :"},
                                                          {1089, "Quality :"},
                                                          {1090, "Frame Rate :"},
                                                          {1091, "Bitrate Limit (kbps) :"},
                                                          {1092, "Audio Codec :"},
                                                          {1093, "Bitrate (kbps) :"},
                                                          {1094, "Sample Rate (kHz) :"},
                                                          {1, "OK"},
                                                          {2, "Cancel"},
                                                          {1028, "H264"},
                                                          {1031, "1920 * 1080"},
                                                          {1033, "50"},
                                                          {1034, "4.0"},
                                                          {1035, "25"},
                                                          {1036, "4096"},
                                                          {1037, "G711"},
                                                          {1038, "64"},
                                                          {1039, "8"}};
  w.SetCaption("Profile Setting");
  for (const auto& [id, text] : texts) w.SetText(id, text);
  for (const char* token : {"Profile_1", "Profile_2", "Profile_3"}) w.AddItem(1017, token);
  w.Select(1017, 0);
  const std::vector<std::pair<int, const char*>> picked = {
      {1018, "VideoSourceConfig_1"},  {1019, "VideoEncoderConfig_1"}, {1024, "AudioSourceConfig_1"},
      {1021, "AudioEncoderConfig_1"}, {1020, "AnalyticsConfig_1"},    {1016, "PTZConfig_1"},
      {1025, "MetadataConfig_1"}};
  // The entry goes into the list and is also written as the control's text, so both agree without
  // a Select. The control is then made read-only, which leaves the sample value in place.
  for (const auto& [id, token] : picked) {
    w.AddItem(id, token);
    w.SetText(id, token);
    w.SetEditReadOnly(id);
  }
}

// Text, lists and sliders are set separately, and nothing in this program links a slider to the
// number shown for it. A changed sample value has to be changed in both places.
void FillVideoSetting(DialogWindow& w) {
  const std::vector<std::pair<int, const char*>> texts = {{1075, "Codec :"},
                                                          {1076, "Resolution :"},
                                                          {1077, "Quality"},
                                                          {1078, "Frame Rate"},
                                                          {1079, "Bitrate (kbps) :"},
                                                          {1, "OK"},
                                                          {2, "Cancel"},
                                                          {1061, "4096"},
                                                          {1065, "4"},
                                                          {1066, "25"},
                                                          {1068, "50"}};
  w.SetCaption("Video Setting");
  for (const auto& [id, text] : texts) w.SetText(id, text);
  for (const char* codec : {"H265", "H264", "JPEG"}) w.AddItem(1016, codec);
  // The codec is looked up by its text, so the choice does not depend on where H264 stands in the
  // list. The size below is chosen by position and does depend on the order.
  w.Select(1016, w.FindItemPrefix(1016, -1, "H264"));
  for (const char* size : {"1920 x 1080", "1280 x 720", "640 x 480"}) w.AddItem(1018, size);
  w.Select(1018, 0);
  w.SetEditReadOnly(1016);
  w.SetEditReadOnly(1018);
  w.Show(1019, false);
  w.Show(1020, false);
  // Each row holds the id, the lowest value, the highest value and the position. The positions 4,
  // 25 and 50 repeat the texts given to 1065, 1066 and 1068 above.
  const int sliders[][4] = {{1060, 0, 6, 4}, {1062, 1, 30, 25}, {1064, 1, 150, 50}};
  for (const auto& s : sliders) {
    // The range comes first because a Windows slider keeps its position within the range it has at
    // that moment; 1064 needs 1 to 150 before it is set to 50.
    w.SetSliderRange(s[0], s[1], s[2]);
    w.SetSliderPosition(s[0], s[3]);
  }
}

// Chooses the fill function by template id when the dialog starts and ends the dialog on OK or
// Cancel. The picture path is used for template 1010 alone.
class Showcase final : public quorix::platform::DialogHandler {
 public:
  Showcase(int template_id, std::string picture) : m_template(template_id), m_picture(std::move(picture)) {}
  // The three ids differ, so at most one fill function runs. Any other template is shown just as
  // its resource defines it.
  bool OnInit(DialogWindow& w) override {
    if (m_template == 1010) FillSelectProfile(w, m_picture);
    if (m_template == 1009) FillProfileSetting(w);
    if (m_template == 1012) FillVideoSetting(w);
    return true;
  }
  // Clicks on other controls and other kinds of event are ignored, so the sample values stay as
  // filled. By default Windows turns WM_CLOSE in a dialog into a click on id 2, which is why
  // Cancel matters for the timed close as well.
  void OnControl(DialogWindow& w, int id, ControlEvent event) override {
    if ((id == 1 || id == 2) && event == ControlEvent::kClicked) w.End(id);
  }

 private:
  int m_template;
  std::string m_picture;
};

// These two are globals because a timer callback has no parameter for the program's own data. main
// sets both before it starts the timer, and the callback runs on the same thread, so no lock is
// needed.
std::string g_rect_file;
int g_ticks_left = 0;

// Windows calls this from the thread's message loop, so it runs between the dialog's other
// messages and must return quickly.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = GetForegroundWindow();
  // #32770 is the window class that Windows itself gives to dialog boxes.
  if (dialog == nullptr) dialog = FindWindowW(L"#32770", nullptr);
  // A tick that finds no window returns before the countdown, so it does not use up any of the
  // display time.
  if (dialog == nullptr) return;
  if (!g_rect_file.empty()) {
    RECT r;
    GetWindowRect(dialog, &r);
    if (FILE* file = std::fopen(g_rect_file.c_str(), "w")) {
      // A RECT stores edges, not sizes. Left 100, top 50, right 500 and bottom 350 are written as
      // "100 50 400 300".
      std::fprintf(file, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
      std::fclose(file);
    }
    // Clearing the name makes this a one-time step. It happens even when the file could not be
    // opened, so later ticks do not try again.
    g_rect_file.clear();
  }
  // Posting returns at once, and the close is handled after this callback has ended. If the window
  // is still there at the next tick, the count is below zero and the message is posted again.
  if (--g_ticks_left <= 0) PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Four arguments and the program's name make five. A wrong count exits with 2, which keeps it
  // apart from the 1 of a failed dialog.
  if (argc != 5) {
    std::fprintf(stderr, "usage: dialog-showcase TEMPLATE PICTURE.jpg RECT-FILE SECONDS\n");
    return 2;
  }
  const int template_id = std::atoi(argv[1]);
  g_rect_file = argv[3];
  constexpr UINT kTickMs = 500;
  // Two ticks of 500 ms make a second, so 3 seconds give 6 ticks. The factor 2 must change
  // together with kTickMs. Text that is not a number gives 0, and the first counted tick then
  // closes the dialog.
  g_ticks_left = std::atoi(argv[4]) * 2;
  // Without a window the timer belongs to this thread and fires only while the thread handles
  // messages. It must be started before RunModalDialog, which does not return until the dialog has
  // ended.
  SetTimer(nullptr, 0, kTickMs, Tick);
  Showcase showcase(template_id, argv[2]);
  const int result = quorix::platform::RunModalDialog(template_id, showcase, nullptr);
  std::printf("template %d ended with %d\n", template_id, result);
  // OK and Cancel end the dialog with 1 and 2, and both count as success; a negative result gives
  // exit code 1.
  return result < 0 ? 1 : 0;
}
