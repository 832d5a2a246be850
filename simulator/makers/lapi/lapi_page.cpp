/*
 * Serves JSON documents by path, with separate handling for login, configuration transfer,
 * diagnosis packages and PTZ actions. Answer logs the call, takes the mutex and hands over to
 * Serve, which applies faults and the login check before it picks a handler. Serve, Faulty,
 * Diagnosis and Upload take no lock themselves and rely on that one. What clients change stays in
 * the page, namely replaced documents, uploads, actions and the poll count, and the public getters
 * return copies of it made under the same mutex.
 */
#include "simulator/makers/lapi/lapi_page.h"

#include <memory>
#include <regex>

namespace quorix::sim {
namespace {

// The two values of "Status" that Diagnosis reports while a client polls.
constexpr int kPacking = 1;
constexpr int kPacked = 2;
// 17 MiB, or 17,825,792 bytes, of padding for the oversized reply.
constexpr std::size_t kHugeBytes = 17 * 1024 * 1024;

const std::string kConfigurationPath = "/LAPI/V1.0/System/Configuration";
// Paths are compared character by character, so the doubled slashes are part of this one and the
// form with single slashes does not match it.
const std::string kLoginPath = "//LAPI//V1.0//System//Security//Login";
const std::string kFileUrlPath = "/LAPI/V1.0/System/Diagnosis/FileURL";
const std::string kPackStatusPath = "/LAPI/V1.0/System/Diagnosis/PackStatus";
const std::string kFileStreamPath = "/LAPI/V1.0/System/FileDownload/FileStream";
const std::string kImportBoundary = "-----------------------------7d86d16250370";
const std::string kCustomizeBoundary = "----WebKitFormBoundarykr0yjyyDyAa9pOWY";

bool IsLapi(const std::string& path) {
  return path.rfind("/LAPI/", 0) == 0 || path.rfind("//LAPI//", 0) == 0;
}

std::optional<Json::Value> ParseJson(const std::string& text) {
  // The reader's default settings accept a root of any kind, a bare number too, so a caller that
  // needs an object must check for it. The error text is dropped.
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  return value;
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

// The LAPI's answer: the document inside "Response" with the request's address and a result code.
Json::Value Envelope(const std::string& path, int code, const Json::Value& data) {
  Json::Value root(Json::objectValue);
  root["Response"]["ResponseURL"] = path;
  root["Response"]["ResponseCode"] = code;
  root["Response"]["SubResponseCode"] = 0;
  // Any code but 0 gets the same refusal text.
  root["Response"]["ResponseString"] = code == 0 ? "Succeed" : "Not Supported";
  root["Response"]["StatusCode"] = code;
  // A null document leaves "Data" out altogether, which is how plain successes and refusals are
  // built.
  if (!data.isNull()) root["Response"]["Data"] = data;
  return root;
}

MakerReply JsonReply(const Json::Value& root, int status = 200) {
  return MakerReply{
      .status = status, .body = Compact(root), .content_type = "application/json", .headers = {}};
}

MakerReply Succeed(const std::string& path) { return JsonReply(Envelope(path, 0, Json::Value())); }
// The refusal shows twice, in the HTTP status and as a nonzero code in the envelope.
MakerReply Refuse(const std::string& path, int status) {
  return JsonReply(Envelope(path, 4, Json::Value()), status);
}

// Every number and flag as text: a document of the wrong kinds.
Json::Value AsTexts(const Json::Value& value) {
  // Walks objects and arrays and changes only the leaves, so the shape stays: {"Num":3} becomes
  // {"Num":"3"} and true becomes "true". Strings and nulls pass unchanged.
  if (value.isObject()) {
    Json::Value out(Json::objectValue);
    for (const std::string& name : value.getMemberNames()) out[name] = AsTexts(value[name]);
    return out;
  }
  if (value.isArray()) {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& item : value) out.append(AsTexts(item));
    return out;
  }
  if (value.isNumeric() || value.isBool()) return Json::Value(value.asString());
  return value;
}

bool IsPtzAction(const std::string& path) {
  // Static, so the expression is compiled once. It covers channel 0 only, and recording belongs to
  // recorded patrols: "Patrols/3/Start" matches, "Patrols/3/StartRecord" does not.
  static const std::regex kAction(
      R"(^/LAPI/V1\.0/Channels/0/PTZ/(RecordedPatrols/\d+/(Start|Stop|StartRecord|StopRecord)|Patrols/\d+/(Start|Stop))$)");
  return std::regex_match(path, kAction);
}

// The boundary of a multipart content type, "...boundary=X" with or without a blank before it.
std::string BoundaryOf(const std::string& content_type) {
  const std::size_t at = content_type.find("boundary=");
  if (content_type.find("multipart/form-data") == std::string::npos || at == std::string::npos) return {};
  // Skips the 9 characters of "boundary=" and takes all the rest of the header. Upload compares
  // that whole, so quotes or a further parameter after it lead to a refusal.
  return content_type.substr(at + 9);
}

}  // namespace

LapiPageSettings TypicalLapiCamera() {
  LapiPageSettings settings;
  // A text that does not parse becomes a null document, which is then answered without "Data".
  auto parse = [](const char* text) { return ParseJson(text).value_or(Json::Value()); };
  auto& docs = settings.documents;
  docs["/LAPI/V1.0/Channels/0/PTZ/Capabilities"] = parse(R"({"PresetNum":255,"PatrolNum":8})");
  // These members are sent beside "Response" and not inside its "Data".
  settings.top_members["/LAPI/V1.0/Channels/0/PTZ/Capabilities"] =
      parse(R"({"IsSupportPTZ":true,"IsSupportRecordPatrol":1})");
  for (const char* channel : {"0", "1", "2", "3"}) {
    docs[std::string("/LAPI/V1.0/Channels/") + channel + "/PTZ/RecordedPatrols"] =
        parse(R"({"Num":1,"RecordedPatrolInfos":[{"ID":2,"Status":0}]})");
  }
  docs["/LAPI/V1.0/Channels/0/Smart/WorkingStatus"] =
      parse(R"({"EnableNum":0,"EnableIDs":[],"DisableNum":0})");
  docs["/LAPI/V1.0/Channels/0/PTZ/Presets"] =
      parse(R"({"Nums":2,"PresetInfos":[{"ID":1,"Name":"Gate"},{"ID":7,"Name":"Loading bay"}]})");
  docs["/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos"] = parse(R"({"Num":3,"VideoStreamInfos":[
      {"ID":0,"Enabled":1,"VideoEncodeInfo":{"EncodeFormat":1,"BitRateType":0,"SmartEncodeMode":0,"BitRate":4096}},
      {"ID":1,"Enabled":1,"VideoEncodeInfo":{"EncodeFormat":1,"BitRateType":1,"SmartEncodeMode":0,"BitRate":1024}},
      {"ID":2,"Enabled":0,"VideoEncodeInfo":{"EncodeFormat":1,"BitRateType":1,"SmartEncodeMode":2,"BitRate":512}}]})");
  docs["/LAPI/V1.0/Channels/0/Image/Enhance"] = parse(R"({"ImageRotation":0,"Brightness":50,"Contrast":50})");
  docs["/LAPI/V1.0/Channels/0/Media/Video/Capabilities"] = parse(R"({"StreamCapabilityNum":3,"VideoModeNum":2,
      "VideoModeInfoList":[{"Resolution":{"Width":1920,"Height":1080},"FrameRate":25},
                           {"Resolution":{"Width":1280,"Height":720},"FrameRate":30}]})");
  docs["/LAPI/V1.0/Channels/0/Media/Video/Mode"] =
      parse(R"({"Resolution":{"Width":1280,"Height":720},"FrameRate":30,"WDR":0})");
  docs["//LAPI//V1.0//Channels//System//ChannelDetailInfos"] =
      parse(R"({"Nums":3,"DetailInfos":[{"ID":1,"Status":0},{"ID":2,"Status":2},{"ID":3,"Status":1}]})");
  docs["/LAPI/V1.0/System/DeviceInfo"] =
      parse(R"({"DeviceModel":"KV-DM8320","FirmwareVersion":"DIPC-B1216"})");
  settings.configuration = "config:";
  // Each step keeps the low eight bits of i * 7. As 7 is odd, every 256 steps run through all byte
  // values, zero included, so the 4096 bytes show whether a client handles the file as binary and
  // not as text.
  for (int i = 0; i < 4096; ++i) settings.configuration.push_back(static_cast<char>(i * 7));
  settings.diagnosis = "diagnosis package";
  return settings;
}

