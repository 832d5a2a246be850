/*
 * Stores bytes in a circle over one vector: Put writes at m_write, Get reads at m_read, and m_held
 * tells a full buffer from an empty one when the two positions meet. Until Alloc succeeds the
 * capacity is 0 and Put refuses any bytes. Put wakes the threads in WaitForBytes, and CancelWaits
 * ends their waiting for good.
 */
#include "media/audio/block_fifo.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quorix::media {

bool CBlockFIFO::Alloc() {
  const LockGuard hold(m_lock);
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_held = m_write = m_read = 0;
  try {
    m_buffer.resize(kCapacity);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CBlockFIFO::Put(const void* data, std::size_t length) {
  {
    const LockGuard hold(m_lock);
    const std::size_t capacity = m_buffer.size();
    if (length > capacity - m_held) return false;
    // Leaves before the modulo below, which would divide by zero on a buffer without room.
    if (length == 0) return true;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // With capacity 48000 and m_write at 47000, 2048 bytes go in as 1000 at the end and 1048 at
    // the front.
    const std::size_t first = std::min(length, capacity - m_write);
    std::memcpy(m_buffer.data() + m_write, bytes, first);
    std::memcpy(m_buffer.data(), bytes + first, length - first);
    m_held += length;
    m_write = (m_write + length) % capacity;
  }
  m_arrived.notify_all();
  return true;
}

bool CBlockFIFO::Get(void* destination, std::size_t length) {
  const LockGuard hold(m_lock);
  if (m_held < length) return false;
  if (length == 0) return true;
  const std::size_t capacity = m_buffer.size();
  auto* bytes = static_cast<uint8_t*>(destination);
  const std::size_t first = std::min(length, capacity - m_read);
  std::memcpy(bytes, m_buffer.data() + m_read, first);
  std::memcpy(bytes + first, m_buffer.data(), length - first);
  m_held -= length;
  m_read = (m_read + length) % capacity;
  return true;
}

void CBlockFIFO::Empty() {
  const LockGuard hold(m_lock);
  m_held = m_write = m_read = 0;
}

std::size_t CBlockFIFO::Held() {
  const LockGuard hold(m_lock);
  return m_held;
}

std::size_t CBlockFIFO::Capacity() {
  const LockGuard hold(m_lock);
  return m_buffer.size();
}

bool CBlockFIFO::WaitForBytes(std::size_t bytes) {
  UniqueLock hold(m_lock);
  m_arrived.wait(hold.Std(), [&]() REQUIRES(m_lock) { return m_cancelled || m_held >= bytes; });
  return !m_cancelled;
}

void CBlockFIFO::CancelWaits() {
  {
    // Set under the lock, so that a waiter cannot test the old value and then sleep through the
    // notification.
    const LockGuard hold(m_lock);
    m_cancelled = true;
  }
  m_arrived.notify_all();
}

}  // namespace quorix::media
