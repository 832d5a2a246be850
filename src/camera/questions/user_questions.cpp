#include "camera/questions/user_questions.h"

#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

// CreateUsers or SetUser with one user; the request points at the user while it is sent.
template <class Request, class Response>
onvif::SoapOutcome SendOneUser(camera::CameraLink& link,
                               int (DeviceBindingProxy::*operation)(const char*, const char*, Request*,
                                                                    Response&),
                               const std::string& name, std::string password, UserLevel level,
                               const AskOptions& options) {
  tt__User user;
  user.Username = name;
  user.Password = &password;
  user.UserLevel = static_cast<tt__UserLevel>(level);
  Request request;
  request.User.push_back(&user);
  return SendCommand(link, link.Addresses().device, options, operation, request);
}

}  // namespace

UsersAnswer AskUsers(camera::CameraLink& link, const AskOptions& options) {
  UsersAnswer answer;
  answer.outcome = AskList(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetUsers, &_tds__GetUsersResponse::User,
      [](soap*, const tt__User& user) {
        return UserModel{.name = user.Username, .level = static_cast<int32_t>(user.UserLevel)};
      },
      answer.users);
  return answer;
}

onvif::SoapOutcome CreateUsers(camera::CameraLink& link, const std::string& name, const std::string& password,
                               UserLevel level, const AskOptions& options) {
  return SendOneUser(link, &DeviceBindingProxy::CreateUsers, name, password, level, options);
}

onvif::SoapOutcome SetUser(camera::CameraLink& link, const std::string& name, const std::string& password,
                           UserLevel level, const AskOptions& options) {
  return SendOneUser(link, &DeviceBindingProxy::SetUser, name, password, level, options);
}

onvif::SoapOutcome DeleteUsers(camera::CameraLink& link, const std::string& name, const AskOptions& options) {
  _tds__DeleteUsers request;
  request.Username.push_back(name);
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::DeleteUsers, request);
}

}  // namespace quorix::camera
