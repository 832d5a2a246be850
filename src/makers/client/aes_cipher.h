// AES-256 in cipher-block chaining, encryption only, on OpenSSL: for one maker's login password. The
// caller pads; a length that is not a whole number of blocks is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorix::makers {

class AesCipher {
 public:
  static constexpr std::size_t kBlockSize = 16;
  static constexpr std::size_t kKeySize = 32;

  // Throws std::length_error "Plaintext length must be divisible by 16" for a partial block.
  std::vector<std::uint8_t> EncryptCbc(const std::uint8_t* plain, std::size_t length,
                                       const std::uint8_t key[kKeySize],
                                       const std::uint8_t iv[kBlockSize]) const;
};

}  // namespace quorix::makers
