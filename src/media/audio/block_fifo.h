// A byte ring buffer of 48000 bytes (3 s of 16-bit mono PCM at 8000 Hz) between the thread that captures
// or receives audio and the one that encodes it. Every operation takes the buffer's own lock. A reader may
// wait until enough bytes are held instead of asking again and again.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/thread_annotations.h"

namespace quorix::media {

class CBlockFIFO {
 public:
  static constexpr std::size_t kCapacity = 48000;

  CBlockFIFO() = default;
  CBlockFIFO(const CBlockFIFO&) = delete;
  CBlockFIFO& operator=(const CBlockFIFO&) = delete;
  virtual ~CBlockFIFO() = default;

  // Frees a previous buffer and makes an empty one of kCapacity bytes; false (and no room at all) when the
  // allocation fails.
  bool Alloc();
  // Copies all `length` bytes in, or nothing when they do not fit.
  bool Put(const void* data, std::size_t length);
  // Copies out the oldest `length` bytes, or nothing when fewer are held.
  bool Get(void* destination, std::size_t length);
  // Drops everything held.
  void Empty();
  std::size_t Held();
  std::size_t Capacity();

  // Waits until at least `bytes` are held (true) or CancelWaits was called (false, now and from then on).
  bool WaitForBytes(std::size_t bytes);
  void CancelWaits();

 private:
  Mutex m_lock;
  std::condition_variable m_arrived;
  std::vector<uint8_t> m_buffer GUARDED_BY(m_lock);
  std::size_t m_held GUARDED_BY(m_lock) = 0;
  std::size_t m_write GUARDED_BY(m_lock) = 0;
  std::size_t m_read GUARDED_BY(m_lock) = 0;
  bool m_cancelled GUARDED_BY(m_lock) = false;
};

}  // namespace quorix::media
