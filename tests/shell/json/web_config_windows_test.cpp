// The web-configuration dialog in the Windows build: the stand-in dialog library installed where the plug-in
// looks for it, in the Windows folder, opened by command 0x119 for a camera that answers nothing.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/exports.h"
#include "support/staged_library.h"
#include "web_panel_control.h"

namespace quorix {
namespace {

using Search = platform::DynamicLibrary::Search;

// A port that takes each connection and closes it at once, so that every request of the probe fails without
// waiting (Wine reports a refused connection only when the time-out has passed).
class ClosingPort {
 public:
  ClosingPort() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, 8) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
      for (;;) {
        const SOCKET peer = accept(m_socket, nullptr, nullptr);
        if (peer == INVALID_SOCKET) return;
        closesocket(peer);
      }
    });
  }
  ~ClosingPort() {
    closesocket(m_socket);  // ends the accept
    if (m_thread.joinable()) m_thread.join();
    WSACleanup();
  }
  ClosingPort(const ClosingPort&) = delete;
  ClosingPort& operator=(const ClosingPort&) = delete;

  int Port() const { return m_port; }

 private:
  SOCKET m_socket = INVALID_SOCKET;
  int m_port = 0;
  std::thread m_thread;
};

TEST(WebConfigWindows, DialogOpensFromTheWindowsFolderAndItsResultReachesTheRecord) {
  const std::filesystem::path built = test::Stage() / "windows" / "QUORIX" / "Protocol" / "WebCfgPanel.dll";
  const std::filesystem::path installed =
      std::filesystem::path(platform::SystemFolder()) / "QUORIX" / "Protocol" / "WebCfgPanel.dll";
  std::error_code error;
  std::filesystem::create_directories(installed.parent_path(), error);
  std::filesystem::copy_file(built, installed, std::filesystem::copy_options::overwrite_existing, error);
  if (error) GTEST_SKIP() << "the Windows folder takes no library here: " << error.message();

  // The plug-in loads the same file, so this is the instance it talks to.
  auto panel_library = platform::DynamicLibrary::Load(installed.string(), Search::kStandard);
  standins::WebPanelControl* panel = standins::FindWebPanelControl(panel_library);
  ASSERT_NE(panel, nullptr);
  panel->Reset();
  panel->AddRequest(6, "{}");
  panel->AddRequest(13, R"({"result":"default"})");

  auto plugin = platform::DynamicLibrary::Load(test::LibraryPath(), Search::kStandard);
  auto set_info = reinterpret_cast<QuorixSetInfoFunc>(plugin.Symbol("QuorixSetInfo"));
  ASSERT_NE(set_info, nullptr);
  const ClosingPort camera;
  ASSERT_NE(camera.Port(), 0);
  WebCfgDlgParam record;
  std::memset(&record, 0, sizeof record);
  std::strcpy(record.host, "127.0.0.1");
  record.port = camera.Port();  // the probe fails, and the dialog still opens
  std::strcpy(record.user_name, "admin");
  record.stream_type = 1;
  EXPECT_EQ(set_info(set_info::QUORI_WEB_CONFIG_DIALOG, &record), 0);

  EXPECT_EQ(record.stream_type, 0);
  ASSERT_EQ(panel->OpeningCount(), 1);
  standins::WebPanelCall call{};
  panel->Opening(0, &call);
  EXPECT_EQ(call.length, 50);
  ASSERT_EQ(panel->AnswerCount(), 1);
  panel->Answer(0, &call);
  EXPECT_EQ(call.code, 18);
  EXPECT_EQ(call.length, 64);
  standins::WebPanelRequest request{};
  ASSERT_TRUE(panel->Request(1, &request));
  EXPECT_TRUE(request.result);
}

}  // namespace
}  // namespace quorix
