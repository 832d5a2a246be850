#include "shell/camera_table.h"

#include <chrono>

#include "base/log.h"
#include "shell/camera_object.h"

namespace quorix {
namespace {

// A disconnection ends within a second; a second one of the same slot waits no longer for it.
constexpr auto kSecondDisconnectionWait = std::chrono::seconds(1);

}  // namespace

CameraTable::CameraTable(std::function<std::unique_ptr<CQuorix_ONVIF>()> make_object)
    : m_makeObject(std::move(make_object)) {}

CameraTable::~CameraTable() { DestroyAll(); }

int32_t CameraTable::ONVIF_Connect(const QuorixConnectInfo* record, CQuorixConnectCallback* callback,
                                   IQuorixObject** out) {
  const char* host = record != nullptr ? record->host : "";
  const int port2 = record != nullptr ? record->port2 : 0;
  const int timeout = record != nullptr ? record->Timeout : 0;
  int32_t slot = -1;
  UniqueLock lock(m_lock);
  try {
    // A slot whose disconnection is still under way is not free yet: its object is being torn down.
    for (int32_t i = 0; i < kSlots; ++i) {
      if (!m_slots[i].in_use && !m_slots[i].closing) {
        slot = i;
        break;
      }
    }
    if (slot < 0) {
      lock.unlock();
      if (callback != nullptr)
        callback->OnConnectStatus(kConnectNoFreeSlot, kConnectKindTable, nullptr, nullptr);
      Log("<ONVIF_CONNECT> Over maximun client index=%d. Object(%x).\n", kSlots, LogAddress(this));
      return -1;
    }
    if (record == nullptr || out == nullptr) return -1;
    Slot& entry = m_slots[slot];
    entry.in_use = true;
    if (!entry.object) entry.object = std::shared_ptr<CQuorix_ONVIF>(m_makeObject());
    Log("<ONVIF_CONNECT> BF ONVIF_Connect ip=%s:%d,Timeout=%d index(%d) object(%x)\n", host, port2, timeout,
        slot, LogAddress(this));
    if (!entry.object) {
      *out = nullptr;
      Log("<ONVIF_CONNECT> ONVIF_Connect  Error Object is NULL !! ip=%s:%d,out=%d index(%d) object(%x)\n",
          host, port2, timeout, -1, LogAddress(this));
      entry.in_use = false;
      return -1;
    }
    if (!entry.object->InitConnect(record, callback)) {
      // The object stays with the slot: a host thread may still be inside one of its interfaces.
      entry.in_use = false;
      lock.unlock();
      Log("<ONVIF_CONNECT> ONVIF_Connect Error InitConnent Fail!! ip=%s:%d,out=%d index(%d) object(%x)\n",
          host, port2, timeout, slot, LogAddress(this));
      return -1;
    }
    *out = entry.object.get();
    lock.unlock();
    Log("<ONVIF_CONNECT> AF ONVIF_Connect ip=%s:%d,Timeout=%d index(%d) object(%x)\n", host, port2, timeout,
        slot, LogAddress(this));
    return slot;
  } catch (...) {
    // The slot is freed again, so that a failed connection does not hold it for ever.
    if (!lock.owns_lock()) lock.lock();
    if (slot >= 0) m_slots[slot].in_use = false;
    lock.unlock();
    Log("<ONVIF_CONNECT> ONVIF_Connect Catch Error !! ip=%s:%d,out=%d index(%d) object(%x)\n", host, port2,
        timeout, slot, LogAddress(this));
    return -1;
  }
}

void CameraTable::ONVIF_Disconnect(int32_t slot) {
  if (slot < 0) return;
  if (slot >= kSlots) {
    Log("<ONVIF_DISCONNECT> Exceed MAX_CONNECT_COUNT  index(%d) object(%x)\n", slot, LogAddress(this));
    return;
  }
  try {
    std::shared_ptr<CQuorix_ONVIF> object;
    {
      UniqueLock lock(m_lock);
      Slot& entry = m_slots[slot];
      // A free slot has nothing to end. A second disconnection of the slot leaves the work to the first:
      // from inside the host's report, while the first waits for that report to return, it returns at
      // once; from any other thread it returns when the first has ended, so that nothing of the connection
      // reaches the host after either has returned. A host that disconnects from inside another of the
      // object's callbacks, which the first may be waiting for, holds it up by the bound at most.
      if (entry.closing) {
        const auto self = std::this_thread::get_id();
        if (entry.closer == self || !entry.object || entry.object->OnSetupThread()) return;
        m_closed.wait_for(lock.Std(), kSecondDisconnectionWait,
                          [&]() REQUIRES(m_lock) { return !entry.closing; });
        return;
      }
      if (!entry.in_use || !entry.object) return;
      entry.closing = true;
      entry.closer = std::this_thread::get_id();
      object = entry.object;
    }
    const auto finish = [&]() EXCLUDES(m_lock) {
      const LockGuard lock(m_lock);
      m_slots[slot].in_use = false;
      m_slots[slot].closing = false;
      m_slots[slot].closer = {};
      m_closed.notify_all();
    };
    try {
      object->Disconnect();
    } catch (...) {
      finish();
      throw;
    }
    finish();
  } catch (...) {
    Log("<ONVIF_DISCONNECT>Try Catch  index(%d) object(%x)\n", slot, LogAddress(this));
  }
}

void CameraTable::DestroyAll() {
  const LockGuard lock(m_lock);
  for (auto& entry : m_slots) {
    entry.object.reset();
    entry.in_use = false;
  }
}

}  // namespace quorix
