// The login's password encryption and the reading of parameter listings, without a camera.
#include <gtest/gtest.h>

#include <string>

#include "makers/ability/ability_cgi.h"

namespace quorix::makers {
namespace {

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
