#include "shell/host_interfaces/connection_interface.h"

#include <algorithm>
#include <iterator>

#include "quorix/interface_records.h"
#include "shell/extend/connection_extend.h"

namespace quorix {
namespace {

// The interface version that the host checks.
constexpr int32_t kInterfaceVersion = 62;
// The host reads the first seven capability flags as set and the last as clear.
constexpr int kCapabilitiesSet = 7;

}  // namespace

bool CKes_Connection::Extend(int32_t id, void* data, int32_t /*data_size*/) {
  return OnOwner("CKes_Connection::Extend",
                 [&](CameraOperations& owner) { return extend::ConnectionExtend(owner, id, data); });
}

bool CKes_Connection::Reserved2(int32_t /*unused1*/) { return false; }

bool CKes_Connection::GetCameraInfo(QuorixCameraInfo* info, int32_t /*unused2*/) {
  return OnOwner("CKes_Connection::GetCameraInfo",
                 [&](CameraOperations& owner) { return info != nullptr && owner.GetCameraInfo(info); });
}

bool CKes_Connection::IsConnected(int32_t /*unused1*/) { return Owner() != nullptr; }

bool CKes_Connection::GetCameraAccess(QuorixCameraAccess* access, int32_t /*unused2*/) {
  return OnOwner("CKes_Connection::GetCameraAccess",
                 [&](CameraOperations& owner) { return access != nullptr && owner.GetCameraAccess(access); });
}

bool CKes_Connection::IsConnected2(int32_t unused1) { return IsConnected(unused1); }

bool CKes_Connection::Reserved7(int32_t /*unused1*/) { return true; }

bool CKes_Connection::GetCapability(QuorixCapability* capability, int32_t /*unused2*/) {
  if (Owner() == nullptr || capability == nullptr) return false;
  auto* const flags = std::begin(capability->flags);
  std::fill(flags, flags + kCapabilitiesSet, uint8_t{1});
  std::fill(flags + kCapabilitiesSet, std::end(capability->flags), uint8_t{0});
  return true;
}

bool CKes_Connection::GetVersion(int32_t* version, int32_t /*unused2*/, int32_t /*unused3*/) {
  if (Owner() == nullptr || version == nullptr) return false;
  *version = kInterfaceVersion;
  return true;
}

}  // namespace quorix
