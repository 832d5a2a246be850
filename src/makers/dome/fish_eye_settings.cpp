#include "makers/dome/fish_eye_settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "base/http_client.h"
#include "base/log.h"
#include "makers/client/cgi_text.h"
#include "makers/client/maker_sender.h"
#include "makers/dome/dome_text.h"

namespace quorix::makers {
namespace {

constexpr int kStatusOk = 200;
constexpr int32_t kListedType = 104;
constexpr std::string_view kFrontCorrection = "Correction=front";

// The field's text; nothing when the host left it unterminated.
std::optional<std::string_view> FieldText(const char (&field)[64]) {
  const std::size_t length = strnlen(field, sizeof field);
  if (length == sizeof field) return std::nullopt;
  return std::string_view(field, length);
}

void CopyField(char (&field)[64], std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof field - 1);
  std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, sizeof field - length);
}

std::string ListUrl(std::string_view host, std::optional<int32_t> port, std::string_view user) {
  std::string url = "http://" + std::string(host);
  if (port) url += ":" + std::to_string(*port);
  return url + "/cgi-bin/" + UrlComponent(user) + "/param.cgi?action=list";
}

// The listing's body; nothing unless the camera answered it with 200.
std::optional<std::string> ReadListing(const std::string& url, std::string_view user,
                                       std::string_view password) {
  HttpRequest request;
  request.url = url;
  request.user_agent = "KesGetFishEyeSettings";
  request.auth = HttpAuth::kChallenge;
  request.user = std::string(user);
  request.password = std::string(password);
  request.limits = {.connect_timeout_ms = 15000,
                    .stall_timeout_ms = 30000,
                    .total_timeout_ms = 0,
                    .max_answer_bytes = kMaxMakerAnswerBytes};
  const HttpAnswer answer = SendHttp(request);
  if (answer.status != kStatusOk || answer.error != HttpError::kNone || answer.body_cut) return std::nullopt;
  return answer.body;
}

// The value of `key=` in the listing: up to the line end before the next "root" (on the last line, up to
// the end), its "\n" or "\r\n" not included, so that a view's name can name its keys. Nothing when the
// key is not listed.
std::optional<std::string_view> ListedValue(std::string_view listing, const std::string& key) {
  const std::size_t at = listing.find(key + "=");
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + key.size() + 1;
  const std::size_t next = listing.find("root", start);
  std::string_view value = listing.substr(start, next == std::string_view::npos ? next : next - start);
  if (!value.empty() && value.back() == '\n') value.remove_suffix(1);
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  return value;
}

// Leading blanks skipped, a sign, then digits up to the first other character; bounded to 32 bits.
int32_t DecimalOf(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int64_t value = 0;
  constexpr int64_t kBound = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kBound);
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The five words of the current view, in the order the record takes them.
constexpr const char* kViewKeys[] = {"Width", "Height", "CenterX", "CenterY", "Diameter"};

std::optional<QuorixFishEyeInfo> RecordOf(std::string_view listing) {
  if (!ListedValue(listing, "root.Fisheye.F0.Location")) return std::nullopt;
  const std::optional<std::string_view> view = ListedValue(listing, "root.Fisheye.F0.View");
  if (!view) return std::nullopt;
  int32_t words[std::size(kViewKeys)] = {};
  for (std::size_t i = 0; i < std::size(kViewKeys); ++i) {
    const auto value =
        ListedValue(listing, "root.Fisheye.F0.View." + std::string(*view) + "." + kViewKeys[i]);
    if (!value) return std::nullopt;
    words[i] = DecimalOf(*value);
  }
  QuorixFishEyeInfo record{};
  record.view_width = words[0];
  record.view_height = words[1];
  record.centre_x = words[2];
  record.centre_y = words[3];
  record.radius = words[4] / 2;  // half the diameter, truncated toward zero
  record.fish_eye_type = kListedType;
  return record;
}

enum class FishEyeSource {
  kStream,   // the record that the stream delivered
  kListing,  // read from the parameter CGI
  kFixed,    // the line's type, every other word zero
};

struct FishEyeLine {
  std::string_view manufacturer;  // upper case
  FishEyeSource source;
  int32_t type;
};

