// What the nine host-interface objects share: the camera object they forward to, the destructor slot, and
// the rule that no exception leaves a slot.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "base/log.h"
#include "quorix/abi.h"
#include "shell/camera_operations.h"

namespace quorix {

// The camera object while one slot runs on it, which its disconnection waits for; null when the interface
// has no camera object behind it or the camera object is being disconnected.
class HeldOwner {
 public:
  explicit HeldOwner(CameraOperations* owner)
      : m_owner(owner != nullptr && owner->EnterSlot() ? owner : nullptr) {}
  ~HeldOwner() {
    if (m_owner != nullptr) m_owner->LeaveSlot();
  }
  HeldOwner(const HeldOwner&) = delete;
  HeldOwner& operator=(const HeldOwner&) = delete;

  CameraOperations* get() const { return m_owner; }
  CameraOperations* operator->() const { return m_owner; }
  CameraOperations& operator*() const { return *m_owner; }
  bool operator==(std::nullptr_t) const { return m_owner == nullptr; }

 private:
  CameraOperations* m_owner;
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

template <typename Interface>
class HostInterface : public Interface {
 public:
  explicit HostInterface(CameraOperations* owner) : m_owner(owner) {}
  HostInterface(const HostInterface&) = delete;
  HostInterface& operator=(const HostInterface&) = delete;

  // The camera object makes the interface objects once and frees them with itself, so that a slot that a
  // host thread has entered never runs in freed memory, whenever another thread disconnects. The host's
  // destructor call only detaches this one from its owner, so that nothing is freed twice; afterwards the
  // object answers as one without a camera.
  void QUORIX_THISCALL Destroy(uint32_t flags) override {
    static_cast<void>(flags);
    m_owner.store(nullptr);
  }

  // A connection attaches the objects to its camera object; its disconnection detaches them (null).
  void Attach(CameraOperations* owner) { m_owner.store(owner); }

 protected:
  ~HostInterface() = default;

  // Held for as long as the slot uses it.
  HeldOwner Owner() const { return HeldOwner(m_owner.load()); }

  // A slot's body on the camera object, held while it runs; false without one, and for an exception.
  template <typename Body>
  bool OnOwner(const char* slot, Body&& body) const noexcept {
    return GuardSlot(slot, [&] {
      const HeldOwner owner = Owner();
      return owner != nullptr && body(*owner);
    });
  }

 private:
  std::atomic<CameraOperations*> m_owner;
};

}  // namespace quorix
