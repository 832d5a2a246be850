// The module's table of 256 camera objects. A slot is taken by a connection and freed by its disconnection;
// a freed slot keeps its object for the next connection that takes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "shell/camera_object.h"

namespace quorix {

class CameraTable {
 public:
  static constexpr int kSlots = 256;

  explicit CameraTable(std::function<std::unique_ptr<CQuorix_ONVIF>()> make_object);
  ~CameraTable();
  CameraTable(const CameraTable&) = delete;
  CameraTable& operator=(const CameraTable&) = delete;

  // The slot taken, or -1 when the table is full (the callback hears code 8) or the set-up cannot start.
  int32_t ONVIF_Connect(const QuorixConnectInfo* record, CQuorixConnectCallback* callback,
                        IQuorixObject** out);
  void ONVIF_Disconnect(int32_t slot);
  // Destroys every object, connected or not: the library is unloading.
  void DestroyAll();

  // Held by the table operations for their whole work; the same thread may take it again.
  std::recursive_mutex& Lock() { return m_lock; }

 private:
  struct Slot {
    std::unique_ptr<CQuorix_ONVIF> object;
    bool in_use = false;
  };

  std::function<std::unique_ptr<CQuorix_ONVIF>()> m_makeObject;
  std::recursive_mutex m_lock;
  std::array<Slot, kSlots> m_slots;
};

}  // namespace quorix
