// The makers' small routines: aspect-ratio names, hexadecimal keys, MD5, AES-256-CBC, the capability record.
#include <gtest/gtest.h>

#include <stdexcept>

#include "makers/client/aes_cipher.h"
#include "makers/client/capability_text.h"
#include "makers/client/cgi_text.h"
#include "makers/client/maker_client.h"
#include "makers/client/md5.h"
#include "quorix/profile_ini.h"

namespace quorix::makers {
namespace {

// 16_9 also takes sizes that are not 16:9: 704x576 is 1.22 and 2560x1600 is 1.6, and both get that
// name. A zero or missing side gives an empty name.
TEST(CgiText, AspectRatioNamesFollowTheFirstRuleThatFits) {
  const std::pair<const char*, const char*> cases[] = {
      {"1280x1024", "5_4"}, {"720x576", "5_4"},    {"640x480", "4_3"},  {"2048x1536", "4_3"},
      {"1920x1920", "1_1"}, {"1920x1080", "16_9"}, {"704x576", "16_9"}, {"2560x1600", "16_9"},
      {"0x480", ""},        {"640x0", ""},         {"640", ""},         {"", ""}};
  for (const auto& [resolution, name] : cases) EXPECT_EQ(CgiAspectRatioName(resolution), name) << resolution;
}

TEST(CgiText, HexKeysAreReadOnlyWhenWhole) {
  std::uint8_t bytes[3] = {};
  EXPECT_TRUE(CgiHexToBytes(bytes, "0aFf7c", 3));
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0x7C);
  // Five digits cannot fill three bytes, and in the next case "g" is no hexadecimal digit; both
  // are refused as a whole.
  EXPECT_FALSE(CgiHexToBytes(bytes, "0aFf7", 3));
  EXPECT_FALSE(CgiHexToBytes(bytes, "0aFg7c", 3));
}

TEST(CgiText, OutsideTextsCannotChangeALineOrAnAddress) {
  // The line break is removed, not replaced, so the rest joins the same header value.
  EXPECT_EQ(HeaderSafe("id\r\nX-Evil: 1"), "idX-Evil: 1");
  CMakerCgiClient client;
  // An IPv6 address in brackets passes although it holds colons, since the brackets keep them
  // apart from the port.
  client.SetInfo("[fe80::1]", 8080, "u", "p");
  EXPECT_EQ(MakerUrl(client, "http", "/a"), "http://[fe80::1]:8080/a");
  // These characters would move the end of the host: "/", "?" and "#" begin another part of the
  // address, and "user@cam" would turn "user" into a login. The result is an empty address, not a
  // repaired one.
  for (const char* host : {"cam/evil", "cam?x", "cam#x", "user@cam", "cam\\x", "cam x", "cam\r\nX: 1", ""}) {
    client.SetInfo(host, 80, "u", "p");
    EXPECT_EQ(MakerUrl(client, "http", "/a"), "") << host;
  }
  CapabilityText text;
  // The length of 14 is given because the text holds a zero byte, at which a plain literal would
  // end. Were the line break kept, "nCam=9" would become a record line of its own.
  text.Line("Stream00.Name", std::string_view("main\r\nnCam=9\0x", 14));
  EXPECT_EQ(text.Text(), "Stream00.Name=mainnCam=9x\n");
  // The slash is escaped too, as the result must stay a single component; "é" is two bytes in
  // UTF-8 and gives two escapes.
  EXPECT_EQ(UrlComponent("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(UrlComponent("Admin-1_.~"), "Admin-1_.~");
}

TEST(Md5, DigestsOfTheStandardSuiteAlsoWhenFedInPieces) {
  const std::pair<std::string, const char*> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, hex] : suite) {
    EXPECT_EQ(Md5HexOf(text), hex) << text;
    // The sizes lie around MD5's 64-byte block. With pieces of 63, the 80-character text arrives
    // as 63 and 17 bytes, so the second piece completes one block and starts the next.
    for (const std::size_t piece : {1u, 63u, 64u, 65u}) {
      Md5Context context;
      // For the empty text this loop does not run, so Md5Final must work on a context that was
      // never fed.
      for (std::size_t at = 0; at < text.size(); at += piece) {
        Md5Update(context, text.data() + at, std::min(piece, text.size() - at));
      }
      std::uint8_t digest[16];
      Md5Final(digest, context);
      EXPECT_EQ(CgiDigestHex(digest), hex) << text << " in pieces of " << piece;
    }
  }
}

std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.size() / 2);
  // EXPECT is used because the ASSERT macros return without a value and would not compile in a
  // function that returns one.
  EXPECT_TRUE(CgiHexToBytes(bytes.data(), text, bytes.size()));
  return bytes;
}

