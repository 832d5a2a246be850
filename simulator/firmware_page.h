// A camera's firmware upload page, on an HTTP server of its own, as the address of StartFirmwareUpgrade
// names it. It takes bodies of any length without holding them, keeps their length and SHA-256, checks the
// login the page asks for, and answers as a test tells it to: a status, or a dropped connection after the
// whole file, as a camera that restarts at once does.
//
//   FirmwarePage page({.auth = FirmwareAuth::kDigest, .user = "admin", .password = "pw"});
//   page.Start();
//   camera.WithState([&](CameraState& s) { s.firmware.upload_uri = page.Url(); });
//   ... upload ...
//   page.Arrivals();  // every request that reached the page, in order
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorix::sim {

enum class FirmwareAuth {
  kNone,
  kBasic,
  kDigest,
};

struct FirmwarePageSettings {
  FirmwareAuth auth = FirmwareAuth::kNone;
  std::string user;
  std::string password;
  std::string path = "/update.cgi";
  // What a request that passes the login gets once its body has arrived: this status, or, when `drop` is
  // set and the body was not empty, a reset connection instead of an answer.
  int status = 200;
  bool drop = false;
  // The status for a request without a body that passes the login; 0 answers it as any other.
  int probe_status = 0;
  std::string bind_address = "127.0.0.1";
};

struct FirmwareArrival {
  std::string method;
  std::string path;
  std::string user_agent;
  std::string content_type;
  std::string authorization;  // the header as it came
  bool authorized = false;    // the page's login check passed
  uint64_t announced = 0;     // Content-Length
  uint64_t received = 0;      // body bytes read
  std::string sha256;         // of the body, lowercase hexadecimal
  int answered = 0;           // the status sent; 0 when the connection was dropped
};

// The SHA-256 of `length` bytes of the pattern that FillPattern writes, as the page would report it.
std::string PatternSha256(uint64_t length);
// The byte at `offset` of the test pattern: the file changes every byte, so a lost or doubled block shows.
inline uint8_t PatternByte(uint64_t offset) {
  return static_cast<uint8_t>((offset * 131 + (offset >> 13)) & 0xFF);
}

class FirmwarePage {
 public:
  explicit FirmwarePage(FirmwarePageSettings settings);
  ~FirmwarePage();
  FirmwarePage(const FirmwarePage&) = delete;
  FirmwarePage& operator=(const FirmwarePage&) = delete;

  bool Start();
  void Stop();
  int Port() const;
  // "http://127.0.0.1:port/update.cgi"
  std::string Url() const;
  std::vector<FirmwareArrival> Arrivals() const;

 private:
  struct Server;
  std::unique_ptr<Server> m_server;
};

}  // namespace quorix::sim
