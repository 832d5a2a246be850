// The camera's user accounts as the host manages them: list, create, change and delete accounts, and the
// host's one-record update that changes a password or renames, creates or deletes an account. Made per
// connection; every operation sends its requests through the connection's authenticated call, and no
// password reaches the log.
#pragma once

#include <cstdint>

#include "camera/camera_link.h"
#include "quorix/device_records.h"

namespace quorix::control {

class UserAccounts {
 public:
  explicit UserAccounts(camera::CameraLink& link) : m_link(link) {}
  UserAccounts(const UserAccounts&) = delete;
  UserAccounts& operator=(const UserAccounts&) = delete;

  // Mode 1 changes the password of the current user, or renames it (CreateUsers of the new name, then
  // DeleteUsers of the old); mode 2 creates, mode 3 deletes the account named by `user_name`. Every
  // account made or changed is an Administrator. True when the change was made, or for any other mode
  // (nothing is sent then); false for a null record or a text not ended within its field.
  bool UpdateUserPwd(const QuorixUserUpdate* update);
  // Writes the camera's users, at most the record's 32, their names cut to the field, and their number.
  // False, with the record untouched, when the camera did not list them.
  bool GetUsers(QuorixUserList* users);
  // One user with this level code (0 Administrator to 4 Extended); a code outside them sends nothing.
  bool CreateUsers(const char* user_name, const char* password, int32_t level);
  bool SetUser(const char* user_name, const char* password, int32_t level);
  bool DeleteUsers(const char* user_name);

 private:
  camera::CameraLink& m_link;
};

}  // namespace quorix::control
