// What the network receiver and its back channel share: GStreamer's start, owning handles, and an
// RTSP source set up with a login and a transport.
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <memory>
#include <string>

namespace quorix::standins::gst {

// Starts GStreamer once; false when it or one of the elements the receiver needs is missing.
bool Ready();

struct ObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) gst_object_unref(object);
  }
};
using Element = std::unique_ptr<GstElement, ObjectUnref>;

// An rtspsrc for the address, with the login and the transport (kKsrTransportTcp: interleaved, else UDP).
GstElement* MakeSource(const char* uri, const char* user_name, const char* password, int transport);

// A pipeline that is set to NULL, and so has joined its streaming threads, before it is freed.
class Pipeline {
 public:
  Pipeline() = default;
  explicit Pipeline(GstElement* pipeline) : m_pipeline(pipeline) {}
  Pipeline(Pipeline&&) = default;
  Pipeline& operator=(Pipeline&& other) noexcept {
    Close();
    m_pipeline = std::move(other.m_pipeline);
    return *this;
  }
  ~Pipeline() { Close(); }
  GstElement* get() const { return m_pipeline.get(); }
  explicit operator bool() const { return m_pipeline != nullptr; }
  void Close() {
    if (m_pipeline) gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    m_pipeline.reset();
  }

 private:
  Element m_pipeline;
};

// Puts an element (or bin) with a "sink" pad beside rtspsrc, links one of rtspsrc's new pads to it and
// starts it. Called from rtspsrc's pad-added.
void AttachToSource(GstElement* source, GstPad* pad, GstElement* element);

// The local address from which this computer reaches the host of an RTSP address: the address that its
// RTSP connection has. Empty when the host cannot be resolved.
std::string LocalAddressTowards(const char* uri);

// How long an RTSP start may take before it counts as failed. A start that succeeds ends the wait at once;
// the bound is wide because a camera's media pipeline under a thread checker on a loaded machine can take
// many seconds to come up.
inline constexpr std::chrono::seconds kOpenTimeout{30};

}  // namespace quorix::standins::gst
