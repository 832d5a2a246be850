// What the numbered queries keep between calls, for the commands that answer without asking a camera: the
// profile dialog's maker-and-model text, and the image settings last read, with the camera they are of.
// Every call shares it; each access holds a short lock of its own, never one over a request.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "quorix/image_setting.h"

namespace quorix::set_info {

class QueryCaches {
 public:
  using CameraKey = std::pair<std::string, int32_t>;  // host text and port

  std::string MakerModel() const;
  OnvifImageSetting Image() const;
  // The image settings where they are of `camera` or of no camera yet; those of another are forgotten first.
  OnvifImageSetting ImageFor(const CameraKey& camera);
  void StoreImage(const OnvifImageSetting& image, CameraKey camera);
  // What the profile dialog read last.
  void StoreDialog(const std::string& maker_model, const OnvifImageSetting& image, CameraKey camera);

 private:
  mutable std::mutex m_lock;
  std::string m_makerModel;
  OnvifImageSetting m_image{};
  std::optional<CameraKey> m_imageCamera;
};

}  // namespace quorix::set_info
