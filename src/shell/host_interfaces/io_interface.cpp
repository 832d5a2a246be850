#include "shell/host_interfaces/io_interface.h"

#include <algorithm>

#include "quorix/interface_records.h"

namespace quorix {
namespace {}  // namespace

bool CKes_IOCtrl::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }

bool CKes_IOCtrl::GetIOCount(int32_t /*unused1*/, uint32_t* relays, uint32_t* idle_open_relays,
                             int32_t /*unused4*/, int32_t /*unused5*/) {
  return GuardSlot("CKes_IOCtrl::GetIOCount", [&] {
    const HeldOwner owner = Owner();
    if (owner == nullptr || relays == nullptr || idle_open_relays == nullptr) return false;
    *relays = 0;
    *idle_open_relays = 0;
    return owner->GetRelayOutputCount(relays, idle_open_relays);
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
  return GuardSlot("CKes_IOCtrl::SetOutputPinValue", [&] {
    const HeldOwner owner = Owner();
    if (owner == nullptr) return false;
    Log("[ONVIF.dll]SetOutputPinValue\n");
    return owner->SetRelayState(pin, value);
  });
}

// A null record goes on as it is: it resets the camera object's kept counts and answers false.
bool CKes_IOCtrl::GetIODetail(IoDetailInfo* detail, int32_t /*unused2*/, int32_t /*unused3*/) {
  return GuardSlot("CKes_IOCtrl::GetIODetail", [&] {
    const HeldOwner owner = Owner();
    return owner != nullptr && owner->getiodetail(detail, nullptr);
  });
}

bool CKes_IOCtrl::SetIODetail(IoDetailInfo* detail, int32_t /*unused2*/, int32_t /*unused3*/) {
  return GuardSlot("CKes_IOCtrl::SetIODetail", [&] {
    const HeldOwner owner = Owner();
    return owner != nullptr && detail != nullptr && owner->SetIODetail(detail);
  });
}

bool CKes_IOCtrl::Reserved9(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) {
  return Reserved4(unused1, unused2, unused3, unused4);
}

bool CKes_IOCtrl::RefreshIO(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return GuardSlot("CKes_IOCtrl::RefreshIO", [&] {
    const HeldOwner owner = Owner();
    uint32_t relays = 0;
    uint32_t idle_open_relays = 0;
    return owner != nullptr && owner->GetRelayOutputCount(&relays, &idle_open_relays);
  });
}

bool CKes_IOCtrl::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                          int32_t /*unused4*/) {
  return Owner() != nullptr;
}

bool CKes_IOCtrl::SetOutput(uint8_t value, uint32_t pin, int32_t /*unused3*/) {
  return GuardSlot("CKes_IOCtrl::SetOutput", [&] {
    const HeldOwner owner = Owner();
    return owner != nullptr && owner->SetRelayState(pin, value);
  });
}

bool CKes_IOCtrl::GetOutputStatus(QuorixOutputStatus* status, int32_t /*unused2*/, int32_t /*unused3*/) {
  return GuardSlot("CKes_IOCtrl::GetOutputStatus", [&] {
    const HeldOwner owner = Owner();
    if (owner == nullptr || status == nullptr) return false;
    return owner->GetOutputStatus(status);
  });
}

bool CKes_IOCtrl::IsReady2(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) {
  return IsReady(unused1, unused2, unused3, unused4);
}

}  // namespace quorix
