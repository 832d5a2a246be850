// The three configuration dialogs as a user meets them: ProfileEditDlg opens "Select Profile" for a
// simulated camera, and a driver thread works the real windows as a user would (picks in the lists, moves
// to "Video Setting" and "Profile Setting", types, applies, closes the message boxes). The test then checks
// what ProfileEditDlg handed back and what the camera now holds. Started by scripts/windows-dialogs with
// the cameras in the environment:
//   QUORIX_DIALOG_MEDIA, QUORIX_DIALOG_MEDIA2   HOST:PORT of a media and of a media2 camera
//   QUORIX_DIALOG_FIRST_LOGIN                   HOST:PORT of a camera that waits for its first set-up
//   QUORIX_DIALOG_UNREACHABLE                   HOST:PORT where every connection is dropped at once (a
//                                               refused connection would cost two whole connect time-outs)
//   QUORIX_CAMERA_PASSWORD                      the password of them all (user admin)
// With QUORIX_DIALOG_SHOTS set to a folder, it instead holds each dialog still for
// scripts/dialog-screenshots: it writes NAME.rect there (the window's left, top, width and height) and waits
// for NAME.done.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/raw_http.h"
#include "platform/dynamic_library.h"
#include "quorix/camera_setting.h"
#include "quorix/exports.h"
#include "support/staged_library.h"
#include "ui/dialogs/control_ids.h"

namespace quorix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The longest a window may take to show: a log-in is a handful of exchanges with the camera.
constexpr auto kWindowLimit = 20s;
constexpr auto kStep = 20ms;
constexpr auto kRunLimit = 90s;
constexpr DWORD kSendLimitMs = 20000;
constexpr wchar_t kDialogClass[] = L"#32770";

// Select Profile.
constexpr int kStream1List = IDC_SELECT_STREAM1_LIST;
constexpr int kStream2List = IDC_SELECT_STREAM2_LIST;
constexpr int kAdvance = IDC_SELECT_ADVANCE;
constexpr int kStream1Encoder = IDC_SELECT_STREAM1_ENCODER;
constexpr int kStream1Resolution = IDC_SELECT_STREAM1_RESOLUTION;
// Video Setting.
constexpr int kResolutionList = IDC_VIDEO_RESOLUTION_LIST;
constexpr int kBitrateEdit = IDC_VIDEO_BITRATE_EDIT;
// Profile Setting.
constexpr int kProfileList = IDC_PROFILE_LIST;
constexpr int kVideoEncoderList = IDC_PROFILE_VIDEO_ENCODER_LIST;

constexpr char kNewBitrate[] = "777";

struct Camera {
  std::string host;
  int port = 0;
};

std::optional<Camera> CameraFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return std::nullopt;
  const std::string text = value;
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  return Camera{text.substr(0, colon), std::atoi(text.c_str() + colon + 1)};
}

std::string Password() {
  const char* value = std::getenv("QUORIX_CAMERA_PASSWORD");
  return value != nullptr ? value : "";
}

// --- Finding and working the windows of this process, as a user's clicks and keys would --------------------

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(kStep);
  }
  return true;
}

// A dialog or message box with this caption once it shows (a dialog stays hidden while it initialises).
HWND WaitForWindow(const std::wstring& caption, std::chrono::milliseconds limit = kWindowLimit) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindWindowW(kDialogClass, caption.c_str());
        return found != nullptr && IsWindowVisible(found);
      },
      limit);
  return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

bool WaitForClose(HWND window) {
  return WaitUntil([&] { return !IsWindow(window); }, kWindowLimit);
}

// Synchronous, for what opens no further window; bounded all the same.
LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL, kSendLimitMs, &result);
  return static_cast<LRESULT>(result);
}

