// What the numbered queries keep between calls, for the commands that answer without asking a camera: the
// profile dialog's maker-and-model text, and the image settings last read, with the camera they are of.
// Every call shares it; each access holds a short lock of its own, never one over a request.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "base/thread_annotations.h"
#include "quorix/image_setting.h"

struct WebCfgDlgParam;

namespace quorix::set_info {

// Only the profile dialog and a successful image query change what is kept; asking any camera anything else
// leaves it as it is.
class QueryCaches {
 public:
  using CameraKey = std::pair<std::string, int32_t>;  // host text and port

  // The one form in which every writer and reader names a camera: the record's host text as the host wrote
  // it (an IPv6 address without brackets) and its port.
  static CameraKey KeyOf(const WebCfgDlgParam& camera);

  std::string MakerModel() const;
  OnvifImageSetting Image() const;
  // What an image query of `camera` starts from: the kept settings when they are that camera's, else an
  // empty record. The kept settings stay as they are.
  OnvifImageSetting ImageOf(const CameraKey& camera) const;
  void StoreImage(const OnvifImageSetting& image, CameraKey camera);
  // What the profile dialog read last.
  void StoreDialog(const std::string& maker_model, const OnvifImageSetting& image, CameraKey camera);

 private:
  mutable Mutex m_lock;
  std::string m_makerModel GUARDED_BY(m_lock);
  OnvifImageSetting m_image GUARDED_BY(m_lock){};
  std::optional<CameraKey> m_imageCamera GUARDED_BY(m_lock);
};

}  // namespace quorix::set_info
