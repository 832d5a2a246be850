#include "makers/client/md5.h"

#include <openssl/evp.h>

namespace quorix::makers {

struct Md5Context::State {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
  void Restart() {
    if (context) EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
  }
};

Md5Context::Md5Context() : m_state(std::make_unique<State>()) { m_state->Restart(); }
Md5Context::~Md5Context() = default;

void Md5Update(Md5Context& context, const void* bytes, std::size_t length) {
  if (context.m_state->context && length > 0) EVP_DigestUpdate(context.m_state->context.get(), bytes, length);
}

void Md5Final(std::uint8_t digest[kMd5Bytes], Md5Context& context) {
  unsigned int length = 0;
  unsigned char out[EVP_MAX_MD_SIZE] = {};
  if (context.m_state->context) EVP_DigestFinal_ex(context.m_state->context.get(), out, &length);
  for (std::size_t i = 0; i < kMd5Bytes; ++i) digest[i] = out[i];
  context.m_state->Restart();
}

std::string CgiDigestHex(const std::uint8_t digest[kMd5Bytes]) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < kMd5Bytes; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

std::string Md5HexOf(std::string_view text) {
  Md5Context context;
  Md5Update(context, text.data(), text.size());
  std::uint8_t digest[kMd5Bytes];
  Md5Final(digest, context);
  return CgiDigestHex(digest);
}

}  // namespace quorix::makers