LapiPage::LapiPage(LapiPageSettings settings) : m_settings(std::move(settings)) {}

std::optional<MakerReply> LapiPage::Answer(const MakerCall& call) {
  if (!IsLapi(call.path)) return std::nullopt;
  m_calls.Add(call);
  // Held for the whole answer, since Serve reads and changes documents, the action list and the
  // poll count.
  std::lock_guard guard(m_lock);
  return Serve(call);
}

void LapiPage::SetFault(const std::string& path, LapiFault fault) {
  std::lock_guard guard(m_lock);
  // The path must be spelled as the request will spell it. Setting kNone leaves an entry behind,
  // which Serve treats as no fault.
  m_faults[path] = fault;
}

Json::Value LapiPage::Document(const std::string& path) const {
  std::lock_guard guard(m_lock);
  const auto found = m_settings.documents.find(path);
  // After an accepted PUT this is the body the client sent; a path without a document gives null.
  return found == m_settings.documents.end() ? Json::Value() : found->second;
}

std::vector<std::string> LapiPage::Actions() const {
  std::lock_guard guard(m_lock);
  return m_actions;
}

std::optional<LapiUpload> LapiPage::ImportedConfiguration() const {
  std::lock_guard guard(m_lock);
  return m_imported;
}

std::optional<LapiUpload> LapiPage::CustomizeFile() const {
  std::lock_guard guard(m_lock);
  return m_customized;
}

