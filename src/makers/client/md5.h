// The MD5 digest of the makers' interfaces (Digest hashes, the firmware file and password digests), on
// OpenSSL: set up, fed any number of byte runs, finished into 16 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quorix::makers {

inline constexpr std::size_t kMd5Bytes = 16;

class Md5Context {
 public:
  Md5Context();
  ~Md5Context();
  Md5Context(const Md5Context&) = delete;
  Md5Context& operator=(const Md5Context&) = delete;

 private:
  friend void Md5Update(Md5Context& context, const void* bytes, std::size_t length);
  friend void Md5Final(std::uint8_t digest[kMd5Bytes], Md5Context& context);
  struct State;
  std::unique_ptr<State> m_state;
};

void Md5Update(Md5Context& context, const void* bytes, std::size_t length);
// Writes the digest; the context starts afresh afterwards.
void Md5Final(std::uint8_t digest[kMd5Bytes], Md5Context& context);

// 32 lowercase hexadecimal digits.
std::string CgiDigestHex(const std::uint8_t digest[kMd5Bytes]);

// The digest of one text in hexadecimal.
std::string Md5HexOf(std::string_view text);

}  // namespace quorix::makers
