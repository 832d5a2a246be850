#include "shell/set_info/device_requests.h"

#include <cstring>

#include "httpda.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::set_info {
namespace {

constexpr int kHttpUnauthorized = 401;

// One request on a fresh proxy: the token, then the operation.
template <class Proxy, class Send>
onvif::SoapOutcome SendOnce(Proxy& proxy, const std::string& endpoint, int timeout_seconds,
                            const AddToken& add_token, Send&& send) {
  onvif::PrepareSoapContext(proxy.soap);
  if (add_token) add_token(proxy.soap);
  return onvif::Exchange(proxy.soap, endpoint, timeout_seconds, nullptr, std::forward<Send>(send));
}

// Keeps the text of a 401's WWW-Authenticate line, and passes every header line on to the reader that was
// there before (the Digest plug-in's).
constexpr const char kChallengePluginId[] = "QRX-CHALLENGE-1.0";
struct ChallengeCapture {
  int (*next)(soap*, const char*, const char*) = nullptr;
  std::string text;
};

int CaptureHeader(soap* context, const char* key, const char* value) {
  auto* capture = static_cast<ChallengeCapture*>(soap_lookup_plugin(context, kChallengePluginId));
  if (capture == nullptr) return SOAP_PLUGIN_ERROR;
  if (key != nullptr && value != nullptr && soap_tag_cmp(key, "WWW-Authenticate") == 0) capture->text = value;
  return capture->next != nullptr ? capture->next(context, key, value) : SOAP_OK;
}

void ForgetCapture(soap*, soap_plugin*) {}

int RegisterCapture(soap* context, soap_plugin* plugin, void* argument) {
  auto* capture = static_cast<ChallengeCapture*>(argument);
  plugin->id = kChallengePluginId;
  plugin->data = capture;
  plugin->fcopy = nullptr;
  plugin->fdelete = ForgetCapture;
  capture->next = context->fparsehdr;
  context->fparsehdr = CaptureHeader;
  return SOAP_OK;
}

}  // namespace

DeviceInformationAnswer AskDeviceInformation(const std::string& device_service, int timeout_seconds,
                                             const AddToken& add_token) {
  DeviceBindingProxy proxy(device_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  _tds__GetDeviceInformation request;
  _tds__GetDeviceInformationResponse response;
  DeviceInformationAnswer answer;
  answer.outcome = SendOnce(proxy, device_service, timeout_seconds, add_token, [&] {
    return proxy.GetDeviceInformation(device_service.c_str(), nullptr, &request, response);
  });
  if (answer.outcome.Ok()) {
    answer.manufacturer = response.Manufacturer;
    answer.model = response.Model;
    answer.firmware_version = response.FirmwareVersion;
  }
  return answer;
}

onvif::SoapOutcome SendSystemReboot(const std::string& device_service, int timeout_seconds,
                                    const AddToken& add_token) {
  DeviceBindingProxy proxy(device_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  _tds__SystemReboot request;
  _tds__SystemRebootResponse response;
  return SendOnce(proxy, device_service, timeout_seconds, add_token,
                  [&] { return proxy.SystemReboot(device_service.c_str(), nullptr, &request, response); });
}

onvif::SoapOutcome SendHardFactoryDefault(const std::string& device_service, int timeout_seconds,
                                          const AddToken& add_token) {
  DeviceBindingProxy proxy(device_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  _tds__SetSystemFactoryDefault request;
  request.FactoryDefault = tt__FactoryDefaultType::Hard;
  _tds__SetSystemFactoryDefaultResponse response;
  return SendOnce(proxy, device_service, timeout_seconds, add_token, [&] {
    return proxy.SetSystemFactoryDefault(device_service.c_str(), nullptr, &request, response);
  });
}

onvif::SoapOutcome SendEmptyGetProfile(const std::string& media_service, int timeout_seconds,
                                       const AddToken& add_token) {
  MediaBindingProxy proxy(media_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  _trt__GetProfile request;
  _trt__GetProfileResponse response;
  return SendOnce(proxy, media_service, timeout_seconds, add_token,
                  [&] { return proxy.GetProfile(media_service.c_str(), nullptr, &request, response); });
}

onvif::SoapOutcome SendIrCutFilter(const std::string& imaging_service, bool automatic, int timeout_seconds,
                                   const AddToken& add_token) {
  ImagingBindingProxy proxy(imaging_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  tt__IrCutFilterMode mode = automatic ? tt__IrCutFilterMode::AUTO : tt__IrCutFilterMode::OFF;
  tt__ImagingSettings20 settings;
  settings.IrCutFilter = &mode;
  _timg__SetImagingSettings request;
  request.VideoSourceToken = "video_source";
  request.ImagingSettings = &settings;
  _timg__SetImagingSettingsResponse response;
  return SendOnce(proxy, imaging_service, timeout_seconds, add_token, [&] {
    return proxy.SetImagingSettings(imaging_service.c_str(), nullptr, &request, response);
  });
}

DigestTestAnswer RunDigestTest(const std::string& device_service, const DigestLogin& login,
                               int timeout_seconds,
                               const std::function<std::string(const std::string& challenge)>& challenge) {
  ChallengeCapture capture;
  DeviceBindingProxy proxy(device_service.c_str());
  const onvif::AnswerScope scope(proxy.soap);
  onvif::PrepareSoapContext(proxy.soap);
  soap_register_plugin(proxy.soap, http_da);
  soap_register_plugin_arg(proxy.soap, RegisterCapture, &capture);
  _tds__GetDeviceInformation request;
  _tds__GetDeviceInformationResponse response;
  const auto send = [&] {
    return proxy.GetDeviceInformation(device_service.c_str(), nullptr, &request, response);
  };
  DigestTestAnswer answer;
  answer.first = onvif::Exchange(proxy.soap, device_service, timeout_seconds, nullptr, send);
  if (answer.first.code != kHttpUnauthorized) return answer;
  answer.challenged = true;
  const std::string realm = challenge(capture.text);
  http_da_info info{};
  http_da_save(proxy.soap, &info, realm.c_str(), login.user.c_str(), login.password.c_str());
  answer.second = onvif::Exchange(proxy.soap, device_service, timeout_seconds, nullptr, send);
  http_da_release(proxy.soap, &info);
  return answer;
}

}  // namespace quorix::set_info
