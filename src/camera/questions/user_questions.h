// The device service's user accounts: the list of users, and the commands that create, change and delete
// one. Passwords go only into the requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// The ONVIF user levels, by their codes in the schema's order.
enum class UserLevel : int32_t { kAdministrator, kOperator, kUser, kAnonymous, kExtended };
inline constexpr int32_t kLastUserLevel = static_cast<int32_t>(UserLevel::kExtended);

struct UserModel {
  std::string name;
  int32_t level = 0;  // the code of the camera's level
};

struct UsersAnswer {
  onvif::SoapOutcome outcome;
  std::vector<UserModel> users;  // every user that arrived, in order
};
UsersAnswer AskUsers(camera::CameraLink& link, const AskOptions& options = {});

// CreateUsers and SetUser with one user; DeleteUsers of one name.
onvif::SoapOutcome CreateUsers(camera::CameraLink& link, const std::string& name, const std::string& password,
                               UserLevel level, const AskOptions& options = {});
onvif::SoapOutcome SetUser(camera::CameraLink& link, const std::string& name, const std::string& password,
                           UserLevel level, const AskOptions& options = {});
onvif::SoapOutcome DeleteUsers(camera::CameraLink& link, const std::string& name,
                               const AskOptions& options = {});

}  // namespace quorix::camera
