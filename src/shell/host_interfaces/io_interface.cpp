#include "shell/host_interfaces/io_interface.h"

#include <algorithm>

#include "quorix/interface_records.h"

namespace quorix {

bool CKes_IOCtrl::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }

bool CKes_IOCtrl::GetIOCount(int32_t /*unused1*/, uint32_t* relays, uint32_t* idle_open_relays,
                             int32_t /*unused4*/, int32_t /*unused5*/) {
  return OnOwner("CKes_IOCtrl::GetIOCount", [&](CameraOperations& owner) {
    if (relays == nullptr || idle_open_relays == nullptr) return false;
    *relays = 0;
    *idle_open_relays = 0;
    return owner.GetRelayOutputCount(relays, idle_open_relays);
  });
}

bool CKes_IOCtrl::Reserved3(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                            int32_t /*unused4*/, int32_t /*unused5*/) {
  return false;
}

bool CKes_IOCtrl::Reserved4(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                            int32_t /*unused4*/) {
  return true;
}

bool CKes_IOCtrl::Reserved5(int32_t /*unused1*/, int32_t /*unused2*/) { return true; }

bool CKes_IOCtrl::SetOutputPinValue(uint32_t pin, int32_t value, int32_t /*unused3*/, int32_t /*unused4*/) {
  return OnOwner("CKes_IOCtrl::SetOutputPinValue", [&](CameraOperations& owner) {
    Log("[ONVIF.dll]SetOutputPinValue\n");
    return owner.SetRelayState(pin, value);
  });
}

// A null record goes on as it is: it resets the camera object's kept counts and answers false.
bool CKes_IOCtrl::GetIODetail(IoDetailInfo* detail, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_IOCtrl::GetIODetail",
                 [&](CameraOperations& owner) { return owner.getiodetail(detail, nullptr); });
}

bool CKes_IOCtrl::SetIODetail(IoDetailInfo* detail, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_IOCtrl::SetIODetail",
                 [&](CameraOperations& owner) { return detail != nullptr && owner.SetIODetail(detail); });
}

bool CKes_IOCtrl::Reserved9(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) {
  return Reserved4(unused1, unused2, unused3, unused4);
}

bool CKes_IOCtrl::RefreshIO(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_IOCtrl::RefreshIO", [](CameraOperations& owner) {
    uint32_t relays = 0;
    uint32_t idle_open_relays = 0;
    return owner.GetRelayOutputCount(&relays, &idle_open_relays);
  });
}

bool CKes_IOCtrl::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                          int32_t /*unused4*/) {
  return Owner() != nullptr;
}

bool CKes_IOCtrl::SetOutput(uint8_t value, uint32_t pin, int32_t /*unused3*/) {
  return OnOwner("CKes_IOCtrl::SetOutput",
                 [&](CameraOperations& owner) { return owner.SetRelayState(pin, value); });
}

bool CKes_IOCtrl::GetOutputStatus(QuorixOutputStatus* status, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_IOCtrl::GetOutputStatus",
                 [&](CameraOperations& owner) { return status != nullptr && owner.GetOutputStatus(status); });
}

bool CKes_IOCtrl::IsReady2(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) {
  return IsReady(unused1, unused2, unused3, unused4);
}

}  // namespace quorix
