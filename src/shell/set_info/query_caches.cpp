#include "shell/set_info/query_caches.h"

#include <cstring>

#include "quorix/camera_setting.h"

namespace quorix::set_info {
namespace {

constexpr std::size_t kMakerModelLimit = 63;

}  // namespace

std::string QueryCaches::MakerModel() const {
  const LockGuard lock(m_lock);
  return m_makerModel;
}

OnvifImageSetting QueryCaches::Image() const {
  const LockGuard lock(m_lock);
  return m_image;
}

QueryCaches::CameraKey QueryCaches::KeyOf(const WebCfgDlgParam& camera) {
  return {std::string(camera.host, strnlen(camera.host, sizeof camera.host)), camera.port};
}

OnvifImageSetting QueryCaches::ImageOf(const CameraKey& camera) const {
  const LockGuard lock(m_lock);
  if (m_imageCamera && *m_imageCamera == camera) return m_image;
  return OnvifImageSetting{};
}

void QueryCaches::StoreImage(const OnvifImageSetting& image, CameraKey camera) {
  const LockGuard lock(m_lock);
  m_image = image;
  m_imageCamera = std::move(camera);
}

void QueryCaches::StoreDialog(const std::string& maker_model, const OnvifImageSetting& image,
                              CameraKey camera) {
  const LockGuard lock(m_lock);
  m_makerModel = maker_model.substr(0, kMakerModelLimit);
  m_image = image;
  m_imageCamera = std::move(camera);
}

}  // namespace quorix::set_info