constexpr FishEyeLine kFishEyeLines[] = {
    {"KESTRAVON_2", FishEyeSource::kStream, 0},  {"KESTRAVON_4", FishEyeSource::kListing, 0},
    {"BRIMWATER_1", FishEyeSource::kFixed, 0},   {"KESTRAVON_6", FishEyeSource::kFixed, 106},
    {"KESTRAVON_7", FishEyeSource::kFixed, 107}, {"KESTRAVON_9", FishEyeSource::kFixed, 209},
};

const FishEyeLine* LineOf(std::string_view manufacturer) {
  std::string upper(manufacturer);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  const auto* line = std::find_if(std::begin(kFishEyeLines), std::end(kFishEyeLines),
                                  [&](const FishEyeLine& row) { return row.manufacturer == upper; });
  return line == std::end(kFishEyeLines) ? nullptr : line;
}

std::optional<QuorixFishEyeInfo> RecordOfLine(const FishEyeLine& line, const FishEyeLogin& login,
                                              const std::optional<QuorixFishEyeInfo>& streamed) {
  switch (line.source) {
    case FishEyeSource::kStream: return streamed;
    case FishEyeSource::kListing: {
      QuorixFishEyeInfo record{};
      if (!GetFishEyeSettings(login, &record)) return std::nullopt;
      return record;
    }
    case FishEyeSource::kFixed: break;
  }
  QuorixFishEyeInfo record{};
  record.fish_eye_type = line.type;
  return record;
}

}  // namespace

FishEyeLogin FishEyeLoginOf(const MakerLogin& login) {
  FishEyeLogin record{};
  CopyField(record.host, login.host);
  record.port = login.port;
  CopyField(record.user, login.user);
  CopyField(record.password, login.password);
  return record;
}

std::string FishEyeListUrl(std::string_view host, int32_t port, std::string_view user) {
  return ListUrl(host, port != 0 ? std::optional<int32_t>(port) : std::nullopt, user);
}

namespace {

bool FrontCorrection(const MakerLogin& camera) {
  if (!PlainHost(camera.host)) return false;
  const auto listing =
      ReadListing(ListUrl(camera.host, camera.port, camera.user), camera.user, camera.password);
  if (!listing) return false;
  const std::size_t at = listing->find(kFrontCorrection);
  const int position = at == std::string::npos
                           ? -1
                           : static_cast<int>(std::min<std::size_t>(at, std::numeric_limits<int>::max()));
  Log("<FishEye> IP(%s) iFind(%d) \n", camera.host.c_str(), position);
  return position > 0;
}

bool ReadSettings(const FishEyeLogin& login, QuorixFishEyeInfo* out) {
  const auto host = FieldText(login.host);
  const auto user = FieldText(login.user);
  const auto password = FieldText(login.password);
  if (out == nullptr || !host || !user || !password || !PlainHost(*host)) return false;
  const auto listing = ReadListing(FishEyeListUrl(*host, login.port, *user), *user, *password);
  if (!listing) return false;
  const std::optional<QuorixFishEyeInfo> record = RecordOf(*listing);
  if (!record) return false;
  *out = *record;
  return true;
}

bool HostRecord(std::string_view manufacturer, const FishEyeLogin& login,
                const std::optional<QuorixFishEyeInfo>& streamed, QuorixFishEyeInfo* out) {
  const FishEyeLine* line = LineOf(manufacturer);
  const std::optional<QuorixFishEyeInfo> record =
      line != nullptr && out != nullptr ? RecordOfLine(*line, login, streamed) : std::nullopt;
  if (!record) {
    Log("[ONVIF] CMD_VS_GET_FISH_EYES_SETTING FAIL!!\n");
    return false;
  }
  *out = *record;
  Log("[ONVIF] CMD_VS_GET_FISH_EYES_SETTING FEType(%d) Succeeded\n", record->fish_eye_type);
  return true;
}

}  // namespace

// The host's calls end here: no exception goes back to them.
bool IsFishEyeFrontCorrection(const MakerLogin& camera) {
  try {
    return FrontCorrection(camera);
  } catch (...) {
    return false;
  }
}

bool GetFishEyeSettings(const FishEyeLogin& login, QuorixFishEyeInfo* out) {
  try {
    return ReadSettings(login, out);
  } catch (...) {
    return false;
  }
}

bool OnGetFishEyesSetting(std::string_view manufacturer, const FishEyeLogin& login,
                          const std::optional<QuorixFishEyeInfo>& streamed, QuorixFishEyeInfo* out) {
  try {
    return HostRecord(manufacturer, login, streamed, out);
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::makers
