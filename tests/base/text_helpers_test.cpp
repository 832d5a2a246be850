// Base64 for authorization lines, and splitting of option lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base64.h"
#include "base/split_string.h"

namespace quorix {
namespace {

TEST(Base64EncodeTest, PadsTheLastGroup) {
  // The leading zero byte is why one input carries an explicit length: as a plain literal it would
  // end there and count as empty.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string_view("\x00\xff\xfe\x3e\x3f", 5), "AP/+Pj8="},
      {"admin:12345", "YWRtaW46MTIzNDU="},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64Encode(bytes), text) << bytes;
  // In groups of six bits the two bytes read 62, 62 and 60, which give ++8, and one = fills the
  // group.
  const unsigned char raw[] = {0xfb, 0xef};
  EXPECT_EQ(Base64Encode(raw, sizeof raw), "++8=");
  EXPECT_EQ(Base64Encode(nullptr, 0), "");
}

// A delimiter closes the token before it, so one at the front yields an empty token and one at the
// end adds none after it.
TEST(SplitStringTest, EveryDelimiterEndsAToken) {
  using Tokens = std::vector<std::string>;
  const std::pair<std::string_view, Tokens> cases[] = {
      {"a  b ", {"a", "", "b"}}, {"", {}},          {" ", {""}},
      {"abc", {"abc"}},          {" a", {"", "a"}}, {"H264 H265 JPEG", {"H264", "H265", "JPEG"}},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(SplitString(text, ' '), tokens) << text;
  EXPECT_EQ(SplitString("a b,c", ','), (Tokens{"a b", "c"}));
}

}  // namespace
}  // namespace quorix
