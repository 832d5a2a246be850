// Handing a firmware file to the camera: ONVIF StartFirmwareUpgrade names the upload address, the file is
// streamed to it after the camera's delay, and the KESTRAVON_6 line takes its maker's own road. Made per
// connection; the upload runs on the caller's thread and ends at once when the connection is aborted.
#pragma once

#include <cstdint>
#include <string>

#include "camera/camera_link.h"
#include "control/device/device_facts.h"
#include "quorix/device_records.h"

namespace quorix::control {

// Where a file goes: the upload address split.
struct UploadTarget {
  std::string scheme;  // "http" or "https"
  std::string host;
  uint16_t port = 80;
  std::string path;  // path and query
};

class FirmwareUploader {
 public:
  // `makers` may be null while the makers' interfaces are not there.
  FirmwareUploader(camera::CameraLink& link, DeviceMakerRoads* makers);
  FirmwareUploader(const FirmwareUploader&) = delete;
  FirmwareUploader& operator=(const FirmwareUploader&) = delete;

  // True only when the whole file was sent and the camera answered 2xx, or dropped the connection after
  // the whole file (it may be rebooting). False for a null record or an unterminated path.
  bool FirmwareUpdate(const QuorixFirmwareInfo* firmware);
  // The KESTRAVON_7 page: a probe without a body, then the file with the Digest answer to the probe's
  // challenge (or without authorization when the probe was answered 200).
  bool UploadFirmwareHttp(const UploadTarget& target, const std::string& user, const std::string& password,
                          const std::string& file);
  // Every other camera's page: the file, the camera's challenge answered once.
  bool UploadFirmwareOnvif(const UploadTarget& target, const std::string& file, const std::string& user,
                           const std::string& password);

 private:
  camera::CameraLink& m_link;
  DeviceMakerRoads* m_makers;
  uint32_t m_digestCount = 0;  // the nonce count of this connection's Digest lines
};

}  // namespace quorix::control
