#include "shell/host_interfaces/video_interface.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>

#include "base/thread_annotations.h"
#include "base/timed_lock.h"
#include "quorix/rtsp_client.h"
#include "shell/extend/video_extend.h"
#include "shell/host_interfaces/resolution_codes.h"

namespace quorix {
namespace {

// The stream modes that the host may ask for and the library accepts.
constexpr int32_t kAcceptedStreamModes[] = {2, 3, 4, 16, 53, 54};

// The host's own picture defaults.
constexpr uint8_t kDefaultBrightness = 128;
constexpr int8_t kDefaultContrast = 0;
constexpr int8_t kDefaultSaturation = 0;
constexpr uint8_t kDefaultSharpness = 8;

// A stream value change must not hold up the host behind a stream start.
constexpr auto kStreamValueLockWait = std::chrono::milliseconds(100);

bool WriteZero(CameraOperations* owner, int32_t* out) {
  if (owner == nullptr || out == nullptr) return false;
  *out = 0;
  return true;
}

}  // namespace

bool CKes_Video::Extend(int32_t id, void* data, int32_t /*data_size*/) {
  return OnOwner("CKes_Video::Extend",
                 [&](CameraOperations& owner) { return extend::VideoExtend(owner, id, data); });
}

bool CKes_Video::Reserved2(int32_t* out, int32_t /*unused2*/, int32_t /*unused3*/) {
  return WriteZero(Owner().get(), out);
}

bool CKes_Video::SetStreamMode(int32_t code, int32_t /*unused2*/, int32_t /*unused3*/) {
  if (Owner() == nullptr) return true;
  return std::ranges::find(kAcceptedStreamModes, code) != std::end(kAcceptedStreamModes);
}

bool CKes_Video::Reserved4(int32_t flag, int32_t /*unused2*/, int32_t /*unused3*/) { return flag != 0; }

// The two video slots record the host's switch of their own, then start or stop the stream alike.
bool CKes_Video::SwitchVideo(const char* slot, void (CameraOperations::*record_switch)(uint8_t),
                             int32_t flag) {
  return OnOwner(slot, [&](CameraOperations& owner) {
    const auto on = static_cast<uint8_t>(flag);
    (owner.*record_switch)(on);
    return owner.StartStopVideo(on);
  });
}

bool CKes_Video::EnableVideo(int32_t flag, int32_t /*unused2*/, int32_t /*unused3*/) {
  return SwitchVideo("CKes_Video::EnableVideo", &CameraOperations::SetGetStream, flag);
}

bool CKes_Video::EnableVideo2(int32_t flag, int32_t /*unused2*/, int32_t /*unused3*/) {
  return SwitchVideo("CKes_Video::EnableVideo2", &CameraOperations::SetSecondVideoSwitch, flag);
}

// The host only records its wish here; it never learns of a change, so the answer is always false.
bool CKes_Video::SetResolution(uint32_t code, int32_t /*unused2*/, int32_t /*unused3*/) {
  OnOwner("CKes_Video::SetResolution", [&](CameraOperations& owner) {
    if (const auto size = DecodeResolutionCode(code))
      owner.SetRequestedPictureSize(size->width, size->height);
    return false;
  });
  return false;
}

bool CKes_Video::Reserved8(int32_t* out, int32_t /*unused2*/, int32_t /*unused3*/) {
  return WriteZero(Owner().get(), out);
}

bool CKes_Video::SetCameraAttribute(VIDEO_ATTRIBUTE attribute, int32_t unused3, int32_t /*unused4*/) {
  return OnOwner("CKes_Video::SetCameraAttribute",
                 [&](CameraOperations& owner) { return owner.SetCameraAttribute(&attribute, unused3); });
}

bool CKes_Video::GetCameraAttribute(VIDEO_ATTRIBUTE* attribute, uint8_t use_defaults, int32_t /*unused3*/,
                                    int32_t /*unused4*/) {
  return OnOwner("CKes_Video::GetCameraAttribute", [&](CameraOperations& owner) {
    if (attribute == nullptr) return false;
    if (use_defaults == 0) return owner.GetCameraAttribute(attribute);
    // Bytes 6 and 7 are the host's and stay as they are.
    attribute->reserved_0 = 0;
    attribute->brightness = kDefaultBrightness;
    attribute->contrast = kDefaultContrast;
    attribute->reserved_3 = 0;
    attribute->saturation = kDefaultSaturation;
    attribute->sharpness = kDefaultSharpness;
    return true;
  });
}

bool CKes_Video::Reserved11(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_Video::Reserved12(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                            int32_t /*unused4*/, int32_t /*unused5*/, int32_t /*unused6*/,
                            int32_t /*unused7*/, int32_t /*unused8*/, int32_t /*unused9*/,
                            int32_t /*unused10*/, int32_t /*unused11*/, int32_t /*unused12*/,
                            int32_t /*unused13*/, int32_t /*unused14*/) {
  return false;
}

bool CKes_Video::RequestKeyFrame(int32_t /*unused1*/, int32_t /*unused2*/) {
  return OnOwner("CKes_Video::RequestKeyFrame",
                 [](CameraOperations& owner) { return owner.RequestKeyFrame(); });
}

bool CKes_Video::SetStreamValue(int32_t /*unused1*/, int32_t selector, int32_t value, int32_t /*unused4*/) {
  return OnOwner("CKes_Video::SetStreamValue", [&](CameraOperations& owner) {
    if (selector != 0) return true;
    if (owner.StreamValue().exchange(value) == value) return true;
    // The receiver reads the value through the pointer, so it gets a copy that only the object lock's
    // holder writes; without the lock it learns the value at its next start.
    UniqueLock lock(owner.ObjectLock(), std::defer_lock);
    if (TryLockFor(lock, kStreamValueLockWait)) {
      int32_t& passed = owner.PassedStreamValue();
      passed = owner.StreamValue().load();
      owner.ReceiverSetInfo(KsrSetInfoCode::kStreamValue, &passed);
    }
    return true;
  });
}

bool CKes_Video::GetStreamValue(int32_t /*unused1*/, int32_t selector, int32_t* value, int32_t /*unused4*/) {
  return OnOwner("CKes_Video::GetStreamValue", [&](CameraOperations& owner) {
    if (selector != 0) return true;
    if (value == nullptr) return false;
    *value = owner.StreamValue();
    return true;
  });
}

}  // namespace quorix