TEST(AesCipher, EncryptsTheStandardVectorsAndRefusesAPartialBlock) {
  const AesCipher cipher;
  // One block with an all-zero chaining value is the plain block cipher.
  const auto key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const auto zero = Hex("00000000000000000000000000000000");
  const auto block = Hex("00112233445566778899aabbccddeeff");
  EXPECT_EQ(cipher.EncryptCbc(block.data(), block.size(), key.data(), zero.data()),
            Hex("8ea2b7ca516745bfeafc49904b496089"));

  const auto cbc_key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  // Four blocks, 64 bytes, so the chaining from block to block is tested. The result is 64 bytes
  // too: EncryptCbc adds no padding, which is left to its caller.
  const auto plain = Hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b"
      "417be66c3710");
  EXPECT_EQ(
      cipher.EncryptCbc(plain.data(), plain.size(), cbc_key.data(), iv.data()),
      Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb05e2c3"
          "9be9fcda6c19078c6a9d1b"));
  // Zero is divisible by 16, so an empty input gives an empty result and no exception.
  EXPECT_TRUE(cipher.EncryptCbc(plain.data(), 0, cbc_key.data(), iv.data()).empty());
  // Caught by hand, since the message is checked as well as the type. 17 is one byte more than a
  // block, and ADD_FAILURE reports the case where nothing is thrown.
  try {
    cipher.EncryptCbc(plain.data(), 17, cbc_key.data(), iv.data());
    ADD_FAILURE() << "a partial block was encrypted";
  } catch (const std::length_error& error) {
    EXPECT_STREQ(error.what(), "Plaintext length must be divisible by 16");
  }
}

TEST(CapabilityRecord, TheTextGoesInOnlyWhenItFitsWithItsZero) {
  CapabilityText text;
  text.Line("nCam", 1);
  // The stream number is written with two digits, so 3 gives "Stream03.".
  text.Line(StreamKey(3, "CodecType"), Joined({"H264", "H265"}));
  ASSERT_EQ(text.Text(), "nCam=1\nStream03.CodecType=H264,H265\n");
  const std::size_t length = text.Text().size();

  // The text is 36 bytes long, and the record needs 37 with its ending zero. The "#" filling would
  // show any byte written.
  std::string buffer(length, '#');
  ProfileIniBuffer record{.camera_index = 0,
                          .reserved_04 = 0,
                          .text = buffer.data(),
                          .size = static_cast<uint32_t>(length),
                          .needed = 0};
  // True is returned although nothing was copied, so a caller has to compare needed with size to
  // learn whether the text is there.
  EXPECT_TRUE(WriteCapabilityRecord(&record, text.Text()));
  EXPECT_EQ(record.needed, length + 1);
  EXPECT_EQ(buffer, std::string(length, '#')) << "one byte short: nothing is copied";

  buffer.assign(length + 1, '#');
  // The pointer is set again because assign() may have moved the string's storage when it grew.
  record.text = buffer.data();
  record.size = static_cast<uint32_t>(length + 1);
  EXPECT_TRUE(WriteCapabilityRecord(&record, text.Text()));
  EXPECT_STREQ(buffer.data(), text.Text().c_str());
  EXPECT_FALSE(WriteCapabilityRecord(nullptr, text.Text()));
}

}  // namespace
}  // namespace quorix::makers
