// The video encoder options that a camera object's JSON channels asked for. The setting of a video encoder
// takes its H.264 profile from the oldest answer, so that answer is what is kept; later answers are only
// counted, which keeps a client that asks every second from growing the object for months.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "base/thread_annotations.h"

namespace quorix::ui::json {

// What the video encoder filler reads of one options answer.
struct EncoderOptionsAnswer {
  bool has_options = false;        // the answer held an Options element
  bool has_h264 = false;           // ... with an H264 part
  std::vector<int> h264_profiles;  // its H264ProfilesSupported, in the camera's order
};

class EncoderOptionsCache {
 public:
  void Append(EncoderOptionsAnswer answer) {
    const LockGuard lock(m_lock);
    if (m_answers == 0) m_first = std::move(answer);
    ++m_answers;
  }
  // The oldest answer; an answer without options while none was kept.
  EncoderOptionsAnswer First() const {
    const LockGuard lock(m_lock);
    return m_first;
  }
  // Forgets every answer, as a login to another camera does.
  void Clear() {
    const LockGuard lock(m_lock);
    m_first = {};
    m_answers = 0;
  }
  bool Empty() const { return Count() == 0; }
  std::size_t Count() const {
    const LockGuard lock(m_lock);
    return m_answers;
  }

 private:
  mutable Mutex m_lock;
  EncoderOptionsAnswer m_first GUARDED_BY(m_lock);
  std::size_t m_answers GUARDED_BY(m_lock) = 0;
};

}  // namespace quorix::ui::json