int LapiPage::PackStatusPolls() const {
  std::lock_guard guard(m_lock);
  return m_polls;
}

bool LapiPage::LoggedIn(const MakerCall& call) const {
  // Without digest in the settings every request counts as logged in.
  if (!m_settings.digest) return true;
  // The line must name the request it was made for.
  return DigestField(call.Header("Authorization"), "uri") == call.target &&
         DigestLoginIs(call, m_settings.user, m_settings.password, m_settings.realm, m_settings.nonce);
}

MakerReply LapiPage::Faulty(const std::string& path, LapiFault fault) const {
  const auto document = m_settings.documents.find(path);
  // A fault may be set on a path that has no document; its data is then null.
  const Json::Value data = document == m_settings.documents.end() ? Json::Value() : document->second;
  switch (fault) {
    case LapiFault::kRefused: return Refuse(path, 400);
    case LapiFault::kNotJson:
      return MakerReply{.status = 200,
                        .body = "<html><body>Service Unavailable</body></html>",
                        .content_type = "text/html",
                        .headers = {}};
    case LapiFault::kWrongKind: {
      // Only the data and the top members turn into text. The envelope's own codes stay numbers,
      // so the reply still reads as a success.
      Json::Value root = Envelope(path, 0, AsTexts(data));
      const auto top = m_settings.top_members.find(path);
      if (top != m_settings.top_members.end()) {
        for (const std::string& name : top->second.getMemberNames()) root[name] = AsTexts(top->second[name]);
      }
      return JsonReply(root);
    }
    case LapiFault::kHuge: {
      // Written by hand as valid JSON with a success code, so its size is the only thing wrong
      // with it.
      std::string body = R"({"Response":{"ResponseCode":0,"Data":{"Padding":")";
      body.append(kHugeBytes, 'a');
      body += "\"}}}";
      return MakerReply{
          .status = 200, .body = std::move(body), .content_type = "application/json", .headers = {}};
    }
    case LapiFault::kUnauthorized: return DigestChallenge(m_settings.realm, m_settings.nonce);
    // Serve does not call this method for kNone; the case is there to complete the switch.
    case LapiFault::kNone: break;
  }
  return Refuse(path, 500);
}

MakerReply LapiPage::Serve(const MakerCall& call) {
  const auto fault = m_faults.find(call.path);
  // Tested before the login, so even correct credentials get the challenge.
  if (fault != m_faults.end() && fault->second == LapiFault::kUnauthorized) {
    return Faulty(call.path, fault->second);
  }
  if (!LoggedIn(call)) return DigestChallenge(m_settings.realm, m_settings.nonce);
  // The other faults wait until the login has passed, so a client without credentials meets the
  // challenge first.
  if (fault != m_faults.end() && fault->second != LapiFault::kNone) return Faulty(call.path, fault->second);

  // The login was already checked above, so reaching this line is the success.
  if (call.path == kLoginPath && call.method == "PUT") return Succeed(call.path);
  if (call.path == kConfigurationPath && call.method == "GET") {
    return MakerReply{.status = 200,
                      .body = m_settings.configuration,
                      .content_type = "application/octet-stream",
                      .headers = {}};
  }
  if (call.path == kConfigurationPath && call.method == "POST") {
    return Upload(call, kImportBoundary, "config.tgz", m_imported);
  }
  if (call.path == m_settings.customize_path && call.method == "POST") {
    return Upload(call, kCustomizeBoundary, "IPC2_customize.cst", m_customized);
  }
  // The method is not tested here; Diagnosis refuses anything but GET for these three paths.
  if (call.path == kFileUrlPath || call.path == kPackStatusPath || call.path == kFileStreamPath) {
    return Diagnosis(call);
  }
  if (call.method == "PUT" && IsPtzAction(call.path)) {
    // Only the path is recorded, in order of arrival; the body is not looked at.
    m_actions.push_back(call.path);
    return Succeed(call.path);
  }
  // The fixed paths above come first, so a document stored under one of them is reached only by
  // methods they do not handle. A path without a document is a 404 for any method, which means PUT
  // can replace a document but not create one.
  const auto document = m_settings.documents.find(call.path);
  if (document == m_settings.documents.end()) return Refuse(call.path, 404);
  if (call.method == "GET") {
    Json::Value root = Envelope(call.path, 0, document->second);
    const auto top = m_settings.top_members.find(call.path);
    if (top != m_settings.top_members.end()) {
      for (const std::string& name : top->second.getMemberNames()) root[name] = top->second[name];
    }
    return JsonReply(root);
  }
  if (call.method == "PUT") {
    // The camera keeps what it was sent, as long as it is a JSON object.
    const std::optional<Json::Value> sent = ParseJson(call.body);
    if (!sent || !sent->isObject()) return Refuse(call.path, 400);
    // The whole document is replaced, not merged: after a PUT of {"Brightness":60} to the image
    // settings, a GET returns Brightness alone. The top members are kept apart and do not change.
    document->second = *sent;
    return Succeed(call.path);
  }
  return Refuse(call.path, 405);
}

