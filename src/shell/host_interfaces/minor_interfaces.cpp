#include "shell/host_interfaces/minor_interfaces.h"

#include <algorithm>
#include <iterator>

namespace quorix {

bool CKes_Motion::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }
bool CKes_Motion::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}
bool CKes_Motion::IsReady2(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}
bool CKes_Motion::IsReady3(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}

bool CKes_Network::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }
bool CKes_Network::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}
bool CKes_Network::Reserved3(QuorixNetworkParam /*unused1*/) { return false; }
bool CKes_Network::Reserved4(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_Account::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }
bool CKes_Account::Reserved2(QuorixAccountParam /*unused1*/) { return false; }

// Clears the record for the host, keeping its one preserved word; the answer is false all the same.
bool CKes_Account::ClearAccountInfo(QuorixAccountInfo* account, int32_t /*unused2*/) {
  if (Owner() == nullptr || account == nullptr) return false;
  std::fill(std::begin(account->reserved_000), std::end(account->reserved_000), uint8_t{0});
  std::fill(std::begin(account->reserved_f04), std::end(account->reserved_f04), uint8_t{0});
  return false;
}

bool CKes_Account::Reserved4(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_RS485::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }
bool CKes_RS485::Reserved2(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }
bool CKes_RS485::Reserved3(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/, int32_t /*unused4*/,
                           int32_t /*unused5*/) {
  return false;
}
bool CKes_RS485::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/, int32_t /*unused4*/) {
  return Owner() != nullptr;
}
bool CKes_RS485::IsReady2(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}

}  // namespace quorix
