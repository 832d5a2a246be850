#include "ui/dialogs/snapshot.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

#include "base/http_client.h"
#include "base/log.h"
#include "base/uri_for_log.h"
#include "base/url.h"
#include "platform/dialog_window.h"

namespace quorix::ui::dialogs {
namespace {

constexpr const char* kAgent = "KesNS";
constexpr std::size_t kAddressLineBytes = 512;
// The service numbers that the log line has always shown for the two schemes.
constexpr int kServiceHttp = 3;
constexpr int kServiceHttps = 4107;
constexpr int kPhaseTimeoutMs = 5000;
// Connect, send and receive phases of 5 s each, and one retry of the connection.
constexpr int kTotalTimeoutMs = 4 * kPhaseTimeoutMs;
constexpr int kStatusOk = 200;

// The address without a login before the host: the client takes the login apart and refuses one inside.
std::string WithoutUserInfo(std::string_view address) {
  const auto start = address.find("//");
  if (start == std::string_view::npos) return std::string(address);
  const auto host = start + 2;
  const auto end = address.find_first_of("/?#", host);
  const auto at = address.substr(host, end == std::string_view::npos ? end : end - host).rfind('@');
  if (at == std::string_view::npos) return std::string(address);
  return std::string(address.substr(0, host)) + std::string(address.substr(host + at + 1));
}

bool IsJpeg(std::string_view body) { return body.size() >= 3 && body.substr(0, 3) == "\xFF\xD8\xFF"; }

std::string PrivateName() {
  std::random_device random;
  std::uniform_int_distribution<unsigned long long> pick;
  char name[48];
  std::snprintf(name, sizeof name, "preview-%016llx.part", pick(random));
  return name;
}

void LogAddress(const std::string& address) {
  const std::string shown = UriForLog(address);
  std::array<char, kAddressLineBytes> line{};
  std::snprintf(line.data(), line.size(), "[ONVIF] SendQLMHttpRequest %s\n", shown.c_str());
  Log("%s", line.data());
}

// Writes the picture under a fresh name in the folder; the path, or empty when it could not be written.
std::string WritePrivate(const std::string& folder, std::string_view body) {
  const std::filesystem::path path = std::filesystem::path(folder) / PrivateName();
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return {};
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return {};
  file.write(body.data(), static_cast<std::streamsize>(body.size()));
  file.close();
  if (!file) {
    std::filesystem::remove(path, error);
    return {};
  }
  return path.string();
}

}  // namespace

bool SendQLMHttpRequest(const SnapshotFetch& fetch, platform::DialogWindow& window, int control) {
  LogAddress(fetch.address);
  const std::string address = WithoutUserInfo(fetch.address);
  const auto parts = SplitUrl(address);
  const auto shown_parts = SplitUrl(UriForLog(address));
  const std::string shown_object = shown_parts ? shown_parts->path : std::string();
  if (!parts) {
    Log(">>KesNS<< error(%d) object(%s) code(%d)\n", 0, shown_object.c_str(),
        static_cast<int>(HttpError::kBadRequest));
    return false;
  }
  const bool https = parts->scheme == "https" || parts->scheme == "HTTPS";
  Log("[ONVIF] SendQLMHttpRequest dwServiceType=%d, czServer=%s, czObject=%s, nPort=%d\n",
      https ? kServiceHttps : kServiceHttp, parts->host.c_str(), shown_object.c_str(),
      parts->PortOrDefault());

  HttpRequest request;
  request.url = address;
  request.user_agent = kAgent;
  request.auth = HttpAuth::kChallenge;
  request.user = fetch.user;
  request.password = fetch.password;
  request.limits = {.connect_timeout_ms = kPhaseTimeoutMs,
                    .stall_timeout_ms = kPhaseTimeoutMs,
                    .total_timeout_ms = kTotalTimeoutMs,
                    .max_answer_bytes = fetch.max_bytes};
  const HttpAnswer answer = SendHttp(request);
  if (!answer.Answered()) {
    Log(">>KesNS<< error(%d) object(%s) code(%d)\n", 0, shown_object.c_str(), static_cast<int>(answer.error));
    return false;
  }
  if (answer.status != kStatusOk) {
    Log("[ONVIF] SendQLMHttpRequest HTTP_STATUS_FAIL\n");
    return false;
  }
  Log("[ONVIF] SendQLMHttpRequest HTTP_STATUS_OK\n");
  if (answer.body_cut) {
    Log("[ONVIF] SendQLMHttpRequest picture over %lu bytes\n", static_cast<unsigned long>(fetch.max_bytes));
    return false;
  }
  if (answer.error != HttpError::kNone || !IsJpeg(answer.body)) return false;

  const std::string private_path = WritePrivate(fetch.folder, answer.body);
  if (private_path.empty()) return false;
  const bool shown = window.ShowPicture(control, private_path);
  std::error_code error;
  std::filesystem::rename(private_path, std::filesystem::path(fetch.folder) / kSnapshotFileName, error);
  if (error) std::filesystem::remove(private_path, error);
  return shown;
}

}  // namespace quorix::ui::dialogs
