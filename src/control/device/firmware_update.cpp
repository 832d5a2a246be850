#include "control/device/firmware_update.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include "base/digest_authorization.h"
#include "base/http_client.h"
#include "base/log.h"
#include "base/url.h"
#include "camera/questions/maintenance_questions.h"
#include "control/device/device_fields.h"

namespace quorix::control {
namespace {

enum class FirmwareRoad {
  kMaker,       // the maker's own upgrade
  kDigestPage,  // the upload page, probed first and answered with Digest
  kOnvifPage,   // the upload page, its challenge answered by the client
};

struct FirmwareRoadRow {
  uint32_t brand_id;
  FirmwareRoad road;
  int fixed_wait_ms;  // 0: the camera's UploadDelay, clamped
};

// The brand id that the host passes back picks the road; the last row takes every other id.
constexpr FirmwareRoadRow kFirmwareRoads[] = {
    {.brand_id = 206, .road = FirmwareRoad::kMaker, .fixed_wait_ms = 0},          // KESTRAVON_6
    {.brand_id = 207, .road = FirmwareRoad::kDigestPage, .fixed_wait_ms = 5000},  // KESTRAVON_7
    {.brand_id = 0, .road = FirmwareRoad::kOnvifPage, .fixed_wait_ms = 0},
};

// How long the camera's UploadDelay makes the upload wait.
struct DelayClamp {
  int64_t negative_ms = 15000;
  int64_t shortest_ms = 60;
  int64_t too_short_ms = 20000;
  int64_t longest_ms = 30000;
};
constexpr DelayClamp kDelay{};

constexpr char kDigestAgent[] = "KesUtility";
constexpr char kOnvifAgent[] = "Kv Quori Auto Detect";
constexpr char kOctetStream[] = "Content-Type: application/octet-stream";
constexpr std::size_t kAnswerLimit = 32767;
// A camera that is writing its flash may be silent for a while before it answers.
constexpr int kUploadStallMs = 60000;
constexpr int kOk = 200;
constexpr int kUnauthorized = 401;

const FirmwareRoadRow& RoadOf(uint32_t brand_id) {
  for (const FirmwareRoadRow& row : kFirmwareRoads) {
    if (row.brand_id == brand_id) return row;
  }
  return kFirmwareRoads[std::size(kFirmwareRoads) - 1];
}

uint32_t WaitMs(const FirmwareRoadRow& road, int64_t upload_delay_ms) {
  if (road.fixed_wait_ms > 0) return static_cast<uint32_t>(road.fixed_wait_ms);
  if (upload_delay_ms < 0) return static_cast<uint32_t>(kDelay.negative_ms);
  if (upload_delay_ms < kDelay.shortest_ms) return static_cast<uint32_t>(kDelay.too_short_ms);
  return static_cast<uint32_t>(std::min(upload_delay_ms, kDelay.longest_ms));
}

std::optional<long long> FileLength(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff length = file.tellg();
  if (length < 0) return std::nullopt;
  return static_cast<long long>(length);
}

// The address as the log may show it: a user name or password that a camera wrote into it is left out.
std::string AddressForLog(std::string_view address) {
  const std::size_t scheme = address.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::size_t end = address.find_first_of("/?#", start);
  const std::size_t at = address.substr(0, end).rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(address);
  return std::string(address.substr(0, start)) + std::string(address.substr(at + 1));
}

std::string UrlOf(const UploadTarget& target) {
  return target.scheme + "://" + target.host + ":" + std::to_string(target.port) + target.path;
}

// A POST to the upload page that a disconnection cuts.
HttpRequest UploadRequest(const UploadTarget& target, const char* agent, onvif::AbortSwitch& abort) {
  HttpRequest request;
  request.url = UrlOf(target);
  request.method = "POST";
  request.user_agent = agent;
  request.cancelled = [&abort] { return abort.Aborted(); };
  return request;
}

// The file as the body: the whole upload may take as long as it needs while the camera keeps answering.
void SetUploadBody(HttpRequest& request, const std::string& file) {
  request.body_file = file;
  request.limits.total_timeout_ms = 0;
  request.limits.stall_timeout_ms = kUploadStallMs;
  request.limits.max_answer_bytes = kAnswerLimit;
}

bool Is2xx(int status) { return status >= 200 && status < 300; }

// The whole file went out and the camera took it, or closed the connection after it while it restarts.
bool Delivered(const HttpAnswer& answer) {
  return answer.body_complete && (Is2xx(answer.status) || answer.error == HttpError::kDropped);
}

}  // namespace

FirmwareUploader::FirmwareUploader(camera::CameraLink& link, DeviceMakerRoads* makers)
    : m_link(link), m_makers(makers) {}

bool FirmwareUploader::FirmwareUpdate(const QuorixFirmwareInfo* firmware) {
  if (firmware == nullptr) return false;
  const auto path = FieldText(firmware->path);
  if (!path || !Connected(m_link)) return false;
  const FirmwareRoadRow& road = RoadOf(firmware->brand_id);
  const camera::LinkSettings& login = m_link.Settings();
  if (road.road == FirmwareRoad::kMaker) {
    Log("<FW> Bf IP(%s) Firmware Update \n", login.host.c_str());
    const bool result = m_makers != nullptr && m_makers->UpgradeFirmware(*path);
    Log("<FW> AF IP(%s) Firmware Update  Result(%d)\n", login.host.c_str(), result ? 1 : 0);
    return result;
  }

  const camera::FirmwareUpgradeAnswer upgrade = camera::StartFirmwareUpgrade(m_link);
  if (!upgrade.outcome.Ok()) {
    Log("%s\n", upgrade.outcome.fault.c_str());
    return false;
  }
  const std::string& upload_uri = upgrade.upload_uri;
  const int64_t upload_delay_ms = upgrade.upload_delay_ms;
  const auto parts = SplitUrl(upload_uri);
  const bool usable = parts && (parts->scheme == "http" || parts->scheme == "https");
  Log("<FM> get update URL(%s) bRet(%d)\n", AddressForLog(upload_uri).c_str(), usable ? 1 : 0);
  if (!usable) return false;
  const UploadTarget target{.scheme = parts->scheme,
                            .host = parts->host,
                            .port = static_cast<uint16_t>(parts->PortOrDefault()),
                            .path = parts->path.empty() ? "/" : parts->path};

  // A disconnection ends the camera's delay at once, and nothing is uploaded.
  if (!m_link.Abort().Pause(WaitMs(road, upload_delay_ms))) return false;
  if (road.road == FirmwareRoad::kDigestPage) {
    Log("<FM> Bf M update IP(%s) port(%d) file(%s)\n", target.host.c_str(), target.port, path->c_str());
    const bool result = UploadFirmwareHttp(target, login.user, login.password, *path);
    Log("<FM> Af M update IP(%s) port(%d) Ret(%d)\n", target.host.c_str(), target.port, result ? 1 : 0);
    return result;
  }
  return UploadFirmwareOnvif(target, *path, login.user, login.password);
}

bool FirmwareUploader::UploadFirmwareHttp(const UploadTarget& target, const std::string& user,
                                          const std::string& password, const std::string& file) {
  const auto length = FileLength(file);
  if (!length) return false;
  HttpRequest request = UploadRequest(target, kDigestAgent, m_link.Abort());
  const HttpAnswer probe = SendHttp(request);
  if (probe.status != kOk && probe.status != kUnauthorized) return false;

  request.headers.emplace_back(kOctetStream);
  if (probe.status == kUnauthorized) {
    // A probe answered 200 needs no authorization; a challenge is answered on the upload itself.
    request.headers.push_back(MakeDigestAuthorization({.challenge = probe.Header("WWW-Authenticate"),
                                                       .uri = target.path,
                                                       .method = request.method,
                                                       .user = user,
                                                       .password = password,
                                                       .nonce_count = ++m_digestCount,
                                                       .format = NonceCountFormat::kDecimal}));
  }
  SetUploadBody(request, file);
  Log("<FW> Bf get file Length(%lld) \n", *length);
  const HttpAnswer upload = SendHttp(request);
  if (upload.body_complete) Log("<FW> Finish Send File \n");
  Log("<FW> Bf EndRequest(HSR_SYNC)\n");
  Log("<FW> Af EndRequest(HSR_SYNC)\n");
  if (upload.error != HttpError::kNone && upload.error != HttpError::kDropped) {
    Log("<FW> Timeout Catch Error(%d)\n", static_cast<int>(upload.error));
    return false;
  }
  const bool delivered = Delivered(upload);
  Log(delivered ? "<FW>  FW Upadte  OK \n" : "<FW> FW Upadte  Fail \n");
  return delivered;
}

bool FirmwareUploader::UploadFirmwareOnvif(const UploadTarget& target, const std::string& file,
                                           const std::string& user, const std::string& password) {
  const auto length = FileLength(file);
  if (!length) return false;
  HttpRequest request = UploadRequest(target, kOnvifAgent, m_link.Abort());
  request.headers = {kOctetStream};
  SetUploadBody(request, file);
  request.auth = HttpAuth::kChallenge;
  request.user = user;
  request.password = password;
  Log("[ONVIF_FIRM] Bf get file Length(%lld)", *length);
  const HttpAnswer answer = SendHttp(request);
  Log("[ONVIF_FIRM] Af write file Length(%lld)", static_cast<long long>(answer.body_bytes_sent));
  Log("[ONVIF_FIRM] Bf ReadResponse \n");
  Log("[ONVIF_FIRM] Af ReadResponse(%d) \n", static_cast<int>(answer.body.size()));
  if (Delivered(answer)) {
    Log("[ONVIF_FIRM] upload OK \n");
    return true;
  }
  Log("[ONVIF_FIRM] upload fw failed (error = %u) \nstatus %d\n", static_cast<unsigned>(answer.error),
      answer.status);
  return false;
}

}  // namespace quorix::control
