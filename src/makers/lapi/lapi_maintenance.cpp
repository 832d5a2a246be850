// The host's maintenance commands over the LAPI: the configuration's export and import, the diagnosis
// package, and a request of the host's own passed through. Downloads stream into a file beside the target,
// which takes the target's place only once the whole answer has arrived.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/log.h"
#include "makers/client/cgi_text.h"
#include "makers/lapi/lapi_answer.h"
#include "makers/lapi/lapi_channel.h"
#include "makers/lapi/lapi_transport.h"
#include "onvif/abort_switch.h"
#include "quorix/extend_records.h"
#include "quorix/lapi_records.h"

namespace quorix::makers {
namespace {

constexpr int kStatusOk = 200;
constexpr int kUnauthorized = 401;
constexpr std::size_t kMaxDownloadBytes = std::size_t{1} << 30;
constexpr int kPackStatusPolls = 11;
constexpr uint32_t kPackStatusWaitMs = 1000;
constexpr int32_t kPackReady = 2;
constexpr std::string_view kFilePathKey = "FilePath";
constexpr std::size_t kCopyPieceBytes = 1024 * 1024;

constexpr std::string_view kImportBoundary = "-----------------------------7d86d16250370";
constexpr std::string_view kImportFileName = "config.tgz";
constexpr char kConfigurationPath[] = "/LAPI/V1.0/System/Configuration";

// The wait before each packing-status poll, which the connection's disconnection ends at once: false then.
bool PauseBetweenPolls(onvif::AbortSwitch* abort) {
  if (abort != nullptr) return abort->Pause(kPackStatusWaitMs);
  onvif::AbortSwitch never;
  return never.Pause(kPackStatusWaitMs);
}

// The host's path, when it ends within its field.
std::optional<std::string> PathOf(const LapiFileParam* record) {
  if (record == nullptr) return std::nullopt;
  const void* end = std::memchr(record->path, '\0', sizeof record->path);
  if (end == nullptr || end == record->path) return std::nullopt;
  return std::string(record->path);
}

// A host text that ends within its field of `size` bytes.
std::optional<std::string_view> FieldText(const char* field, std::size_t size) {
  const void* end = std::memchr(field, '\0', size);
  if (end == nullptr) return std::nullopt;
  return std::string_view(field, static_cast<std::size_t>(static_cast<const char*>(end) - field));
}

// The camera's own file path as a query value: kept where it is already a query's text, percent-encoded
// where it would end the value or the address.
std::string QueryValue(std::string_view text) { return PercentEncoded(text, "-._~/%:=+,;!$'()*@"); }

// Puts the finished download in the target's place; an existing target is replaced.
bool ReplaceFile(const std::string& finished, const std::string& target) {
  if (std::rename(finished.c_str(), target.c_str()) == 0) return true;
  // Where renaming onto an existing file is refused, the old file goes first.
  std::remove(target.c_str());
  return std::rename(finished.c_str(), target.c_str()) == 0;
}

// A file of the library's own, removed when it goes out of scope.
class ScratchFile {
 public:
  explicit ScratchFile(std::string path) : m_path(std::move(path)) {}
  ~ScratchFile() {
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

std::string ScratchPathIn(const std::filesystem::path& folder) {
  std::random_device random;
  char name[48];
  std::snprintf(name, sizeof name, "lapi_import_%08x%08x.tmp", random(), random());
  return (folder / name).string();
}

// The import's body: the part head, the file, the closing line. Its length, or nothing when the file
// cannot be read or the body written.
std::optional<std::uint64_t> WriteImportBody(std::ifstream& source, const std::string& path) {
  std::ofstream body(path, std::ios::binary | std::ios::trunc);
  if (!body) return std::nullopt;
  body << "--" << kImportBoundary << "\r\n"
       << "Content-Disposition:form-data;name=\"FileName\"; filename=\"" << kImportFileName << "\"\r\n"
       << "Content-Type:application/x-gzip-compressed\r\n\r\n";
  std::vector<char> piece(kCopyPieceBytes);
  while (source) {
    source.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    body.write(piece.data(), source.gcount());
  }
  if (source.bad()) return std::nullopt;
  body << "\r\n--" << kImportBoundary << "--\r\n";
  const std::streamoff length = body.tellp();
  body.close();
  if (body.fail() || length < 0) return std::nullopt;
  return static_cast<std::uint64_t>(length);
}

std::string OriginOf(const LapiFacts& facts) {
  return "http://" + facts.host + ":" + std::to_string(facts.port);
}

// One of the host's file operations on the camera, given the record's path. Nothing is sent unless the record
// holds a path and the camera's address can stand in a URL; a failure of the file system fails the operation.
template <typename Operation>
bool WithPath(const LapiFileParam* record, const LapiFacts& facts, Operation operation) {
  const std::optional<std::string> path = PathOf(record);
  if (!path || !lapi::AddressText(facts.host)) return false;
  try {
    return operation(*path);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool LapiChannel::Download(const std::string& url, const std::string& target) {
  const ScratchFile part(target + ".part");
  const MakerAnswer reply = Send(lapi::kDataStyle, {.url = url,
                                                    .verb = "GET",
                                                    .user = m_facts.user,
                                                    .password = m_facts.password,
                                                    .answer_file = part.Path(),
                                                    .max_answer_bytes = kMaxDownloadBytes});
  return reply.ok && ReplaceFile(part.Path(), target);
}

bool LapiChannel::ExportUniviewConfiguration(const LapiFileParam* record) {
  return WithPath(record, m_facts, [&](const std::string& target) {
    return Download(OriginOf(m_facts) + kConfigurationPath, target);
  });
}

bool LapiChannel::GetUniviewDiagnosisFile(const LapiFileParam* record) {
  return WithPath(record, m_facts, [&](const std::string& target) {
    const std::string lapi = OriginOf(m_facts) + "/LAPI/V1.0/System/";
    std::string answer;
    if (!LapiJsonRequest(lapi + "Diagnosis/FileURL", "GET", m_facts.user, m_facts.password, {}, &answer)) {
      return false;
    }
    const std::string file_url = ParseUniviewFileUrl(answer);
    const std::size_t at = file_url.find(kFilePathKey);
    // The path follows the key and its '='.
    if (at == std::string::npos || at + kFilePathKey.size() + 1 >= file_url.size()) return false;
    const std::string file_path = QueryValue(std::string_view(file_url).substr(at + kFilePathKey.size() + 1));
    for (int poll = 0; poll < kPackStatusPolls; ++poll) {
      if (!PauseBetweenPolls(m_facts.abort)) return false;
      if (LapiJsonRequest(std::string(lapi).append("Diagnosis/PackStatus?FilePath=").append(file_path), "GET",
                          m_facts.user, m_facts.password, {}, &answer) &&
          ParseUniviewPackStatus(answer) == kPackReady) {
        return Download(std::string(lapi).append("FileDownload/FileStream?FilePath=").append(file_path),
                        target);
      }
    }
    return false;
  });
}

bool LapiChannel::ImportUniviewConfiguration(const LapiFileParam* record) {
  return WithPath(record, m_facts, [&](const std::string& path) {
    std::ifstream source(path, std::ios::binary);
    if (!source) {
      Log("Unable to open the file.");
      return false;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return false;
    const ScratchFile body(ScratchPathIn(folder));
    const std::optional<std::uint64_t> length = WriteImportBody(source, body.Path());
    return length.has_value() && Upload(body.Path(), *length);
  });
}

bool LapiChannel::Upload(const std::string& body_file, std::uint64_t length) {
  const std::string url = OriginOf(m_facts) + kConfigurationPath;
  const std::string object = kConfigurationPath;
  // The probe's challenge authorizes the upload; a camera that lets the probe in asks for none.
  HttpRequest probe;
  probe.url = url;
  probe.method = "POST";
  probe.headers = {"Content-Length: 0"};
  probe.announce_empty_body = false;
  probe.limits = lapi::LapiLimits();
  const HttpAnswer challenge = SendHttp(probe);
  if (challenge.status == 0) return false;
  HttpRequest upload;
  upload.url = url;
  upload.method = "POST";
  upload.headers = {"Accept-Language: zh-CN",
                    "Content-Type:   multipart/form-data;boundary=" + std::string(kImportBoundary),
                    "Host:" + m_facts.host + ":" + std::to_string(m_facts.port),
                    "Content-Length: " + std::to_string(length)};
  if (challenge.status == kUnauthorized) {
    upload.headers.push_back(
        MakeDigestAuthorization(challenge.headers, object, "POST", m_facts.user, m_facts.password));
  }
  upload.body_file = body_file;
  upload.limits = lapi::LapiLimits();
  const HttpAnswer answer = SendHttp(upload);
  return answer.status == kStatusOk && answer.error == HttpError::kNone && answer.body_complete;
}

bool LapiChannel::LapiPassThrough(LapiPassThroughParam* record) {
  if (record == nullptr) return false;
  const std::optional<std::string_view> url = FieldText(record->url, sizeof record->url);
  const std::optional<std::string_view> user = FieldText(record->user, sizeof record->user);
  const std::optional<std::string_view> password = FieldText(record->password, sizeof record->password);
  if (!url || !user || !password) return false;
  if (record->answer == nullptr && record->answer_size > 0) return false;
  const std::span<char> answer(record->answer, record->answer == nullptr ? 0 : record->answer_size);
  bool ok = false;
  uint32_t stored = 0;
  if (record->kind == kLapiPassThroughUpload) {
    if (record->data == nullptr && record->data_length > 0) return false;
    const std::string_view data(record->data == nullptr ? "" : record->data, record->data_length);
    ok = LapiUploadCustomizeFile(*url, "POST", *user, *password, data, answer);
  } else {
    ok = LapiDataRequest(*url, "GET", *user, *password, {}, answer, &stored);
  }
  if (ok) record->answer_length = stored;
  record->result = ok ? 1 : 0;
  return ok;
}

std::string LapiChannel::ParseUniviewFileUrl(std::string_view answer) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer.substr(0, answer.find('\0')));
  if (!root) return {};
  const Json::Value& url = lapi::Member(lapi::DataOf(*root), "URL");
  return url.isString() ? url.asString() : std::string();
}

int32_t LapiChannel::ParseUniviewPackStatus(std::string_view answer) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer.substr(0, answer.find('\0')));
  if (!root) return 0;
  return lapi::IntegerOf(lapi::Member(lapi::DataOf(*root), "Status")).value_or(0);
}

}  // namespace quorix::makers
