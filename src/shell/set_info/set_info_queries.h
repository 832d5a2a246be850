// The module's numbered queries and settings for a camera that the host names only by an address record:
// no camera object is connected for it. Every call that needs the camera first tests that it takes TCP
// connections, asks for its device information and learns its media, Media2 and imaging addresses; then
// the command asks or changes the camera through short-lived proxies, or answers from the caches that the
// profile dialog and the image queries fill. One object serves one call, so that calls for different
// cameras run side by side; what outlives a call is in the shared QueryCaches.
//
//   SetInfoQueries queries(services, caches);
//   const int count = queries.ONVIFSetInfo(ONVIF_GET_PROFILE_NAME, slots, slot_size, names, &camera);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/questions/media_questions.h"
#include "quorix/image_setting.h"
#include "quorix/set_info_records.h"
#include "shell/set_info/query_caches.h"

struct WebCfgDlgParam;

namespace quorix::camera {
class CameraLink;
}

namespace quorix::set_info {

// The camera that the queries address, as the last record named it.
struct QueryTarget {
  std::string user;
  std::string password;
  std::string address;         // the host text, for log lines
  std::string device_service;  // where the token's clock is asked
};

// Section DigestTest of ONVIF.ini: the camera that the Digest login test asks, and its login. Empty until an
// installation sets them; without an address the test sends nothing.
struct DigestTestSettings {
  std::string address;  // a device service address
  std::string user;
  std::string password;
};

// What the queries take from the module.
struct SetInfoServices {
  // The module's token of the target's credentials, on the camera's clock while the module says so.
  std::function<void(soap* context, const QueryTarget& target)> add_token;
  // The module's token of its default credential, which asks the clock at `device_service`.
  std::function<int(soap* context, const std::string& device_service)> add_default_token;
  // The LAPI line's stream enabling of the module.
  std::function<bool(const char* host, const char* user, const char* password, uint32_t value, int32_t port)>
      enable_lapi_streams;
  // The Windows folder, where KesQuorixList.ini lists the LAPI models.
  std::string system_folder;
  DigestTestSettings digest_test;
};

class SetInfoQueries {
 public:
  SetInfoQueries(SetInfoServices services, QueryCaches& caches);
  ~SetInfoQueries();
  SetInfoQueries(const SetInfoQueries&) = delete;
  SetInfoQueries& operator=(const SetInfoQueries&) = delete;

  void SetDigestTest(DigestTestSettings settings) { m_services.digest_test = std::move(settings); }

  // The command switch: every command's result as the host reads it. Never throws.
  int ONVIFSetInfo(int cmd, int value1, int value2, void* pData1, void* pData2);

  // True when a TCP connection to host and port completes within max(timeoutSeconds, 5) seconds; a refused
  // connection is none.
  bool DetectDevice(const std::string& host, int port, int timeoutSeconds);
  // The model is listed under LAPI_MODEL in KesQuorixList.ini, compared without regard to case.
  bool IsLapiModel(const std::string& model) const;
  // Sets the IR-cut filter of the camera at `ip` to OFF (mode 0) or AUTO; true whatever the camera said.
  bool SetIcrMode(int mode, const char* ip);

 private:
  // The queries of the switch, on the addresses that the common part of the current call found.
  int32_t GetVideoSourceConfigurations();
  int32_t GetVideoSourceConfigurations2();
  int32_t CountSourceConfigurations(camera::MediaService service);
  int GetProfile2ForSources(std::string& first_profile, int32_t& count, std::string& first_source);
  int GetProfile(char* names, int32_t slots, int32_t slotSize, int32_t* count, const void* specific_profile);
  int GetProfile2(char* names, int32_t slots, int32_t slotSize, int32_t* count);
  int GetProfiles(OnvifProfileInfo* entries, int32_t n, int32_t* count, std::vector<std::string>& tokens);
  int GetProfiles2(OnvifProfileInfo* entries, int32_t n, int32_t* count, std::vector<std::string>& tokens);
  std::string GetVideoSourceToken();
  std::string GetVideoSourceToken2();
  // True when the image-settings cache took the camera's settings of that source.
  bool GetImageSetting(const std::string& token);
  int GetProfileAndImage(OnvifProfileInfo* entries, int32_t n, int32_t* count, bool media2);

  struct CommonResult;
  struct EncoderOptionsRun {
    bool filled = false;
    onvif::SoapOutcome outcome;              // of the Media GetProfiles, when Media2 did not answer
    std::vector<std::string> source_tokens;  // of each entry's profile
  };

  CommonResult RunCommonPart(int cmd, const WebCfgDlgParam* camera);
  int RunCommand(int cmd, int value1, int value2, void* pData1, void* pData2, const CommonResult& common);
  int ProfileNames(int value1, int value2, void* pData1, const CommonResult& common);
  int LapiProfileNames(int value1, int value2, void* pData1);
  // The encoder options of every profile; filled when the Media2 or the Media service listed its profiles.
  EncoderOptionsRun FillAllEncoderOptions(OnvifEncoderOptionsList* record);
  int AllEncoderOptions(OnvifEncoderOptionsList* record, int nRet);
  int DigestLoginTest(int nRet);

  // The options of one question: its time-out, and the module's token of the target.
  camera::AskOptions Ask(int timeout_seconds);
  void AddToken(soap* context);
  QueryTarget Target() const;

  SetInfoServices m_services;
  QueryCaches& m_caches;
  // What this call learnt of its camera.
  struct QueryState {
    std::string host;  // an IPv6 address in brackets
    int32_t port = 0;
    std::string user;
    std::string password;
    std::string device_service;
    std::string media_service;
    std::string media2_service;
    std::string imaging_service;
    QueryCaches::CameraKey camera;  // what the caches know this camera by
    OnvifImageSetting image{};      // the shared image settings of this camera, as this call read them
  };
  QueryState m_query;
  std::unique_ptr<camera::CameraLink> m_link;  // of the current call
};

}  // namespace quorix::set_info
