// The firmware upgrade of a TVT camera: an announcement, the file in 1 MiB multipart slices, and the end.
#include <cctype>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "makers/client/md5.h"
#include "makers/tvt/tvt_answer.h"
#include "makers/tvt/tvt_cgi.h"
#include "platform/clock.h"

namespace quorix::makers {
namespace {

constexpr char kStatePath[] = "/UpdateState";
constexpr char kSlicePath[] = "/UpdateSliceFirmware";
constexpr std::size_t kSliceBytes = 1024 * 1024;
constexpr std::size_t kDigestBlockBytes = 64 * 1024;

struct UpgradeFacts {
  uint64_t length = 0;
  std::string file_digest;      // lower-case hexadecimal
  std::string password_digest;  // upper-case hexadecimal
};

// The file's length and digest, read to its end; false when it cannot be opened or read.
bool DigestFile(const char* path, UpgradeFacts& facts) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  Md5Context context;
  std::vector<char> block(kDigestBlockBytes);
  while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0) {
    const auto got = static_cast<std::size_t>(file.gcount());
    Md5Update(context, block.data(), got);
    facts.length += got;
  }
  if (file.bad()) return false;
  std::uint8_t digest[kMd5Bytes];
  Md5Final(digest, context);
  facts.file_digest = CgiDigestHex(digest);
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The announcement and the end differ only in the state. The password element stands after the root's end,
// as the cameras expect it.
std::string StateBody(const char* state, const UpgradeFacts& facts) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + "<config version=\"1.7\" xmlns=\"" +
         tvt::kNamespace + "\">" + "<types><state><enum>start</enum><enum>stop</enum></state></types>" +
         "<upgradeInfo><upgradeState type=\"state\">" + state + "</upgradeState>" +
         "<upgradePacketSize type=\"uint32\">" + std::to_string(facts.length) + "</upgradePacketSize>" +
         "<md5sumBuffer type=\"string\"><![CDATA[" + facts.file_digest + "]]></md5sumBuffer>" +
         "<isCheckCfgVersion type=\"boolean\">true</isCheckCfgVersion>" + "</upgradeInfo></config>" +
         "<password type=\"string\" encryptType=\"md5\" maxLen=\"63\"><![CDATA[" + facts.password_digest +
         "]]></password>";
}

// A fresh boundary number per slice: the tick count, written as a signed number.
std::string BoundaryNumber() { return std::to_string(static_cast<int32_t>(platform::Clock().TickCountMs())); }

}  // namespace

bool CTvtCgi::UpgradeFirmware(const char* path) {
  return tvt::Guarded([&] {
    if (path == nullptr || *path == '\0') return false;
    UpgradeFacts facts;
    if (!DigestFile(path, facts)) return false;
    // The camera counts the packet in 32 bits.
    if (facts.length > std::numeric_limits<uint32_t>::max()) return false;
    facts.password_digest = Upper(Md5HexOf(m_password));

    bool result = tvt::Accepted(Post(kStatePath, StateBody("start", facts)));
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> slice(kSliceBytes);
    std::string body;
    body.reserve(kSliceBytes + 1024);
    for (;;) {
      const std::string boundary = BoundaryNumber();
      file.read(slice.data(), static_cast<std::streamsize>(slice.size()));
      const auto got = static_cast<std::size_t>(file.gcount());
      if (got == 0) break;
      body = "------WebKitFormBoundary" + boundary +
             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"blob\"\r\n"
             "Content-Type: application/octet-stream\r\n\r\n";
      body.append(slice.data(), got);
      body += "\r\n------WebKitFormBoundary" + boundary + "--\r\n";
      result = tvt::Accepted(
          Post(kSlicePath, body,
               "Content-Type: multipart/form-data; boundary=----WebKitFormBoundary" + boundary + "\r\n"));
      if (!result) break;
    }
    file.close();
    // The end goes out whatever the slices did; its answer changes nothing.
    Post(kStatePath, StateBody("stop", facts));
    return result;
  });
}

}  // namespace quorix::makers
