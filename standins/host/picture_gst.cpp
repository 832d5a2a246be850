// JPEG frames are kept as they came; H.264 and H.265 key frames go through GStreamer's decoder and JPEG
// encoder first.
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <fstream>

#include "picture.h"
#include "quorix/object_callback.h"

namespace quorix::host {
namespace {

constexpr GstClockTime kDecodeTimeout = 5 * GST_SECOND;

const char* DecodeLaunch(uint32_t codec) {
  if (codec == kCodecH264) {
    return "appsrc name=frame caps=video/x-h264,stream-format=byte-stream,alignment=au ! h264parse ! "
           "avdec_h264 ! videoconvert ! jpegenc ! appsink name=picture sync=false";
  }
  if (codec == kCodecH265) {
    return "appsrc name=frame caps=video/x-h265,stream-format=byte-stream,alignment=au ! h265parse ! "
           "avdec_h265 ! videoconvert ! jpegenc ! appsink name=picture sync=false";
  }
  return nullptr;
}

bool Write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

bool CanSave(uint32_t codec) { return codec == kCodecJpeg || DecodeLaunch(codec) != nullptr; }

bool SavePicture(uint32_t codec, const std::vector<uint8_t>& frame, const std::string& path) {
  if (frame.empty()) return false;
  if (codec == kCodecJpeg) return Write(path, frame.data(), frame.size());
  const char* launch = DecodeLaunch(codec);
  if (launch == nullptr || !gst_init_check(nullptr, nullptr, nullptr)) return false;
  GstElement* pipeline = gst_parse_launch(launch, nullptr);
  if (pipeline == nullptr) return false;
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "frame");
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "picture");
  bool saved = false;
  if (source != nullptr && sink != nullptr &&
      gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
    gst_app_src_push_buffer(GST_APP_SRC(source), gst_buffer_new_memdup(frame.data(), frame.size()));
    gst_app_src_end_of_stream(GST_APP_SRC(source));
    if (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kDecodeTimeout)) {
      GstMapInfo map;
      GstBuffer* picture = gst_sample_get_buffer(sample);
      if (picture != nullptr && gst_buffer_map(picture, &map, GST_MAP_READ)) {
        saved = Write(path, map.data, map.size);
        gst_buffer_unmap(picture, &map);
      }
      gst_sample_unref(sample);
    }
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  if (source != nullptr) gst_object_unref(source);
  if (sink != nullptr) gst_object_unref(sink);
  gst_object_unref(pipeline);
  return saved;
}

}  // namespace quorix::host
