// Unloading the library while cameras are connected, some of them still setting up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/socket.h"
#include "quorix/camera_info.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using std::chrono::steady_clock;

class SilentCallback final : public CQuorixConnectCallback {
 public:
  void QUORIX_THISCALL OnConnectStatus(int32_t, int32_t, IQuorixObject*, QuorixCameraInfo*) override {}
};

TEST(Unload, WithCamerasConnectedAndSettingUpNeitherHangsNorCrashes) {
  // A listener whose queue is full and that never accepts: the set-ups wait in their connects.
  int port = 0;
  platform::SocketHandle listener = platform::ListenLoopback(0, &port);
  ASSERT_NE(listener, platform::kInvalidSocket);
  std::vector<platform::SocketHandle> fillers;
  fillers.reserve(4);
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(platform::ConnectTcp("127.0.0.1", port, 200, platform::AddressFamily::kIPv4));
  }

  static SilentCallback callback;  // the library may call it until its last thread is gone
  for (int round = 0; round < 3; ++round) {
    auto library =
        platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    ASSERT_TRUE(library.IsLoaded());
    auto connect = reinterpret_cast<QuorixConnectFunc>(library.Symbol("QuorixConnect"));
    QuorixConnectInfo record{};
    std::strcpy(record.host, "127.0.0.1");
    record.port = port;
    record.Timeout = 5;
    for (int camera = 0; camera < 8; ++camera) {
      IQuorixObject* object = nullptr;
      ASSERT_GE(connect(&record, &callback, &object), 0);
    }
    const auto started = steady_clock::now();
    library.Free();
    EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(3)) << "unloading waited for the cameras";
  }
  for (auto& filler : fillers) platform::ShutdownAndClose(filler);
  platform::ShutdownAndClose(listener);
}

}  // namespace
}  // namespace quorix
