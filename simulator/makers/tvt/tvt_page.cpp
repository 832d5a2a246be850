#include "simulator/makers/tvt/tvt_page.h"

#include <openssl/evp.h>

#include <cctype>
#include <pugixml.hpp>

namespace quorix::sim {
namespace {

constexpr char kNamespace[] = "http://www.ipc.com/ver10";
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string ConfigStart(const char* status, bool declaration = true) {
  return std::string(declaration ? kDeclaration : "") + "<config version=\"1.0\" xmlns=\"" + kNamespace +
         "\" status=\"" + status + "\">";
}

MakerReply Xml(std::string body) {
  MakerReply reply;
  reply.body = std::move(body);
  reply.content_type = "application/xml";
  return reply;
}

MakerReply Success() { return Xml(ConfigStart("success") + "</config>"); }

MakerReply Refusal() { return Xml(ConfigStart("failed") + "<errorCode>3</errorCode></config>"); }

MakerReply Status(int status, std::string body) {
  MakerReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

std::string Md5Hex(const std::string& bytes, bool upper) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(digits[digest[i] >> 4]);
    hex.push_back(digits[digest[i] & 0xf]);
  }
  return hex;
}

// The text between the first "<name" element's start tag and its end tag; none when missing.
std::optional<std::string> Between(const std::string& text, const std::string& name) {
  const std::size_t open = text.find("<" + name);
  if (open == std::string::npos) return std::nullopt;
  const std::size_t start = text.find('>', open);
  const std::size_t end = text.find("</" + name + ">", open);
  if (start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
  return text.substr(start + 1, end - start - 1);
}

std::string WithoutCdata(std::string text) {
  if (text.rfind("<![CDATA[", 0) == 0 && text.size() >= 12 && text.ends_with("]]>")) {
    return text.substr(9, text.size() - 12);
  }
  return text;
}

pugi::xml_node ChildNamed(pugi::xml_node parent, const char* name) {
  for (pugi::xml_node child : parent.children()) {
    std::string a = child.name();
    std::string b = name;
    if (a.size() != b.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
      same = same &&
             std::tolower(static_cast<unsigned char>(a[i])) == std::tolower(static_cast<unsigned char>(b[i]));
    }
    if (same) return child;
  }
  return {};
}

}  // namespace

TvtPageSettings TypicalTvtCamera() {
  TvtPageSettings settings;
  settings.caps = {
      {.codecs = {"h264", "h265", "h264plus", "h265plus", "mjpeg"},
       .resolutions = {{"2592x1944", "20"}, {"1920x1080", "25"}, {"3840x2160", "15"}}},
      {.codecs = {"h264", "mjpeg", "H264"},
       .resolutions = {{"704x480", "30"}, {"352x240", std::nullopt}, {"", "10"}}},
  };
  settings.stream_document =
      ConfigStart("success") +
      "<streams type=\"list\" count=\"2\">"
      "<item id=\"1\"><name type=\"string\">mainStream</name><encodeType type=\"string\">h264</encodeType>"
      "<resolution>2592x1944</resolution><frameRate type=\"uint32\">20</frameRate><GOP>40</GOP>"
      "<bitRateType>VBR</bitRateType><quality>Higher</quality><maxBitRate>6144</maxBitRate>"
      "<audio type=\"boolean\">true</audio></item>"
      "<item id=\"2\"><name type=\"string\">subStream</name><encodeType type=\"string\">h265</encodeType>"
      "<resolution>704x480</resolution><frameRate type=\"uint32\">25</frameRate><GOP>50</GOP>"
      "<bitRateType>CBR</bitRateType><quality>medium</quality><maxBitRate>512</maxBitRate></item>"
      "</streams></config>";
  return settings;
}

TvtPage::TvtPage(TvtPageSettings settings) : m_settings(std::move(settings)) {}

void TvtPage::SetFault(const std::string& path, TvtFault fault) {
  std::lock_guard lock(m_lock);
  m_faults[path] = fault;
}

void TvtPage::FailSlice(int slice) {
  std::lock_guard lock(m_lock);
  m_fail_slice = slice;
}

std::optional<MakerReply> TvtPage::Answer(const MakerCall& call) {
  static const char* const kPaths[] = {"/GetStreamCaps",    "/GetVideoStreamConfig", "/SetVideoStreamConfig",
                                       "/GetImageConfig/1", "/SetImageConfig/1",     "/PtzRunCruise",
                                       "/PtzStopCruise",    "/UpdateState",          "/UpdateSliceFirmware"};
  bool ours = false;
  for (const char* path : kPaths) ours = ours || call.path == path;
  if (!ours) return std::nullopt;
  m_calls.Add(call);
  std::lock_guard lock(m_lock);
  return Serve(call);
}

MakerReply TvtPage::Serve(const MakerCall& call) {
  if (!BasicLoginIs(call, m_settings.user, m_settings.password)) {
    MakerReply reply = Status(401, "Unauthorized");
    reply.headers.emplace_back("WWW-Authenticate", "Basic realm=\"IPC\"");
    return reply;
  }
  if (call.method != "POST") return Status(405, "Method Not Allowed");
  if (const auto fault = m_faults.find(call.path);
      fault != m_faults.end() && fault->second != TvtFault::kNone) {
    return Faulty(call.path, fault->second);
  }
  if (call.path == "/GetStreamCaps") return StreamCaps();
  if (call.path == "/GetVideoStreamConfig") return Xml(m_settings.stream_document);
  if (call.path == "/SetVideoStreamConfig") return SetStreams(call);
  if (call.path == "/GetImageConfig/1") return ImageConfig();
  if (call.path == "/SetImageConfig/1") return SetImage(call);
  if (call.path == "/PtzRunCruise") return Cruise(call, true);
  if (call.path == "/PtzStopCruise") return Cruise(call, false);
  if (call.path == "/UpdateState") return UpdateState(call);
  return Slice(call);
}

MakerReply TvtPage::Faulty(const std::string& path, TvtFault fault) const {
  switch (fault) {
    case TvtFault::kRefused: return Refusal();
    case TvtFault::kNotXml: return Status(200, "Service temporarily unavailable");
    case TvtFault::kError: return Status(500, "Internal Server Error");
    case TvtFault::kWrongKind:
      if (path == "/GetStreamCaps")
        return Xml(ConfigStart("success") + "<streamList>2</streamList></config>");
      if (path == "/PtzRunCruise" || path == "/PtzStopCruise") {
        return Xml(std::string(kDeclaration) + "<config><status>success</status></config>");
      }
      return Xml(ConfigStart("success") + "<streams>mainStream,subStream</streams></config>");
    case TvtFault::kNone: break;
  }
  return Success();
}

MakerReply TvtPage::StreamCaps() const {
  std::string body = ConfigStart("success", m_settings.declaration) + "<streamList type=\"list\">";
  for (const TvtStreamCaps& stream : m_settings.caps) {
    body += "<item><encodeTypeCaps type=\"list\">";
    for (const std::string& codec : stream.codecs) body += "<item>" + codec + "</item>";
    body += "</encodeTypeCaps><resolutionCaps type=\"list\">";
    for (const TvtResolutionCap& resolution : stream.resolutions) {
      body += "<item";
      if (resolution.max_frame_rate) body += " maxFrameRate=\"" + *resolution.max_frame_rate + "\"";
      body += ">" + resolution.text + "</item>";
    }
    body += "</resolutionCaps></item>";
  }
  return Xml(body + "</streamList></config>");
}

MakerReply TvtPage::SetStreams(const MakerCall& call) {
  pugi::xml_document document;
  if (!document.load_string(call.body.c_str()) ||
      !ChildNamed(ChildNamed(document.root(), "config"), "streams")) {
    return Refusal();
  }
  m_settings.stream_document = call.body;
  return Success();
}

MakerReply TvtPage::ImageConfig() const {
  const auto boolean = [](bool on) { return on ? "true" : "false"; };
  return Xml(ConfigStart("success") + "<image><mirrorSwitch type=\"boolean\" default=\"false\">" +
             boolean(m_settings.mirror) + "</mirrorSwitch><flipSwitch type=\"boolean\" default=\"false\">" +
             boolean(m_settings.flip) + "</flipSwitch><imageRotao type=\"imageRotaoMode\" default=\"0\">" +
             std::to_string(m_settings.rotation) + "</imageRotao></image></config>");
}

MakerReply TvtPage::SetImage(const MakerCall& call) {
  pugi::xml_document document;
  if (!document.load_string(call.body.c_str())) return Refusal();
  const pugi::xml_node loaded = ChildNamed(ChildNamed(document.root(), "config"), "image");
  if (!loaded) return Refusal();
  if (const pugi::xml_node mirror = loaded.child("mirrorSwitch")) {
    m_settings.mirror = std::string(mirror.text().get()) == "true";
  }
  if (const pugi::xml_node flip = loaded.child("flipSwitch")) {
    m_settings.flip = std::string(flip.text().get()) == "true";
  }
  if (const pugi::xml_node rotation = loaded.child("imageRotao"))
    m_settings.rotation = rotation.text().as_int();
  return Success();
}

MakerReply TvtPage::Cruise(const MakerCall& call, bool start) {
  pugi::xml_document document;
  if (!document.load_string(call.body.c_str())) return Refusal();
  const int id = document.child("cruiseInfo").child("id").text().as_int();
  if (id < 1 || id > m_settings.cruises) return Refusal();
  if (start) {
    m_running_cruise = id;
  } else if (m_running_cruise == id) {
    m_running_cruise = 0;
  }
  return Success();
}

MakerReply TvtPage::UpdateState(const MakerCall& call) {
  const std::optional<std::string> state = Between(call.body, "upgradeState");
  const std::optional<std::string> password = Between(call.body, "password");
  if (!state || !password) return Refusal();
  m_upgrade.password_digest = WithoutCdata(*password);
  if (m_upgrade.password_digest != Md5Hex(m_settings.password, true)) return Refusal();
  m_upgrade.states.push_back(*state);
  if (*state == "start") {
    m_upgrade.announced_size = Between(call.body, "upgradePacketSize").value_or("");
    m_upgrade.announced_digest = WithoutCdata(Between(call.body, "md5sumBuffer").value_or(""));
    m_upgrade.received.clear();
    m_upgrade.slice_sizes.clear();
    m_upgrade.complete = false;
  } else if (*state == "stop") {
    m_upgrade.complete = m_upgrade.announced_size == std::to_string(m_upgrade.received.size()) &&
                         m_upgrade.announced_digest == Md5Hex(m_upgrade.received, false);
  }
  return Success();
}

MakerReply TvtPage::Slice(const MakerCall& call) {
  if (m_fail_slice >= 0 && static_cast<std::size_t>(m_fail_slice) == m_upgrade.slice_sizes.size()) {
    m_upgrade.slice_sizes.push_back(0);
    return Status(500, "Internal Server Error");
  }
  const std::string content_type = call.Header("Content-Type");
  const std::string marker = "boundary=";
  const std::size_t at = content_type.find(marker);
  if (at == std::string::npos) return Refusal();
  const std::string boundary = content_type.substr(at + marker.size());
  const std::string opening = "--" + boundary + "\r\n";
  const std::string closing = "\r\n--" + boundary + "--\r\n";
  const std::size_t content = call.body.find("\r\n\r\n");
  const bool framed = call.body.rfind(opening, 0) == 0 && call.body.ends_with(closing) &&
                      content != std::string::npos && content + 4 <= call.body.size() - closing.size();
  if (!framed) {
    m_upgrade.boundaries_match = false;
    return Refusal();
  }
  const std::string bytes = call.body.substr(content + 4, call.body.size() - closing.size() - content - 4);
  m_upgrade.received += bytes;
  m_upgrade.slice_sizes.push_back(bytes.size());
  return Success();
}

std::optional<std::string> TvtPage::StreamValue(int stream, const std::string& name) const {
  std::lock_guard lock(m_lock);
  pugi::xml_document document;
  if (!document.load_string(m_settings.stream_document.c_str())) return std::nullopt;
  int index = 0;
  for (pugi::xml_node item : ChildNamed(ChildNamed(document.root(), "config"), "streams").children()) {
    if (index++ != stream) continue;
    const pugi::xml_node element = ChildNamed(item, name.c_str());
    if (!element) return std::nullopt;
    return std::string(element.text().get());
  }
  return std::nullopt;
}

std::string TvtPage::StreamDocument() const {
  std::lock_guard lock(m_lock);
  return m_settings.stream_document;
}

bool TvtPage::Mirror() const {
  std::lock_guard lock(m_lock);
  return m_settings.mirror;
}

bool TvtPage::Flip() const {
  std::lock_guard lock(m_lock);
  return m_settings.flip;
}

int TvtPage::Rotation() const {
  std::lock_guard lock(m_lock);
  return m_settings.rotation;
}

int TvtPage::RunningCruise() const {
  std::lock_guard lock(m_lock);
  return m_running_cruise;
}

TvtUpgrade TvtPage::Upgrade() const {
  std::lock_guard lock(m_lock);
  return m_upgrade;
}

}  // namespace quorix::sim
