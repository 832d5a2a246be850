// The profile selection dialog's two commands through the exports, on a system that shows no window: both
// end as after a failed log-in, the host's result record gets texts of the library's own, and releasing them
// frees only what the library handed out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dynamic_library.h"
#include "quorix/camera_setting.h"
#include "quorix/exports.h"
#include "support/log_capture.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using platform::DynamicLibrary;

constexpr int32_t kPreviewDialog = 0x11b;

class DialogCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    m_library = DynamicLibrary::Load(test::LibraryPath(), DynamicLibrary::Search::kStandard);
    ASSERT_TRUE(m_library.IsLoaded());
    m_setInfo = reinterpret_cast<QuorixSetInfoFunc>(m_library.Symbol("QuorixSetInfo"));
    m_edit = reinterpret_cast<ProfileEditDlgFunc>(m_library.Symbol("ProfileEditDlg"));
    m_release = reinterpret_cast<ReleaseDlgResFunc>(m_library.Symbol("ReleaseDlgRes"));
    std::strcpy(m_camera.host, "127.0.0.1");
    m_camera.port = 1;
    std::strcpy(m_camera.user_name, "admin");
    std::strcpy(m_camera.password, "secret");
  }

  DynamicLibrary m_library;
  QuorixSetInfoFunc m_setInfo = nullptr;
  ProfileEditDlgFunc m_edit = nullptr;
  ReleaseDlgResFunc m_release = nullptr;
  WebCfgDlgParam m_camera{};
};

TEST_F(DialogCommands, ThePreviewCommandShowsNoWindowAndLogsIt) {
  test::LogCapture log;
  EXPECT_EQ(m_setInfo(kPreviewDialog, &m_camera), 0);
  EXPECT_EQ(m_setInfo(kPreviewDialog, nullptr), -1);
  EXPECT_NE(log.Text().find("[ONVIF] Preview Dlg shows no window"), std::string::npos) << log.Text();
}

TEST_F(DialogCommands, ProfileEditHandsOutTextsThatReleaseFreesOnce) {
  char first[] = "Profile_1";
  ProfileEditParam result{};
  result.result = 7;
  result.first_text = first;
  result.second_text = nullptr;
  ASSERT_TRUE(m_edit(&m_camera, &result));
  EXPECT_EQ(result.result, 0);  // as after a failed log-in
  ASSERT_NE(result.first_text, nullptr);
  ASSERT_NE(result.first_text, first);
  ASSERT_NE(result.second_text, nullptr);
  m_release(&result);
  EXPECT_EQ(result.first_text, nullptr);
  EXPECT_EQ(result.second_text, nullptr);
  m_release(&result);  // again: nothing left to free

  // A text the library never handed out is not freed.
  ProfileEditParam foreign{};
  foreign.first_text = first;
  m_release(&foreign);
  EXPECT_STREQ(first, "Profile_1");
  m_release(nullptr);
  EXPECT_FALSE(m_edit(nullptr, &result));
  EXPECT_FALSE(m_edit(&m_camera, nullptr));
}

}  // namespace
}  // namespace quorix