MakerReply LapiPage::Diagnosis(const MakerCall& call) {
  if (call.method != "GET") return Refuse(call.path, 405);
  if (call.path == kFileUrlPath) {
    Json::Value data(Json::objectValue);
    // Built from the request's Host header, so the link leads back to the address the client used.
    // It carries the FilePath that the stream request must repeat.
    data["URL"] =
        "http://" + call.Header("Host") + kFileStreamPath + "?FilePath=" + m_settings.diagnosis_path;
    return JsonReply(Envelope(call.path, 0, data));
  }
  // Applies to the status and the download, but not to the URL request above, which is where a
  // client learns the path.
  if (call.QueryValue("FilePath") != m_settings.diagnosis_path) return Refuse(call.path, 404);
  if (call.path == kPackStatusPath) {
    ++m_polls;
    // With polls_until_packed at 3, polls one and two report packing and the third and later ones
    // packed. Zero or less means that packing never ends. The count covers the page's lifetime and
    // is not reset for a new package.
    const bool packed = m_settings.polls_until_packed > 0 && m_polls >= m_settings.polls_until_packed;
    Json::Value data(Json::objectValue);
    data["Status"] = packed ? kPacked : kPacking;
    return JsonReply(Envelope(call.path, 0, data));
  }
  // The download does not depend on the poll count, so it succeeds even before the status says
  // packed.
  return MakerReply{
      .status = 200, .body = m_settings.diagnosis, .content_type = "application/octet-stream", .headers = {}};
}

MakerReply LapiPage::Upload(const MakerCall& call, const std::string& boundary, const std::string& file_name,
                            std::optional<LapiUpload>& into) {
  // What a real camera checks of a form upload: its boundary, its announced length, one part named as the
  // camera expects, and the closing line.
  if (BoundaryOf(call.Header("Content-Type")) != boundary) return Refuse(call.path, 400);
  // Compared as text, so the header must be the plain decimal number of bytes in the body.
  if (call.Header("Content-Length") != std::to_string(call.body.size())) return Refuse(call.path, 400);
  // In the body a boundary line starts with two more dashes than the header's value, and the
  // closing line also ends with two.
  const std::string opening = "--" + boundary + "\r\n";
  const std::string closing = "\r\n--" + boundary + "--\r\n";
  const std::string& body = call.body;
  // The first blank line ends the part's header, so blank lines inside the file do no harm.
  const std::size_t head_end = body.find("\r\n\r\n");
  // The size test comes before the comparison and the cut below, whose subtractions would
  // otherwise wrap around. It also keeps the closing line from overlapping the blank line.
  if (body.rfind(opening, 0) != 0 || head_end == std::string::npos ||
      body.size() < head_end + 4 + closing.size() ||
      body.compare(body.size() - closing.size(), closing.size(), closing) != 0) {
    return Refuse(call.path, 400);
  }
  const std::string head = body.substr(0, head_end);
  // The quotes make the name match whole: "xconfig.tgz" does not pass for "config.tgz".
  const std::string named = "filename=\"" + file_name + "\"";
  if (head.find(named) == std::string::npos) return Refuse(call.path, 400);
  // Written only after all checks, so a refused upload leaves the previous one in place. With
  // head_end at 100 and a closing line of 46 bytes, a body of 160 holds 10 bytes of file, starting
  // at 104.
  into = LapiUpload{.file_name = file_name,
                    .bytes = body.substr(head_end + 4, body.size() - head_end - 4 - closing.size())};
  return Succeed(call.path);
}

}  // namespace quorix::sim
