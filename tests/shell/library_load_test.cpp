// The real library, loaded the way the host loads it: by path, its functions looked up by name.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "support/log_capture.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using platform::DynamicLibrary;

constexpr std::array<const char*, 8> kExports = {"QuorixConnect",  "QuorixDisconnect", "QuorixSetInfo",
                                                 "CreateOnvifPtr", "DeleteOnvifPtr",   "ProfileEditDlg",
                                                 "ReleaseDlgRes",  "ONVIFSetInfo"};

using test::LibraryFileName;
using test::Stage;

std::string RtspClientFile() { return "KesRTSP_Client" + std::string(platform::LibrarySuffix()); }
bool LoadsCanFail() { return platform::LibrarySuffix() == ".dll"; }

DynamicLibrary LoadFrom(const fs::path& file) {
  return DynamicLibrary::Load(file.string(), DynamicLibrary::Search::kStandard);
}

TEST(LibraryLoad, LoadsAndUnloadsAHundredTimesWithItsEightFunctions) {
  const fs::path library = Stage() / "Protocol" / LibraryFileName();
  for (int round = 0; round < 100; ++round) {
    DynamicLibrary loaded = LoadFrom(library);
    ASSERT_TRUE(loaded.IsLoaded()) << library << " round " << round;
    for (const char* name : kExports) ASSERT_NE(loaded.Symbol(name), nullptr) << name;
    using Disconnect = void (*)(int32_t);
    reinterpret_cast<Disconnect>(loaded.Symbol("QuorixDisconnect"))(-1);
    loaded.Free();
  }
}

// An installation whose RTSP client library is missing or lacks a factory.
struct BrokenInstall {
  const char* name;
  const char* rtsp_client;  // folder under <stage>/broken, or nullptr for none at all
  std::array<const char*, 4> expected_lines;
};

constexpr BrokenInstall kBrokenInstalls[] = {
    {"missing",
     nullptr,
     {"[ONVIF] CKes_ONVIF loadlibrary failure1\n",
      "[ONVIF] CKes_ONVIF load rtsp dll LOAD_WITH_ALTERED_SEARCH_PATH failure2\n",
      "[ONVIF] CKes_ONVIF load rtsp dll LOAD_IGNORE_CODE_AUTHZ_LEVEL failure3\n",
      "<ONVIF>  Can't Load  RTSP dll Path = "}},
    {"no_create", "no_create", {"[ONVIF] CKes_ONVIF load rtsp dll CreateProc Fail!!\n", "", "", ""}},
    {"no_release",
     "no_release",
     {"[ONVIF] CKes_ONVIF load rtsp dll function ReleaseProc Fail!!\n", "", "", ""}},
};

class BrokenInstallTest : public testing::TestWithParam<BrokenInstall> {};

TEST_P(BrokenInstallTest, RefusesTheLoadOrStaysInertWithTheLogLines) {
  const BrokenInstall& install = GetParam();
  const fs::path root = fs::temp_directory_path() / ("quorix-broken-" + std::string(install.name));
  fs::remove_all(root);
  fs::create_directories(root / "Protocol");
  fs::create_directories(root / "KesCodecLib");
  fs::copy_file(Stage() / "Protocol" / LibraryFileName(), root / "Protocol" / LibraryFileName());
  if (install.rtsp_client != nullptr) {
    fs::copy_file(Stage() / "broken" / install.rtsp_client / RtspClientFile(),
                  root / "KesCodecLib" / RtspClientFile());
  }

  std::string log;
  {
    test::LogCapture capture;
    DynamicLibrary loaded = LoadFrom(root / "Protocol" / LibraryFileName());
    if (LoadsCanFail()) {
      EXPECT_FALSE(loaded.IsLoaded());
    } else {
      ASSERT_TRUE(loaded.IsLoaded());
      using Connect = int32_t (*)(void*, void*, void**);
      using Create = void* (*)();
      int marker = 0;
      void* untouched = &marker;
      EXPECT_EQ(reinterpret_cast<Connect>(loaded.Symbol("QuorixConnect"))(nullptr, nullptr, &untouched), -1);
      EXPECT_EQ(untouched, &marker);
      EXPECT_EQ(reinterpret_cast<Create>(loaded.Symbol("CreateOnvifPtr"))(), nullptr);
    }
    loaded.Free();
    log = capture.Text();
  }
  std::size_t at = 0;
  for (const char* line : install.expected_lines) {
    if (*line == '\0') continue;
    const auto found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\nlog:\n" << log;
    at = found;
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(RtspClient, BrokenInstallTest, testing::ValuesIn(kBrokenInstalls),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace quorix