std::string Text(HWND window) {
  char text[512] = {};
  Send(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string ControlText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

// A button press that may open a modal window: posted, so that the driver goes on meanwhile.
void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

struct ListMessages {
  UINT count, text_length, text, get_selection, set_selection;
  WORD changed;
};
constexpr ListMessages kCombo = {CB_GETCOUNT,  CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                 CB_GETCURSEL, CB_SETCURSEL,    CBN_SELCHANGE};
constexpr ListMessages kList = {LB_GETCOUNT,  LB_GETTEXTLEN, LB_GETTEXT,
                                LB_GETCURSEL, LB_SETCURSEL,  LBN_SELCHANGE};

std::vector<std::string> Items(HWND dialog, int id, const ListMessages& messages) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> items;
  const auto count = Send(list, messages.count, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string text(
        static_cast<std::size_t>(std::max<LRESULT>(Send(list, messages.text_length, i, 0), 0)) + 1, '\0');
    Send(list, messages.text, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(text.c_str());
  }
  return items;
}

int Selection(HWND dialog, int id, const ListMessages& messages) {
  return static_cast<int>(Send(GetDlgItem(dialog, id), messages.get_selection, 0, 0));
}

// Picks an item as the user's click in the list would, telling the dialog.
void Pick(HWND dialog, int id, const ListMessages& messages, int index) {
  HWND list = GetDlgItem(dialog, id);
  Send(list, messages.set_selection, index, 0);
  Send(dialog, WM_COMMAND, MAKEWPARAM(id, messages.changed), reinterpret_cast<LPARAM>(list));
}

int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The first item other than the selected one.
int OtherThan(const std::vector<std::string>& items, int selected) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (static_cast<int>(i) != selected) return static_cast<int>(i);
  }
  return -1;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM into) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (lstrcmpiW(name, L"Static") == 0) *reinterpret_cast<std::string*>(into) += Text(child);
  return TRUE;
}

std::string MessageText(HWND box) {
  std::string text;
  EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

struct Message {
  std::string caption, text;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || lstrcmpW(name, kDialogClass) != 0)
    return TRUE;
  const std::string caption = Text(window);
  for (const char* dialog : {"Select Profile", "Video Setting", "Profile Setting"}) {
    if (caption == dialog) return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Waits for the next message box, takes its caption and text and presses its OK.
std::optional<Message> Acknowledge() {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&box));
        return box != nullptr;
      },
      kWindowLimit);
  if (box == nullptr) return std::nullopt;
  Message message{Text(box), MessageText(box)};
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  if (!WaitForClose(box)) return std::nullopt;
  return message;
}

// The message box that must come next, as "caption: text".
void ExpectMessage(const std::string& wanted, std::vector<std::string>& faults) {
  const auto message = Acknowledge();
  const std::string seen = message ? message->caption + ": " + message->text : "no message box";
  if (seen != wanted) faults.push_back("expected the message \"" + wanted + "\", saw \"" + seen + "\"");
}

BOOL CALLBACK CloseShownDialog(HWND window, LPARAM any) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(name, kDialogClass) == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    *reinterpret_cast<bool*>(any) = true;
  }
  return TRUE;
}

// Whatever the driver leaves open is closed, message boxes and dialogs alike, so that the caller returns.
void CloseEverything() {
  WaitUntil(
      [] {
        bool any = false;
        EnumWindows(CloseShownDialog, reinterpret_cast<LPARAM>(&any));
        return !any;
      },
      kWindowLimit);
}

// Ends the program should a run outlast every bound of the driver, instead of leaving it waiting for a user.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : m_thread([this, limit] {
          std::unique_lock lock(m_lock);
          if (!m_done.wait_for(lock, limit, [this] { return m_stopped; })) {
            std::fprintf(stderr, "the dialogs did not end within %d s\n", static_cast<int>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(m_lock);
      m_stopped = true;
    }
    m_done.notify_all();
    m_thread.join();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_done;
  bool m_stopped = false;
  std::thread m_thread;
};

// --- The dialog's caller and the camera's side -------------------------------------------------------------

struct DialogRun {
  bool shown = false;
  int result = -1;
  int value = -1;
  std::string first_text, second_text;
};

// Runs ProfileEditDlg on this thread as the host does, with `user` driving the windows on another.
DialogRun RunDialog(const Camera& camera, const std::string& password,
                    const std::function<void(std::vector<std::string>&)>& user,
                    std::vector<std::string>& faults) {
  auto library =
      platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
  auto edit = reinterpret_cast<ProfileEditDlgFunc>(library.Symbol("ProfileEditDlg"));
  auto release = reinterpret_cast<ReleaseDlgResFunc>(library.Symbol("ReleaseDlgRes"));
  DialogRun run;
  if (edit == nullptr || release == nullptr) {
    faults.push_back("the library or its dialog functions did not load");
    return run;
  }
  WebCfgDlgParam record{};
  record.channel = 1;
  std::memcpy(record.host, camera.host.data(), std::min(camera.host.size(), sizeof record.host - 1));
  record.port = camera.port;
  std::memcpy(record.user_name, "admin", 5);
  std::memcpy(record.password, password.data(), std::min(password.size(), sizeof record.password - 1));
  ProfileEditParam result{};
  const Watchdog watchdog(kRunLimit);
  std::thread driver([&] {
    user(faults);
    if (!faults.empty()) CloseEverything();
  });
  run.shown = edit(&record, &result);
  driver.join();
  run.result = result.result;
  run.value = result.value;
  run.first_text = result.first_text != nullptr ? result.first_text : "(none)";
  run.second_text = result.second_text != nullptr ? result.second_text : "(none)";
  release(&result);
  return run;
}

