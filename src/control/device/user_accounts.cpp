#include "control/device/user_accounts.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "control/device/device_service.h"

namespace quorix::control {
namespace {

enum UpdateMode : int32_t { kUpdate = 1, kCreate = 2, kDelete = 3 };
constexpr int32_t kLastLevel = static_cast<int32_t>(tt__UserLevel::Extended);

std::optional<tt__UserLevel> LevelOf(int32_t code) {
  if (code < 0 || code > kLastLevel) return std::nullopt;
  return static_cast<tt__UserLevel>(code);
}

// One user of a CreateUsers or SetUser request; the request points at it while it is sent.
struct OneUser {
  OneUser(std::string_view name, std::string_view password, tt__UserLevel level) : m_password(password) {
    m_user.Username = std::string(name);
    m_user.Password = &m_password;
    m_user.UserLevel = level;
  }
  tt__User* get() { return &m_user; }

 private:
  std::string m_password;
  tt__User m_user;
};

// CreateUsers or SetUser with one user.
template <class Request, class Response>
onvif::SoapOutcome SendUser(DeviceService& device,
                            int (DeviceBindingProxy::*operation)(const char*, const char*, Request*,
                                                                 Response&),
                            std::string_view name, std::string_view password, tt__UserLevel level) {
  OneUser user(name, password, level);
  Request request;
  request.User.push_back(user.get());
  Response response;
  return device.Call(operation, request, response);
}

onvif::SoapOutcome SendCreate(DeviceService& device, std::string_view name, std::string_view password,
                              tt__UserLevel level) {
  return SendUser<_tds__CreateUsers, _tds__CreateUsersResponse>(device, &DeviceBindingProxy::CreateUsers,
                                                                name, password, level);
}

onvif::SoapOutcome SendSet(DeviceService& device, std::string_view name, std::string_view password,
                           tt__UserLevel level) {
  return SendUser<_tds__SetUser, _tds__SetUserResponse>(device, &DeviceBindingProxy::SetUser, name, password,
                                                        level);
}

onvif::SoapOutcome SendDelete(DeviceService& device, std::string_view name) {
  _tds__DeleteUsers request;
  request.Username.emplace_back(name);
  _tds__DeleteUsersResponse response;
  return device.Call(&DeviceBindingProxy::DeleteUsers, request, response);
}

bool Delete(DeviceService& device, const std::string& name) {
  const auto outcome = SendDelete(device, name);
  if (!outcome.Ok()) Log("[ONVIF QRX] Delete user fail %s\n", outcome.detail.c_str());
  return outcome.Ok();
}

bool Create(DeviceService& device, const std::string& name, const std::string& password, bool log_success) {
  const auto outcome = SendCreate(device, name, password, tt__UserLevel::Administrator);
  if (!outcome.Ok()) {
    Log("[ONVIF QRX] Create user fail %s\n", outcome.detail.c_str());
  } else if (log_success) {
    Log("<ONVIF> Af Update UserPwd OK \n");
  }
  return outcome.Ok();
}

using SendOne = onvif::SoapOutcome (*)(DeviceService&, std::string_view, std::string_view, tt__UserLevel);

// One user sent after the host's texts and level are checked; nothing when they are refused or there is no
// connection.
std::optional<onvif::SoapOutcome> SendChecked(camera::CameraLink& link, SendOne send, const char* user_name,
                                              const char* password, int32_t level) {
  const auto user_level = LevelOf(level);
  if (user_name == nullptr || password == nullptr || !user_level) return std::nullopt;
  DeviceService device(link);
  if (!device.Connected()) return std::nullopt;
  return send(device, user_name, password, *user_level);
}

}  // namespace

bool UserAccounts::UpdateUserPwd(const QuorixUserUpdate* update) {
  if (update == nullptr) return false;
  const auto name = FieldText(update->user_name);
  const auto current = FieldText(update->current_user_name);
  const auto password = FieldText(update->password);
  if (!name) return false;
  Log("<ONVIF> Bf Update UserPwd user(%s) mode(%d) \n", name->c_str(), update->mode);
  if (update->mode != kUpdate && update->mode != kCreate && update->mode != kDelete) return true;
  if ((update->mode != kDelete && !password) || (update->mode == kUpdate && !current)) return false;
  DeviceService device(m_link);
  if (!device.Connected()) return false;

  switch (update->mode) {
    case kUpdate:
      if (*name == *current) {
        const auto outcome = SendSet(device, *name, *password, tt__UserLevel::Administrator);
        if (!outcome.Ok()) {
          Log("[ONVIF QRX] Update user fail %s\n", outcome.detail.c_str());
          return false;
        }
        Log("<ONVIF> Af Update UserPwd OK \n");
        return true;
      }
      // A rename: the new account first, so that a refusal leaves the old one in place.
      return Create(device, *name, *password, false) && Delete(device, *current);
    case kCreate: return Create(device, *name, *password, true);
    default: return Delete(device, *name);
  }
}

bool UserAccounts::GetUsers(QuorixUserList* users) {
  if (users == nullptr) return false;
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  _tds__GetUsers request;
  _tds__GetUsersResponse response;
  const auto outcome = device.Call(&DeviceBindingProxy::GetUsers, request, response);
  if (!outcome.Ok()) {
    Log("[ONVIF QRX] Get User err=%s\n", outcome.fault.c_str());
    return false;
  }
  Log("[ONVIF QRX] Get User OK\n");
  int32_t count = 0;
  for (const tt__User* user : response.User) {
    if (count == QuorixUserList::kMaxUsers) break;
    if (user == nullptr) continue;
    QuorixUserEntry& entry = users->users[count++];
    CopyToField(entry.user_name, user->Username);
    entry.level = static_cast<int32_t>(user->UserLevel);
  }
  users->count = count;
  return true;
}

bool UserAccounts::CreateUsers(const char* user_name, const char* password, int32_t level) {
  const auto outcome = SendChecked(m_link, SendCreate, user_name, password, level);
  if (!outcome) return false;
  if (outcome->Ok()) {
    Log("[ONVIF QRX] CreateUsers OK\n");
  } else {
    Log("[ONVIF QRX] CreateUsers err=%s\n", outcome->fault.c_str());
  }
  return outcome->Ok();
}

bool UserAccounts::SetUser(const char* user_name, const char* password, int32_t level) {
  const auto outcome = SendChecked(m_link, SendSet, user_name, password, level);
  if (!outcome) return false;
  if (outcome->Ok()) {
    Log("[ONVIF QRX] SetUser OK\n");
  } else {
    Log("[ONVIF QRX] SetUser err=%s\n", outcome->fault.c_str());
  }
  return outcome->Ok();
}

bool UserAccounts::DeleteUsers(const char* user_name) {
  if (user_name == nullptr) return false;
  DeviceService device(m_link);
  return device.Connected() && SendDelete(device, user_name).Ok();
}

}  // namespace quorix::control
