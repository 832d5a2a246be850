// What the nine host-interface objects share: the camera object they forward to, the destructor slot, and
// the rule that no exception leaves a slot.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/log.h"
#include "quorix/abi.h"
#include "shell/camera_operations.h"

namespace quorix {

template <typename Interface>
class HostInterface : public Interface {
 public:
  explicit HostInterface(CameraOperations* owner) : m_owner(owner) {}
  HostInterface(const HostInterface&) = delete;
  HostInterface& operator=(const HostInterface&) = delete;

  // The camera object makes and frees the interface objects. The host's destructor call only detaches
  // this one from its owner, so that the camera object's copy of the pointer never dangles and nothing is
  // freed twice; afterwards the object answers as one without a camera.
  void QUORIX_THISCALL Destroy(uint32_t flags) override {
    static_cast<void>(flags);
    m_owner.store(nullptr);
  }

 protected:
  ~HostInterface() = default;

  // Null when the object has no camera object behind it.
  CameraOperations* Owner() const { return m_owner.load(); }

 private:
  std::atomic<CameraOperations*> m_owner;
};

// Runs a slot's body; an exception gives the slot's failure result, false.
template <typename Body>
bool GuardSlot(const char* slot, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    try {
      Log("[ONVIF QRX] %s catch error\n", slot);
    } catch (...) {
    }
    return false;
  }
}

}  // namespace quorix