// Asks the camera through the given service, as any client would; the camera lets these through unsigned.
std::string Ask(const Camera& camera, const std::string& service, const std::string& body) {
  constexpr int kTimeoutMs = 10000;
  constexpr int kLargestAnswer = 256 * 1024;
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope "
      "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
      "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\" "
      "xmlns:tr2=\"http://www.onvif.org/ver20/media/wsdl\"><s:Body>" +
      body + "</s:Body></s:Envelope>";
  const std::string request = "POST /onvif/" + service + " HTTP/1.1\r\nHost: " + camera.host + ":" +
                              std::to_string(camera.port) +
                              "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
                              std::to_string(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
  platform::StartSockets();
  SocketHandle socket = kInvalidSocket;
  if (!ConnectWinSock(socket, camera.host, camera.port, kTimeoutMs)) return {};
  std::string reply(kLargestAnswer, '\0');
  int length = 0;
  const bool ok = SendHttpWinSock(socket, request, reply.data(), kLargestAnswer, &length, 0);
  platform::ShutdownAndClose(socket);
  reply.resize(static_cast<std::size_t>(std::max(length, 0)));
  return ok ? reply : std::string();
}

// The text of the first element named `name` (any prefix) after `from`, and where it ended.
std::string ElementText(const std::string& xml, const std::string& name, std::size_t from = 0) {
  const std::string open = ":" + name + ">";
  const auto start = xml.find(open, from);
  if (start == std::string::npos) return {};
  const auto text = start + open.size();
  const auto end = xml.find('<', text);
  return end == std::string::npos ? std::string() : xml.substr(text, end - text);
}

// The part of the answer from the element that carries token="TOKEN" to the next element with a token of the
// same kind (or the end).
std::string Tokened(const std::string& xml, const std::string& token) {
  const auto start = xml.find("token=\"" + token + "\"");
  if (start == std::string::npos) return {};
  const auto next = xml.find("token=\"", start + 7);
  return xml.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

// --- What the user does ------------------------------------------------------------------------------------

struct Choices {
  std::string stream1, stream2;     // the profile names picked for the two streams
  std::string resolution;           // picked in "Video Setting" for stream 1
  std::string profile_token;        // the profile changed in "Profile Setting"
  std::string encoder_token;        // the video encoder configuration it got there
  std::string summary_after_apply;  // stream 1's resolution in "Select Profile" after the encoder was applied
};

#define DRIVER_CHECK(condition, what) \
  if (!(condition)) {                 \
    faults.push_back(what);           \
    return;                           \
  }

void EditAsAUser(Choices& chosen, std::vector<std::string>& faults) {
  HWND select = WaitForWindow(L"Select Profile");
  DRIVER_CHECK(select != nullptr, "\"Select Profile\" did not show");
  const auto profiles = Items(select, kStream1List, kCombo);
  DRIVER_CHECK(profiles.size() >= 2, "the stream lists hold fewer than two profiles");
  // The streams the other way round than the dialog proposes.
  chosen.stream1 = profiles[1];
  chosen.stream2 = profiles[0];
  Pick(select, kStream1List, kCombo, 1);
  Pick(select, kStream2List, kCombo, 0);

  Click(select, kStream1Encoder);
  HWND video = WaitForWindow(L"Video Setting");
  DRIVER_CHECK(video != nullptr, "\"Video Setting\" did not show");
  const auto resolutions = Items(video, kResolutionList, kCombo);
  const int resolution = OtherThan(resolutions, Selection(video, kResolutionList, kCombo));
  DRIVER_CHECK(resolution >= 0, "\"Video Setting\" offers no other resolution");
  chosen.resolution = resolutions[static_cast<std::size_t>(resolution)];
  Send(GetDlgItem(video, kResolutionList), CB_SETCURSEL, resolution, 0);
  Send(GetDlgItem(video, kBitrateEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNewBitrate));
  Click(video, IDOK);
  ExpectMessage("Video Encoder: Success", faults);
  DRIVER_CHECK(faults.empty(), "the encoder's Apply failed");
  DRIVER_CHECK(WaitForClose(video), "\"Video Setting\" stayed open after its Apply");
  chosen.summary_after_apply = ControlText(select, kStream1Resolution);

  Click(select, kAdvance);
  HWND setting = WaitForWindow(L"Profile Setting");
  DRIVER_CHECK(setting != nullptr, "\"Profile Setting\" did not show");
  const auto tokens = Items(setting, kProfileList, kList);
  DRIVER_CHECK(!tokens.empty(), "\"Profile Setting\" lists no profile");
  Pick(setting, kProfileList, kList, 0);
  chosen.profile_token = tokens[0];
  const auto encoders = Items(setting, kVideoEncoderList, kCombo);
  const int encoder = OtherThan(encoders, IndexOf(encoders, ControlText(setting, kVideoEncoderList)));
  DRIVER_CHECK(encoder >= 0, "\"Profile Setting\" offers no other video encoder configuration");
  chosen.encoder_token = encoders[static_cast<std::size_t>(encoder)];
  Pick(setting, kVideoEncoderList, kCombo, encoder);
  Click(setting, IDOK);
  ExpectMessage("Profile: Success", faults);
  DRIVER_CHECK(faults.empty(), "the profile's Apply failed");
  DRIVER_CHECK(WaitForClose(setting), "\"Profile Setting\" stayed open after its Apply");

  Click(select, IDOK);
  DRIVER_CHECK(WaitForClose(select), "\"Select Profile\" stayed open after OK");
}

void ExpectCameraHolds(const Camera& camera, bool media2, const Choices& chosen) {
  const std::string service = media2 ? "media2" : "media";
  const std::string prefix = media2 ? "tr2:" : "trt:";
  const std::string encoders = Ask(camera, service, "<" + prefix + "GetVideoEncoderConfigurations/>");
  ASSERT_FALSE(encoders.empty()) << "the camera did not list its encoder configurations";
  // "W x H" as the list showed it.
  const auto x = chosen.resolution.find(" x ");
  ASSERT_NE(x, std::string::npos) << chosen.resolution;
  const std::string width = chosen.resolution.substr(0, x);
  const std::string height = chosen.resolution.substr(x + 3);
  bool found = false;
  for (std::size_t at = encoders.find("token=\""); at != std::string::npos;
       at = encoders.find("token=\"", at + 7)) {
    const std::string one = encoders.substr(at, encoders.find("token=\"", at + 7) - at);
    if (ElementText(one, "Width") == width && ElementText(one, "Height") == height &&
        ElementText(one, "BitrateLimit") == kNewBitrate) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << "no encoder configuration of " << chosen.resolution << " at " << kNewBitrate
                     << " kbps in:\n"
                     << encoders;
  EXPECT_NE(chosen.summary_after_apply.find(width), std::string::npos)
      << "stream 1's summary after the encoder's Apply: " << chosen.summary_after_apply;

  const std::string profiles =
      Ask(camera, service,
          media2 ? "<tr2:GetProfiles><tr2:Type>All</tr2:Type></tr2:GetProfiles>" : "<trt:GetProfiles/>");
  const std::string profile = Tokened(profiles, chosen.profile_token);
  ASSERT_FALSE(profile.empty()) << "the camera lost profile " << chosen.profile_token;
  // The profile's encoder reference is the next token after its own within its element.
  const auto encoder_at =
      profiles.find("VideoEncoder", profiles.find("token=\"" + chosen.profile_token + "\""));
  ASSERT_NE(encoder_at, std::string::npos);
  const auto token_at = profiles.find("token=\"", encoder_at);
  ASSERT_NE(token_at, std::string::npos);
  EXPECT_EQ(profiles.substr(token_at + 7, chosen.encoder_token.size() + 1), chosen.encoder_token + "\"")
      << profiles;
  std::printf("  %s camera: streams \"%s\" and \"%s\"; stream 1 at %s and %s kbps; %s now with %s\n",
              service.c_str(), chosen.stream1.c_str(), chosen.stream2.c_str(), chosen.resolution.c_str(),
              kNewBitrate, chosen.profile_token.c_str(), chosen.encoder_token.c_str());
}

void ExpectEditedThrough(const char* variable, bool media2) {
  const auto camera = CameraFrom(variable);
  if (!camera || std::getenv("QUORIX_DIALOG_SHOTS") != nullptr)
    GTEST_SKIP() << variable << " names no camera";
  Choices chosen;
  std::vector<std::string> faults;
  const DialogRun run = RunDialog(
      *camera, Password(), [&](std::vector<std::string>& f) { EditAsAUser(chosen, f); }, faults);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
  ASSERT_TRUE(faults.empty());
  EXPECT_TRUE(run.shown);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.value, 1) << "two streams, no key-frame option";
  EXPECT_EQ(run.first_text, chosen.stream1);
  EXPECT_EQ(run.second_text, chosen.stream2);
  ExpectCameraHolds(*camera, media2, chosen);
}

// Tells the photographer where the window stands and waits until the picture is taken.
void Pose(HWND window, const std::filesystem::path& folder, const std::string& name,
          std::vector<std::string>& faults) {
  RECT area{};
  GetWindowRect(window, &area);
  {
    std::ofstream rect(folder / (name + ".rect.part"));
    rect << area.left << ' ' << area.top << ' ' << area.right - area.left << ' ' << area.bottom - area.top
         << '\n';
  }
  std::error_code ignored;
  std::filesystem::rename(folder / (name + ".rect.part"), folder / (name + ".rect"), ignored);
  if (!WaitUntil([&] { return std::filesystem::exists(folder / (name + ".done")); }, kWindowLimit))
    faults.push_back("nobody photographed " + name);
}

void PoseAsAUser(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  HWND select = WaitForWindow(L"Select Profile");
  DRIVER_CHECK(select != nullptr, "\"Select Profile\" did not show");
  Pose(select, folder, "select-profile", faults);

  Click(select, kAdvance);
  HWND setting = WaitForWindow(L"Profile Setting");
  DRIVER_CHECK(setting != nullptr, "\"Profile Setting\" did not show");
  Pick(setting, kProfileList, kList, 0);
  Pose(setting, folder, "profile-setting", faults);
  Click(setting, IDCANCEL);
  DRIVER_CHECK(WaitForClose(setting), "\"Profile Setting\" stayed open after Close");

  Click(select, kStream1Encoder);
  HWND video = WaitForWindow(L"Video Setting");
  DRIVER_CHECK(video != nullptr, "\"Video Setting\" did not show");
  Pose(video, folder, "video-setting", faults);
  Click(video, IDCANCEL);
  DRIVER_CHECK(WaitForClose(video), "\"Video Setting\" stayed open after Cancel");
  Click(select, IDCANCEL);
  DRIVER_CHECK(WaitForClose(select), "\"Select Profile\" stayed open after Cancel");
}

// Not a check: the dialogs held still, one after the other, for their pictures in the README.
TEST(DialogsUnderWine, PosesForThePhotographer) {
  const char* folder = std::getenv("QUORIX_DIALOG_SHOTS");
  const auto camera = CameraFrom("QUORIX_DIALOG_MEDIA2");
  if (folder == nullptr || !camera) GTEST_SKIP() << "only for scripts/dialog-screenshots";
  std::vector<std::string> faults;
  const DialogRun run = RunDialog(
      *camera, Password(), [&](std::vector<std::string>& f) { PoseAsAUser(folder, f); }, faults);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
  EXPECT_EQ(run.result, 1) << "Cancel ends the dialog as OK does";
}

TEST(DialogsUnderWine, MediaCameraTakesTheEncoderAndConfigurationChosenInTheDialogs) {
  ExpectEditedThrough("QUORIX_DIALOG_MEDIA", false);
}

TEST(DialogsUnderWine, Media2CameraTakesTheEncoderAndConfigurationChosenInTheDialogs) {
  ExpectEditedThrough("QUORIX_DIALOG_MEDIA2", true);
}

// A log-in that fails shows its message over no dialog, and the caller gets result 0.
TEST(DialogsUnderWine, FailedLoginShowsItsMessageAndEndsWithResultZero) {
  const auto media = CameraFrom("QUORIX_DIALOG_MEDIA");
  const auto first_login = CameraFrom("QUORIX_DIALOG_FIRST_LOGIN");
  const auto unreachable = CameraFrom("QUORIX_DIALOG_UNREACHABLE");
  if (!media || !first_login || !unreachable || std::getenv("QUORIX_DIALOG_SHOTS") != nullptr)
    GTEST_SKIP() << "the cameras are not named";
  struct Case {
    const char* what;
    Camera camera;
    std::string password;
    const char* message;
  };
  const Case cases[] = {
      {"wrong password", *media, Password() + "-wrong",
       "Error: The camera refused the user name or the password."},
      {"first login", *first_login, Password(),
       "Error: The camera still has its default password. Set a password of your own on the camera first."},
      {"unreachable", *unreachable, Password(), "Error: The camera cannot be reached."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> faults;
    const DialogRun run = RunDialog(
        c.camera, c.password, [&](std::vector<std::string>& f) { ExpectMessage(c.message, f); }, faults);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(FindWindowW(kDialogClass, L"Select Profile"), nullptr);
  }
}

}  // namespace
}  // namespace quorix
