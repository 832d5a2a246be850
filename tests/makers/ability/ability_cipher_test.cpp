// The login's password encryption and the reading of parameter listings, without a camera.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "makers/ability/ability_cgi.h"
#include "makers/client/aes_cipher.h"

namespace quorix::makers {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(AbilityCipher, EncryptsTheStandardsVectors) {
  struct Vector {
    const char* name;
    const char* key;
    const char* iv;
    const char* plain;
    const char* cipher;
  };
  const Vector vectors[] = {
      {"one block, zero IV", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "00000000000000000000000000000000", "00112233445566778899aabbccddeeff",
       "8ea2b7ca516745bfeafc49904b496089"},
      {"four chained blocks", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "000102030405060708090a0b0c0d0e0f",
       "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52ef"
       "f69f2445df4f9b17ad2b417be66c3710",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461"
       "b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const Vector& v : vectors) {
    const auto plain = Bytes(v.plain);
    EXPECT_EQ(AesCipher().EncryptCbc(plain.data(), plain.size(), Bytes(v.key).data(), Bytes(v.iv).data()),
              Bytes(v.cipher))
        << v.name;
  }
}

TEST(AbilityCipher, RefusesAPartialBlock) {
  const std::vector<std::uint8_t> plain(17), key(32), iv(16);
  try {
    AesCipher().EncryptCbc(plain.data(), plain.size(), key.data(), iv.data());
    FAIL() << "no error";
  } catch (const std::length_error& error) {
    EXPECT_STREQ(error.what(), "Plaintext length must be divisible by 16");
  }
}

TEST(AbilityCipher, PadsThePasswordToWholeBlocks) {
  AbilityLoginKey key;
  key.key_text = std::string(64, '0');
  // Base64 of the padded length: a plain text of a whole block gets a whole block of padding more.
  const struct {
    std::size_t plain;
    std::size_t base64;
  } cases[] = {{0, 24}, {2, 24}, {15, 24}, {16, 44}, {34, 64}};
  for (const auto& c : cases) {
    EXPECT_EQ(CAbilityCgi::EncryptPassword(key, std::string(c.plain, 'p')).size(), c.base64) << c.plain;
  }
}

TEST(AbilityParams, ReadsOneValueOfAListing) {
  const std::string listing =
      "root.Image.I0.Stream.FPS=25\nroot.Image.I0.RateControl.Mode=vbr\r\n"
      "root.Image.I0.Appearance.GOV=50";
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"root.Image.I0.Stream.FPS=", "25"},
      {"root.Image.I0.RateControl.Mode=", "vbr\r"},  // the camera's line end is part of the value
      {"root.Image.I0.Appearance.GOV=", "50"},       // the last line needs no line feed
      {"root.Image.I1.Stream.FPS=", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CAbilityCgi::GetParamValue(listing, c.key), c.value) << c.key;
}

TEST(AbilityClient, TakesPort0As443) {
  CAbilityCgi client;
  client.SetInfo("10.0.0.5", 0, nullptr, nullptr);
  EXPECT_EQ(client.Port(), 443);
  EXPECT_EQ(client.User(), "");
  client.SetInfo("10.0.0.5", 8443, "admin", "pw");
  EXPECT_EQ(client.Port(), 8443);
}

}  // namespace
}  // namespace quorix::makers
