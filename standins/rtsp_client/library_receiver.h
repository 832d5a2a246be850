// What every receiver of this library is: a KsrReceiver that ReleaseKSR can destroy whatever its kind.
#pragma once

#include <memory>

#include "quorix/rtsp_client.h"

namespace quorix::standins {

class LibraryReceiver : public KsrReceiver {
 public:
  LibraryReceiver() = default;
  LibraryReceiver(const LibraryReceiver&) = delete;
  LibraryReceiver& operator=(const LibraryReceiver&) = delete;
  // Appended after the interface's slots, so the host's layout stays as it is.
  virtual ~LibraryReceiver() = default;

  // Slot 0 is never called; ReleaseKSR destroys a receiver.
  void QUORIX_THISCALL Destroy(uint32_t /*flags*/) override {}
};

// Whether this build has a receiver that opens real streams (not on Windows).
bool HasNetworkReceiver();
// That receiver; null when its media framework cannot start.
std::unique_ptr<LibraryReceiver> MakeNetworkReceiver();

}  // namespace quorix::standins
