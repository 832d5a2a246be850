// The module's table of 256 camera objects. A slot is taken by a connection and freed by its disconnection;
// a freed slot keeps its object for the next connection that takes it.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/thread_annotations.h"
#include "quorix/connect.h"
#include "quorix/object.h"

namespace quorix {

class CQuorix_ONVIF;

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

 private:
  // A disconnection holds its own reference and runs without the table lock, so that a camera whose
  // disconnection waits (for its set-up thread, or the host's callback) holds up no other camera.
  struct Slot {
    std::shared_ptr<CQuorix_ONVIF> object;
    bool in_use = false;
    bool closing = false;    // a disconnection of this slot is under way
    std::thread::id closer;  // the thread of that disconnection
  };

  std::function<std::unique_ptr<CQuorix_ONVIF>()> m_makeObject;
  Mutex m_lock;  // guards the slots only; never held while a camera is asked or the host called
  std::condition_variable m_closed;  // a disconnection has ended
  std::array<Slot, kSlots> m_slots GUARDED_BY(m_lock);
};

}  // namespace quorix
