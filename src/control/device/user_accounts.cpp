#include "control/device/user_accounts.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "camera/questions/user_questions.h"
#include "control/device/device_fields.h"

namespace quorix::control {
namespace {

using camera::UserLevel;

enum UpdateMode : int32_t { kUpdate = 1, kCreate = 2, kDelete = 3 };

std::optional<UserLevel> LevelOf(int32_t code) {
  if (code < 0 || code > camera::kLastUserLevel) return std::nullopt;
  return static_cast<UserLevel>(code);
}

bool Delete(camera::CameraLink& link, const std::string& name) {
  const auto outcome = camera::DeleteUsers(link, name);
  if (!outcome.Ok()) Log("[ONVIF QRX] Delete user fail %s\n", outcome.detail.c_str());
  return outcome.Ok();
}

bool Create(camera::CameraLink& link, const std::string& name, const std::string& password,
            bool log_success) {
  const auto outcome = camera::CreateUsers(link, name, password, UserLevel::kAdministrator);
  if (!outcome.Ok()) {
    Log("[ONVIF QRX] Create user fail %s\n", outcome.detail.c_str());
  } else if (log_success) {
    Log("<ONVIF> Af Update UserPwd OK \n");
  }
  return outcome.Ok();
}

using SendOne = onvif::SoapOutcome (*)(camera::CameraLink&, const std::string&, const std::string&, UserLevel,
                                       const camera::AskOptions&);

// One user sent after the host's texts and level are checked, logged as `name` OK or err; false when they
// are refused, there is no connection or the camera refused.
bool SendChecked(camera::CameraLink& link, SendOne send, const char* name, const char* user_name,
                 const char* password, int32_t level) {
  const auto user_level = LevelOf(level);
  if (user_name == nullptr || password == nullptr || !user_level || !Connected(link)) return false;
  const auto outcome = send(link, user_name, password, *user_level, {});
  if (outcome.Ok()) {
    Log("[ONVIF QRX] %s OK\n", name);
  } else {
    Log("[ONVIF QRX] %s err=%s\n", name, outcome.fault.c_str());
  }
  return outcome.Ok();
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
  if (!Connected(m_link)) return false;

  switch (update->mode) {
    case kUpdate:
      if (*name == *current) {
        const auto outcome = camera::SetUser(m_link, *name, *password, UserLevel::kAdministrator);
        if (!outcome.Ok()) {
          Log("[ONVIF QRX] Update user fail %s\n", outcome.detail.c_str());
          return false;
        }
        Log("<ONVIF> Af Update UserPwd OK \n");
        return true;
      }
      // A rename: the new account first, so that a refusal leaves the old one in place.
      return Create(m_link, *name, *password, false) && Delete(m_link, *current);
    case kCreate: return Create(m_link, *name, *password, true);
    default: return Delete(m_link, *name);
  }
}

bool UserAccounts::GetUsers(QuorixUserList* users) {
  if (users == nullptr || !Connected(m_link)) return false;
  const camera::UsersAnswer answer = camera::AskUsers(m_link);
  if (!answer.outcome.Ok()) {
    Log("[ONVIF QRX] Get User err=%s\n", answer.outcome.fault.c_str());
    return false;
  }
  Log("[ONVIF QRX] Get User OK\n");
  int32_t count = 0;
  for (const camera::UserModel& user : answer.users) {
    if (count == QuorixUserList::kMaxUsers) break;
    QuorixUserEntry& entry = users->users[count++];
    CopyToField(entry.user_name, user.name);
    entry.level = user.level;
  }
  users->count = count;
  return true;
}

bool UserAccounts::CreateUsers(const char* user_name, const char* password, int32_t level) {
  return SendChecked(m_link, camera::CreateUsers, "CreateUsers", user_name, password, level);
}

bool UserAccounts::SetUser(const char* user_name, const char* password, int32_t level) {
  return SendChecked(m_link, camera::SetUser, "SetUser", user_name, password, level);
}

bool UserAccounts::DeleteUsers(const char* user_name) {
  return user_name != nullptr && Connected(m_link) && camera::DeleteUsers(m_link, user_name).Ok();
}

}  // namespace quorix::control
