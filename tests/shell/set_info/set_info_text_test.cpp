#include "shell/set_info/set_info_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorix::set_info {
namespace {

TEST(SetInfoText, TheMakerLeavesTheModelAndCorporationLeavesTheMaker) {
  struct Case {
    const char* manufacturer;
    const char* model;
    const char* text;
  } const cases[] = {
      {"XYZ Corporation", "XYZ IPC-1", "XYZ _IPC-1"},  // the blank before the removed word stays
      {"Kestravon Systems", "Kestravon KV-100 Kestravon", "Kestravon_ KV-100 "},
      {"", "IPC-2", "_IPC-2"},
      {"ACME", "ACMEACME", "ACME_"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakerModelText(c.manufacturer, c.model), c.text) << c.manufacturer;
}

TEST(SetInfoText, HostTextsAreToldApartAndOnlyPlainHostsAreTaken) {
  EXPECT_TRUE(IsIpv6Host("2001:db8::1"));
  EXPECT_TRUE(IsIpv6Host("fe80::1"));
  EXPECT_FALSE(IsIpv6Host("192.0.2.1:8080"));  // a single ':' is a name or IPv4
  EXPECT_FALSE(IsIpv6Host("camera.local"));
  for (const char* host : {"192.0.2.20", "camera.local", "2001:db8::1"})
    EXPECT_TRUE(IsPlainHost(host)) << host;
  for (const char* host : {"", "a/b", "user@cam", "cam?x", "cam#x", "cam x", "[::1]", "cam\r\nHost: x"})
    EXPECT_FALSE(IsPlainHost(host)) << host;
}

TEST(SetInfoText, FieldsAreReadWithinTheirWidthAndWrittenCutAndTerminated) {
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(FieldText(unterminated, sizeof unterminated), "abcd");
  char field[6];
  std::memset(field, 0x5A, sizeof field);
  CopyToField(field, "a-long-text");
  EXPECT_STREQ(field, "a-lon");
}

TEST(SetInfoText, ChallengePiecesComeFromBetweenTheirMarkers) {
  const std::string challenge = R"(realm="Cam Realm", nonce="abc123", qop="auth,auth-int")";
  EXPECT_EQ(StringBetween("realm=\"", "\"", challenge), "Cam Realm");  // marker at the very start
  EXPECT_EQ(StringBetween("nonce=\"", "\"", challenge), "abc123");
  EXPECT_EQ(StringBetween("opaque=\"", "\"", challenge), "");
  EXPECT_EQ(StringBetween("qop=\"", "#", challenge), "");  // no end marker
  EXPECT_EQ(TokenizeString(",auth,,auth-int,", ","), (std::vector<std::string>{"auth", "auth-int"}));
  EXPECT_TRUE(TokenizeString("", ",").empty());
}

TEST(SetInfoText, FaultTextsAreComparedAsWritten) {
  EXPECT_TRUE(IsAuthenticationFault("Sender not authorized"));
  EXPECT_FALSE(IsAuthenticationFault("Sender not Authorized"));
  EXPECT_TRUE(IsAuthenticationFault("authentication failed"));
  EXPECT_TRUE(IsFirstLoginFault("FirstLogin required"));
  EXPECT_TRUE(IsFirstLoginFault("firstlogin"));
  EXPECT_FALSE(IsFirstLoginFault("first login"));
}

}  // namespace
}  // namespace quorix::set_info
