#include "shell/set_info/set_info_queries.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/url.h"
#include "camera/camera_link.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/maintenance_questions.h"
#include "makers/lapi/lapi_channel.h"
#include "platform/ini_file.h"
#include "platform/module_path.h"
#include "platform/socket.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "shell/set_info/set_info_text.h"

namespace quorix::set_info {

using namespace quorix::onvif_set_info;
using camera::AskCapabilities;
using camera::AskServices;

namespace {

constexpr int kCallTimeoutSeconds = 30;
constexpr int kDeviceCommandTimeoutSeconds = 15;
constexpr int kReachabilitySeconds = 15;
constexpr int kShortestReachabilitySeconds = 5;
constexpr int kMillisecondsPerSecond = 1000;
constexpr std::size_t kHostLimit = 255;
constexpr std::size_t kModelNameWidth = 64;  // the host's buffer of the model name command
constexpr std::size_t kHostFieldWidth = sizeof(WebCfgDlgParam::host);
constexpr int kNoRecord = -1;
constexpr int kSoapConnectError = SOAP_TCP_ERROR;  // 28: the camera cannot be reached
constexpr int kGetServicesCaught = 1;              // the video source count's answer to that exception
// The IR-cut command names a camera by its address alone: its imaging service on the HTTP port, its one
// video source by the name such cameras give it.
constexpr int kIrCutPort = 80;
constexpr char kIrCutSource[] = "video_source";

// What a command needs before it runs, and how it reports a failure there. A command without a row runs
// the common part, needs no output and answers 0 when the common part fails.
struct CommandTraits {
  int cmd;
  bool skips_common_part = false;  // needs no camera record
  bool needs_output = false;       // writes into pData1 and cannot run without it
  bool failure_code = false;  // 0 means success: a failure before the command gives the code of what failed
  bool sized = false;         // value2 gives the width of each of pData1's name slots
};

constexpr CommandTraits kCommandTraits[] = {
    {.cmd = ONVIF_GET_PROFILE_NAME, .needs_output = true, .sized = true},
    {.cmd = ONVIF_GET_PROFILE_AND_IMAGE, .needs_output = true},
    {.cmd = ONVIF_GET_SPECIFIC_PROFILE_NAME, .needs_output = true, .sized = true},
    {.cmd = ONVIF_GET_DEVICE_INFO, .needs_output = true, .failure_code = true},
    {.cmd = ONVIF_GET_ALL_ENCODER_OPTIONS, .needs_output = true, .failure_code = true},
    {.cmd = ONVIF_SET_FACTORY_DEFAULT, .failure_code = true},
    {.cmd = ONVIF_SYSTEM_REBOOT, .failure_code = true},
    {.cmd = ONVIF_ANSWER_ONE_E, .skips_common_part = true},
    {.cmd = ONVIF_ANSWER_ONE_F, .skips_common_part = true},
    {.cmd = ONVIF_SET_ICR_MODE, .skips_common_part = true},
    {.cmd = ONVIF_ANSWER_ONE_11, .skips_common_part = true},
    {.cmd = ONVIF_ENABLE_UNIVIEW_STREAMS, .skips_common_part = true},
};

CommandTraits TraitsOf(int cmd) {
  for (const CommandTraits& traits : kCommandTraits)
    if (traits.cmd == cmd) return traits;
  return {.cmd = cmd};
}

bool AnswersFailureCode(int cmd) { return TraitsOf(cmd).failure_code; }
bool SkipsCommonPart(int cmd) { return TraitsOf(cmd).skips_common_part; }
bool NeedsOutput(int cmd) { return TraitsOf(cmd).needs_output; }

// A negative slot width would put names before the host's buffer: the command sends nothing. A negative
// count is the host's own convention (command 7 reads it as five entries; the name commands as no slot).
bool WidthOutOfRange(int cmd, int value2) { return TraitsOf(cmd).sized && value2 < 0; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A host field's text when the host terminated it within the field.
std::optional<std::string> TerminatedField(const char* field, std::size_t width) {
  if (std::memchr(field, '\0', width) == nullptr) return std::nullopt;
  return std::string(field);
}

std::string DeviceServiceAddress(const std::string& host, int port) {
  return "http://" + host + ":" + std::to_string(port) + "/onvif/device_service";
}

// A link made for one query: the camera has no connection of its own. Its tokens are the module's, handed
// to each question; the link's own login serves no request.
std::unique_ptr<camera::CameraLink> QueryLink(const std::string& host, int port) {
  return std::make_unique<camera::CameraLink>(
      camera::LinkSettings{.host = host,
                           .port = port,
                           .user = {},
                           .password = {},
                           .soap_timeout_seconds = kCallTimeoutSeconds},
      [] { return false; });
}

}  // namespace

// What the common part leaves for the command: whether it ran through, the result when it did not, the
// device information's result code, and what it learnt of the camera.
struct SetInfoQueries::CommonResult {
  bool ran = true;
  int result = 0;
  int nRet = 0;
  bool media2 = false;
  std::string model;
};

SetInfoQueries::SetInfoQueries(SetInfoServices services, QueryCaches& caches)
    : m_services(std::move(services)), m_caches(caches) {}

SetInfoQueries::~SetInfoQueries() = default;

int SetInfoQueries::ONVIFSetInfo(int cmd, int value1, int value2, void* pData1, void* pData2) {
  Log("[ONVIF IP] ONVIFSetInfo cmdID=%d\n", cmd);
  try {
    if (cmd == ONVIF_GET_MODEL_NAME) {
      Log("[ONVIF] ONVIFSetInfo ONVIF_GET_MODEL_NAME start\n");
      if (pData1 != nullptr) CopyToField(static_cast<char*>(pData1), kModelNameWidth, m_caches.MakerModel());
      return 0;
    }
    if (cmd == ONVIF_GET_IMAGE_SETTING) {
      Log("[ONVIF] ONVIFSetInfo ONVIF_GET_IMAGE_SETTING start\n");
      if (pData1 != nullptr) {
        const OnvifImageSetting image = m_caches.Image();
        std::memcpy(pData1, &image, sizeof image);
      }
      return 0;
    }
    if (SkipsCommonPart(cmd)) return RunCommand(cmd, value1, value2, pData1, pData2, CommonResult{});
    if (NeedsOutput(cmd) && pData1 == nullptr) return AnswersFailureCode(cmd) ? kNoRecord : 0;
    if (WidthOutOfRange(cmd, value2)) return 0;
    const CommonResult common = RunCommonPart(cmd, static_cast<const WebCfgDlgParam*>(pData2));
    const int result = common.ran ? RunCommand(cmd, value1, value2, pData1, pData2, common) : common.result;
    m_link.reset();
    return result;
  } catch (...) {
    m_link.reset();
    Log("[ONVIF IP] ONVIFSetInfo catch error\n");
    return AnswersFailureCode(cmd) ? kNoRecord : 0;
  }
}

SetInfoQueries::CommonResult SetInfoQueries::RunCommonPart(int cmd, const WebCfgDlgParam* camera) {
  const auto fail = [cmd](int code) {
    return CommonResult{.ran = false, .result = AnswersFailureCode(cmd) ? code : 0};
  };
  if (camera == nullptr) {
    Log("[ONVIF IP]ONVIFSetInfo pData2 is null\n");
    return fail(kNoRecord);
  }
  const auto host = TerminatedField(camera->host, sizeof camera->host);
  const auto user = TerminatedField(camera->user_name, sizeof camera->user_name);
  const auto password = TerminatedField(camera->password, sizeof camera->password);
  // A host text that would change what the service addresses name is no camera.
  if (!host || !user || !password || !IsPlainHost(*host)) return fail(kNoRecord);

  m_query.host = *host;
  m_query.port = camera->port;
  m_query.user = *user;
  m_query.password = *password;
  m_query.media_service.clear();
  m_query.media2_service.clear();
  m_query.imaging_service.clear();
  m_query.camera = QueryCaches::KeyOf(*camera);

  Log("[ONVIF IP] ONVIFSetInfo detect device\n");
  if (IsIpv6Host(m_query.host)) {
    m_query.host = ("[" + m_query.host + "]").substr(0, kHostLimit);
  } else if (!DetectDevice(m_query.host, m_query.port, kReachabilitySeconds)) {
    return fail(kSoapConnectError);
  }
  Log("[ONVIF IP] ONVIFSetInfo detect device end\n");
  m_query.device_service = DeviceServiceAddress(m_query.host, m_query.port);

  m_link = QueryLink(m_query.host, m_query.port);
  m_link->Addresses().device = m_query.device_service;

  CommonResult common;
  const auto information = camera::AskDeviceInformation(*m_link, Ask(kCallTimeoutSeconds));
  common.nRet = information.outcome.code;
  if (information.outcome.Ok()) common.model = information.model;

  try {
    const auto services = AskServices(*m_link, Ask(kCallTimeoutSeconds));
    if (services.outcome.OkOr200()) {
      Log("[ONVIF IP] ONVIFSetInfo GetServices success\n");
      for (const auto& service : services.services) {
        if (service.name_space.find("ver20/media") != std::string::npos) {
          m_query.media2_service = FixServiceUrlHost(service.address, m_query.host, m_query.port);
          common.media2 = true;
        } else if (service.name_space.find("ver10/media") != std::string::npos) {
          Log("<ONVIF>BF GetServic Media1  IP:%s \n", service.address.c_str());
          m_query.media_service = FixServiceUrlHost(service.address, m_query.host, m_query.port);
          Log("<ONVIF>AF GetServic Media1  IP:%s \n", m_query.media_service.c_str());
        }
      }
    } else {
      Log("<ONVIF IP> GtService Err=%s\n", services.outcome.fault.c_str());
    }
  } catch (...) {
    Log("[ONVIF IP] ONVIFSetInfo GetServices catch error\n");
    return CommonResult{.ran = false,
                        .result = cmd == ONVIF_GET_VIDEO_SOURCE_NUM ? kGetServicesCaught
                                  : AnswersFailureCode(cmd)         ? kNoRecord
                                                                    : 0};
  }

  const auto capabilities = AskCapabilities(*m_link, Ask(kCallTimeoutSeconds));
  if (!capabilities.outcome.Ok()) {
    m_query.media_service.clear();
    m_query.imaging_service.clear();
    return fail(capabilities.outcome.code);
  }
  if (!capabilities.capabilities) {
    m_query.media_service.clear();
    m_query.media2_service.clear();
    m_query.imaging_service.clear();
    return fail(kNoRecord);
  }
  if (const auto& media = capabilities.capabilities->media_address) {
    m_query.media_service = FixServiceUrlHost(*media, m_query.host, m_query.port);
    if (m_query.media2_service.empty()) m_query.media2_service = m_query.media_service;
  }
  if (const auto& imaging = capabilities.capabilities->imaging_address) {
    m_query.imaging_service = FixServiceUrlHost(*imaging, m_query.host, m_query.port);
  }
  auto& addresses = m_link->Addresses();
  addresses.media = m_query.media_service;
  addresses.media2 = m_query.media2_service;
  addresses.imaging = m_query.imaging_service;
  return common;
}

int SetInfoQueries::RunCommand(int cmd, int value1, int value2, void* pData1, void* pData2,
                               const CommonResult& common) {
  const int nRet = common.nRet;
  switch (cmd) {
    case ONVIF_GET_IMAGE_SETTING_NODLG: {
      std::string token;
      try {
        token = common.media2 ? GetVideoSourceToken2() : GetVideoSourceToken();
      } catch (...) {
        Log("[ONVIF]ONVIFSetInfo ONVIF_GET_IMAGE_SETTING_NODLG GetVideoSourceConfigurations catch error\n");
      }
      if (token.empty()) return nRet;
      try {
        if (!GetImageSetting(token) || pData1 == nullptr) return nRet;
      } catch (...) {
        Log("[ONVIF]ONVIFSetInfo ONVIF_GET_IMAGE_SETTING_NODLG GetImageSetting catch error\n");
        return nRet;
      }
      std::memcpy(pData1, &m_query.image, sizeof m_query.image);
      return 1;
    }
    case ONVIF_GET_PROFILE_NAME:
      Log("ONVIF_GET_PROFILE_NAME\n");
      return ProfileNames(value1, value2, pData1, common);
    case ONVIF_GET_VIDEO_SOURCE_NUM: {
      Log("[ONVIF] ONVIFSetInfo ONVIF_GET_VIDEO_SOURCE_NUM\n");
      const int32_t count = common.media2 ? GetVideoSourceConfigurations2() : GetVideoSourceConfigurations();
      Log("[ONVIF] ONVIFSetInfo video source=%d\n", count);
      return count;
    }
    case ONVIF_GET_PROFILE_AND_IMAGE: {
      Log("ONVIF_GET_PROFILE_AND_IMAGE\n");
      if (value1 == 0) return 0;
      int32_t count = 0;
      const int result =
          GetProfileAndImage(static_cast<OnvifProfileInfo*>(pData1), value1, &count, common.media2);
      return result == -1 || result == -2 ? result : count;
    }
    case ONVIF_GET_SPECIFIC_PROFILE_NAME: {
      Log("ONVIF_GET_SPECIFIC_PROFILE_NAME\n");
      if (value1 == 0 || value2 == 0) return 0;
      int32_t count = 0;
      if (common.media2)
        return GetProfile2(static_cast<char*>(pData1), value1, value2, &count) == 1 ? count : 0;
      GetProfile(static_cast<char*>(pData1), value1, value2, &count,
                 static_cast<const WebCfgDlgParam*>(pData2)->specific_profile);
      return 0;
    }
    case ONVIF_GET_DEVICE_INFO: {
      const auto information = camera::AskDeviceInformation(*m_link, Ask(kCallTimeoutSeconds));
      if (information.outcome.Ok()) {
        auto* record = static_cast<OnvifDeviceInfo*>(pData1);
        CopyToField(record->model, information.model);
        CopyToField(record->manufacturer, information.manufacturer);
        CopyToField(record->firmware_version, information.firmware_version);
      }
      return nRet != 0 ? nRet : information.outcome.code;
    }
    case ONVIF_GET_ALL_ENCODER_OPTIONS:
      return AllEncoderOptions(static_cast<OnvifEncoderOptionsList*>(pData1), nRet);
    case ONVIF_TEST_DIGEST_LOGIN: return DigestLoginTest(nRet);
    case ONVIF_ANSWER_ONE_E:
    case ONVIF_ANSWER_ONE_F:
    case ONVIF_ANSWER_ONE_11: return 1;
    case ONVIF_SET_ICR_MODE: {
      // The address is a host text of the record's size; one that the host did not end there sends nothing.
      const auto ip = pData1 != nullptr ? TerminatedField(static_cast<const char*>(pData1), kHostFieldWidth)
                                        : std::nullopt;
      if (ip) SetIcrMode(value1, ip->c_str());
      Log("[ONVIF TEST] ONVIF_SET_ICR_MODE %d, ip=%s\n", value1, ip ? ip->c_str() : "");
      return 0;
    }
    case ONVIF_SET_FACTORY_DEFAULT:
    case ONVIF_SYSTEM_REBOOT: {
      const camera::AskOptions options = Ask(kDeviceCommandTimeoutSeconds);
      const auto outcome = cmd == ONVIF_SYSTEM_REBOOT ? camera::SystemReboot(*m_link, options)
                                                      : camera::SetSystemFactoryDefault(
                                                            *m_link, camera::FactoryDefault::kHard, options);
      return nRet != 0 ? nRet : outcome.code;
    }
    case ONVIF_ENABLE_UNIVIEW_STREAMS: {
      const auto* record = static_cast<const EnableStreamsParam*>(pData1);
      if (record == nullptr || record->camera == nullptr || !m_services.enable_lapi_streams) return 0;
      const WebCfgDlgParam& camera = *record->camera;
      const auto host = TerminatedField(camera.host, sizeof camera.host);
      const auto user = TerminatedField(camera.user_name, sizeof camera.user_name);
      const auto password = TerminatedField(camera.password, sizeof camera.password);
      if (host && user && password) {
        m_services.enable_lapi_streams(host->c_str(), user->c_str(), password->c_str(),
                                       static_cast<uint32_t>(record->value), camera.port);
      }
      return 0;
    }
    default: return nRet;
  }
}

int SetInfoQueries::ProfileNames(int value1, int value2, void* pData1, const CommonResult& common) {
  if (value1 == 0 || value2 == 0) return 0;
  if (IsLapiModel(common.model)) return LapiProfileNames(value1, value2, pData1);
  int32_t count = 0;
  auto* names = static_cast<char*>(pData1);
  const int result = common.media2 ? GetProfile2(names, value1, value2, &count)
                                   : GetProfile(names, value1, value2, &count, nullptr);
  return result == 1 ? count : result;
}

int SetInfoQueries::LapiProfileNames(int value1, int value2, void* pData1) {
  // The temporary camera of this query: its own Digest count, from the start.
  makers::DigestCounter digest_count{0, NonceCountFormat::kDecimal};
  makers::LapiChannel lapi(
      makers::LapiFacts{
          .host = m_query.host, .port = m_query.port, .user = m_query.user, .password = m_query.password},
      digest_count);
  int32_t count = 0;
  return lapi.GetUniViewProfileName(static_cast<char*>(pData1), value1, value2, &count) ? count : -1;
}

bool SetInfoQueries::DetectDevice(const std::string& host, int port, int timeoutSeconds) {
  const int seconds = std::max(timeoutSeconds, kShortestReachabilitySeconds);
  int error = 0;
  platform::ConnectStep failed = platform::ConnectStep::kNone;
  platform::SocketHandle socket = platform::ConnectTcp(
      host, port, seconds * kMillisecondsPerSecond, platform::AddressFamily::kAny, nullptr, &error, &failed);
  if (socket == platform::kInvalidSocket) {
    switch (failed) {
      case platform::ConnectStep::kResolve: Log("<ONVIF > winsocket Connect Error  115\n"); break;
      case platform::ConnectStep::kReceiveTimeout: Log("<ONVIF > winsocket Connect Error  113 \n"); break;
      case platform::ConnectStep::kSendTimeout: Log("<ONVIF > winsocket Connect Error  112 \n"); break;
      case platform::ConnectStep::kConnect: Log("<Quori>Connect Fail ErrorID(%d)", error); break;
      case platform::ConnectStep::kSocket:  // no socket to be had: nothing to tell of the camera
      case platform::ConnectStep::kNone: break;
    }
    return false;
  }
  platform::ShutdownAndClose(socket);
  return true;
}

bool SetInfoQueries::IsLapiModel(const std::string& model) const {
  constexpr std::size_t kEntryLimit = 63;
  const std::string file = m_services.system_folder + platform::PathSeparator() + "KesQuorixList.ini";
  const int count = platform::IniReadInt(file, "LAPI_MODEL", "Num", 0);
  for (int i = 0; i < count; ++i) {
    std::string entry = platform::IniReadString(file, "LAPI_MODEL", "MD" + std::to_string(i), "NONE");
    if (entry.size() > kEntryLimit) entry.resize(kEntryLimit);
    if (!entry.empty() && EqualNoCase(entry, model)) return true;
  }
  return false;
}

bool SetInfoQueries::SetIcrMode(int mode, const char* ip) {
  // The address is the job here, but a text that would change what the address names sends nothing.
  if (ip == nullptr || !IsPlainHost(ip)) return true;
  const std::string imaging =
      "http://" + std::string(ip) + ":" + std::to_string(kIrCutPort) + "/onvif/imaging";
  const std::string device = "http://" + std::string(ip) + "/onvif/device_service";
  const auto link = QueryLink(ip, kIrCutPort);
  link->Addresses().imaging = imaging;
  // The module's default credential signs it, on the clock of the camera's device service.
  const camera::AskOptions options{.endpoint = {},
                                   .timeout_seconds = kCallTimeoutSeconds,
                                   .camera_time = nullptr,
                                   .soap11 = false,
                                   .add_token = [&](soap* context) {
                                     if (m_services.add_default_token)
                                       m_services.add_default_token(context, device);
                                   }};
  const auto outcome =
      camera::SetImagingSettings(*link, kIrCutSource, {.ir_cut_filter_auto = mode != 0}, options);
  if (!outcome.Ok()) Log("set icr mode fail %s\n", outcome.fault.c_str());
  return true;
}

int SetInfoQueries::DigestLoginTest(int nRet) {
  const DigestTestSettings& test = m_services.digest_test;
  if (test.address.empty()) return nRet;
  const auto link = QueryLink({}, 0);
  link->Addresses().device = test.address;
  const auto answer = camera::AskDeviceInformationWithDigest(
      *link, camera::DigestLogin{.user = test.user, .password = test.password},
      [](const std::string& challenge) {
        std::fputs(challenge.c_str(), stdout);
        std::fputs("\n", stdout);
        std::string realm = StringBetween("realm=\"", "\"", challenge);
        const std::string nonce = StringBetween("nonce=\"", "\"", challenge);
        const std::string qop = StringBetween("qop=\"", "\"", challenge);
        const auto tokens = TokenizeString(qop, ",");
        const bool auth = std::find(tokens.begin(), tokens.end(), "auth") != tokens.end();
        const std::string line =
            "realm:" + realm + " nonce:" + nonce + " qop:" + qop + " auth: " + (auth ? "Yes" : "No") + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return realm;
      },
      {.timeout_seconds = kCallTimeoutSeconds});
  if (answer.challenged) {
    Log(answer.second.Ok() ? "[ONVIF TEST] Get User success!\n" : "[ONVIF TEST] Get User fail!\n");
  }
  return nRet;
}

camera::AskOptions SetInfoQueries::Ask(int timeout_seconds) {
  return {.endpoint = {},
          .timeout_seconds = timeout_seconds,
          .camera_time = nullptr,
          .soap11 = false,
          .add_token = [this](soap* context) { AddToken(context); }};
}

void SetInfoQueries::AddToken(soap* context) {
  if (m_services.add_token) m_services.add_token(context, Target());
}

QueryTarget SetInfoQueries::Target() const {
  return {.user = m_query.user,
          .password = m_query.password,
          .address = m_query.host,
          .device_service = m_query.device_service};
}

}  // namespace quorix::set_info
