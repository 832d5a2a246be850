/*
 * Encrypts whole blocks with a one-shot OpenSSL context that is created, used and freed inside the
 * call, so the object holds no state between calls. The result is as long as the input.
 */
#include "makers/client/aes_cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace quorix::makers {

std::vector<std::uint8_t> AesCipher::EncryptCbc(const std::uint8_t* plain, std::size_t length,
                                                const std::uint8_t key[kKeySize],
                                                const std::uint8_t iv[kBlockSize]) const {
  if (length % kBlockSize != 0) {
    throw std::length_error("Plaintext length must be divisible by " + std::to_string(kBlockSize));
  }
  std::vector<std::uint8_t> cipher(length);
  // Nothing to encrypt, so OpenSSL is not touched.
  if (length == 0) return cipher;
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  int written = 0;
  // The conditions run in order and stop at the first failure. With padding off, whole blocks all
  // come out of the update call, so no final call is needed and written must equal length.
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
      EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain, static_cast<int>(length)) != 1 ||
      static_cast<std::size_t>(written) != length) {
    throw std::runtime_error("AES-256-CBC is not available");
  }
  return cipher;
}

}  // namespace quorix::makers
