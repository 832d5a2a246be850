// Lock rules that the compiler checks. Clang's thread-safety analysis (-Wthread-safety, run by `make lint`)
// follows which mutex each member is GUARDED_BY and which functions REQUIRES one held; other compilers see
// empty macros. The standard library's mutexes carry no such attributes, so the lock types below are thin
// wrappers over them: Mutex, TimedMutex, RecursiveMutex, RecursiveTimedMutex, LockGuard, and UniqueLock,
// which hands its std::unique_lock to a condition variable. Their members keep the standard's lower-case
// names, so that they stay usable wherever the standard asks for a lockable type.
#pragma once

#include <chrono>
#include <mutex>

#if defined(__clang__)
#define QUORIX_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define QUORIX_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) QUORIX_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY QUORIX_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) QUORIX_THREAD_ATTRIBUTE(guarded_by(x))
#define PT_GUARDED_BY(x) QUORIX_THREAD_ATTRIBUTE(pt_guarded_by(x))
#define ACQUIRED_BEFORE(...) QUORIX_THREAD_ATTRIBUTE(acquired_before(__VA_ARGS__))
#define ACQUIRED_AFTER(...) QUORIX_THREAD_ATTRIBUTE(acquired_after(__VA_ARGS__))
#define REQUIRES(...) QUORIX_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) QUORIX_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) QUORIX_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) QUORIX_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
#define EXCLUDES(...) QUORIX_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define RETURN_CAPABILITY(x) QUORIX_THREAD_ATTRIBUTE(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS QUORIX_THREAD_ATTRIBUTE(no_thread_safety_analysis)

namespace quorix {

// A standard mutex that the analysis knows as a capability. Std() is the mutex itself, for the rare caller
// that must hand it to the standard library (a condition variable goes through UniqueLock::Std instead).
template <class StdMutex>
class CAPABILITY("mutex") BasicMutex {
 public:
  using StdType = StdMutex;

  BasicMutex() = default;
  BasicMutex(const BasicMutex&) = delete;
  BasicMutex& operator=(const BasicMutex&) = delete;

  void lock() ACQUIRE() { m_mutex.lock(); }
  void unlock() RELEASE() { m_mutex.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return m_mutex.try_lock(); }
  // Timed mutexes only.
  template <class Clock, class Duration>
  bool try_lock_until(const std::chrono::time_point<Clock, Duration>& deadline) TRY_ACQUIRE(true) {
    return m_mutex.try_lock_until(deadline);
  }

  StdMutex& Std() RETURN_CAPABILITY(this) { return m_mutex; }

 private:
  StdMutex m_mutex;
};

using Mutex = BasicMutex<std::mutex>;
using TimedMutex = BasicMutex<std::timed_mutex>;
using RecursiveMutex = BasicMutex<std::recursive_mutex>;
using RecursiveTimedMutex = BasicMutex<std::recursive_timed_mutex>;

// Holds a mutex for its own lifetime, as std::lock_guard does.
template <class M>
class SCOPED_CAPABILITY LockGuard {
 public:
  explicit LockGuard(M& mutex) ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.lock(); }
  ~LockGuard() RELEASE() { m_mutex.unlock(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  M& m_mutex;
};

// A lock that may be released and taken again within its scope, as std::unique_lock is. Std() is the
// standard lock inside, for a condition variable's wait, which leaves it held again when it returns.
template <class M>
class SCOPED_CAPABILITY UniqueLock {
 public:
  explicit UniqueLock(M& mutex) ACQUIRE(mutex) : m_lock(mutex.Std()) {}
  UniqueLock(M& mutex, std::defer_lock_t) EXCLUDES(mutex) : m_lock(mutex.Std(), std::defer_lock) {}
  ~UniqueLock() RELEASE() {}
  UniqueLock(const UniqueLock&) = delete;
  UniqueLock& operator=(const UniqueLock&) = delete;

  void lock() ACQUIRE() { m_lock.lock(); }
  void unlock() RELEASE() { m_lock.unlock(); }
  template <class Clock, class Duration>
  bool try_lock_until(const std::chrono::time_point<Clock, Duration>& deadline) TRY_ACQUIRE(true) {
    return m_lock.try_lock_until(deadline);
  }
  bool owns_lock() const { return m_lock.owns_lock(); }

  std::unique_lock<typename M::StdType>& Std() { return m_lock; }

 private:
  std::unique_lock<typename M::StdType> m_lock;
};

}  // namespace quorix
