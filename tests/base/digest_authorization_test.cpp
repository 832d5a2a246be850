// The Digest authorization lines of every maker and the firmware upload: the challenge's realm and nonce,
// the nonce count in either form, a fresh client nonce, and a response the camera can check.
#include "base/digest_authorization.h"

#include <gtest/gtest.h>

#include <string>

namespace quorix {
namespace {

// It offers two qop values and an opaque, so the tests can see that auth is picked and opaque is
// not sent back.
constexpr char kChallenge[] =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"cam\", qop=\"auth,auth-int\", "
    "nonce=\"abc123\", opaque=\"zz\"\r\n\r\n";

// The quoted or bare value of `key` in the line.
std::string Field(const std::string& line, const std::string& key) {
  // The separator before the key keeps "nonce" from matching inside "cnonce"; a space is tried
  // first, then a comma.
  const size_t at = line.find(" " + key + "=");
  const size_t alt = line.find("," + key + "=");
  const size_t found = at != std::string::npos ? at : alt;
  if (found == std::string::npos) return "<none>";
  // Two more than the key's size skips the separator and the equals sign: for " nc=00000001" that
  // is four characters, up to the first digit.
  size_t start = found + key.size() + 2;
  if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
  return line.substr(start, line.find_first_of(", ", start) - start);
}

TEST(DigestAuthorization, TheLineCarriesTheChallengesRealmAndNonceAndAResponseTheCameraCanCheck) {
  const std::string line = MakeDigestAuthorization({.challenge = kChallenge,
                                                    .uri = "/update.cgi?x=1",
                                                    .method = "POST",
                                                    .user = "admin",
                                                    .password = "pw"});
  // rfind from position 0 can match only at the start, so this checks a prefix.
  ASSERT_EQ(line.rfind("Authorization: Digest username=\"admin\", realm=\"cam\", nonce=\"abc123\", "
                       "uri=\"/update.cgi?x=1\",algorithm=MD5, response=\"",
                       0),
            0u)
      << line;
  EXPECT_EQ(Field(line, "qop"), "auth");
  EXPECT_EQ(Field(line, "nc"), "00000001");
  EXPECT_EQ(line.find("opaque"), std::string::npos);
  const std::string cnonce = Field(line, "cnonce");
  EXPECT_EQ(cnonce.size(), 32u);
  // The camera's side of the check: the response is the MD5 of both hashes with nonce, count,
  // client nonce and qop between them. The client nonce is random, so it is read back from the
  // line.
  const std::string ha1 = Md5Hex("admin:cam:pw");
  const std::string ha2 = Md5Hex("POST:/update.cgi?x=1");
  EXPECT_EQ(Field(line, "response"), Md5Hex(ha1 + ":abc123:00000001:" + cnonce + ":auth:" + ha2));
  EXPECT_EQ(line.back(), '"') << "no line end";
}

TEST(DigestAuthorization, TheNonceCountIsWrittenInTheCallersFormAndEachLineHasItsOwnClientNonce) {
  DigestInput input{.challenge = kChallenge, .uri = "/", .method = "GET", .user = "u", .password = "p"};
  // Ten tells the two forms apart: 0000000a in hexadecimal, 00000010 in decimal, both padded to
  // eight digits.
  input.nonce_count = 10;
  EXPECT_EQ(Field(MakeDigestAuthorization(input), "nc"), "0000000a");
  input.format = NonceCountFormat::kDecimal;
  EXPECT_EQ(Field(MakeDigestAuthorization(input), "nc"), "00000010");
  // The same input is used twice, so a difference can come only from the client nonce.
  EXPECT_NE(Field(MakeDigestAuthorization(input), "cnonce"), Field(MakeDigestAuthorization(input), "cnonce"));
}

TEST(DigestAuthorization, RealmAndNonceComeFromTheDigestOfferAndAMissingOneIsEmpty) {
  // A Basic offer before the Digest one must not lend its realm.
  const std::string both =
      "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"first\"\r\nWWW-Authenticate: Digest "
      "realm=\"second\", nonce=\"n\"\r\n\r\n";
  const std::string line =
      MakeDigestAuthorization({.challenge = both, .uri = "/", .method = "GET", .user = "u", .password = "p"});
  EXPECT_EQ(Field(line, "realm"), "second") << line;
  EXPECT_EQ(Field(line, "nonce"), "n");
  EXPECT_EQ(ChallengeValue("Digest nonce=\"n\"", "realm"), "");
  // A value without its closing quote counts as missing, not as the rest of the text.
  EXPECT_EQ(ChallengeValue("Digest realm=\"unclosed", "realm"), "");
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(DigestAuthorization, AUserNameCannotEndItsValueOrAddALine) {
  const std::string line = MakeDigestAuthorization(
      {.challenge = "Digest", .uri = "/", .method = "GET", .user = "a\"b\r\nX: 1", .password = ""});
  // The quote is escaped with a backslash, and the carriage return and line feed are dropped, so
  // "X: 1" stays inside the user name. A challenge without realm and nonce gives both as empty
  // values.
  EXPECT_NE(line.find("username=\"a\\\"bX: 1\", realm=\"\", nonce=\"\""), std::string::npos) << line;
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quorix
