// The stand-in RTSP client library as the plug-in finds it: <stage>/KesCodecLib, loaded by path.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/dynamic_library.h"
#include "quorix/rtsp_client.h"
#include "support/staged_library.h"

namespace quorix::test {

inline std::string RtspLibraryPath() {
  return (Stage() / "KesCodecLib" / ("KesRTSP_Client" + std::string(platform::LibrarySuffix()))).string();
}

struct RtspLibrary {
  RtspLibrary()
      : library(
            platform::DynamicLibrary::Load(RtspLibraryPath(), platform::DynamicLibrary::Search::kStandard)),
        create(reinterpret_cast<CreateKSRFunc>(library.Symbol(kCreateKSRName))),
        release(reinterpret_cast<ReleaseKSRFunc>(library.Symbol(kReleaseKSRName))) {}

  // A receiver that ReleaseKSR frees when it goes.
  auto Create() const {
    auto deleter = [release = release](KsrReceiver* receiver) { release(receiver); };
    return std::unique_ptr<KsrReceiver, decltype(deleter)>(create(), deleter);
  }

  platform::DynamicLibrary library;
  CreateKSRFunc create;
  ReleaseKSRFunc release;
};

}  // namespace quorix::test
