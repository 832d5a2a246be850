// Pointing the addresses that cameras name at the connection's own host.
#include "base/url.h"

#include <gtest/gtest.h>

namespace quorix {
namespace {

// An address that already names the connection's host keeps its own port, 8000 even on a
// connection to 80, and gets the connection's only when it has none. That comparison ignores case
// and keeps the address's spelling. For another host both parts are replaced, and the port is
// written out even if it is the scheme's default. An address without a path comes back unchanged.
TEST(Url, FixServiceUrlHostPointsAddressesAtTheConnection) {
  struct Case {
    const char* address;
    const char* host;
    int port;
    const char* expected;
  };
  const Case cases[] = {
      {"http://10.0.0.5:8000/onvif/ptz", "1.2.3.4", 8899, "http://1.2.3.4:8899/onvif/ptz"},
      {"http://192.168.0.10/onvif/media", "192.168.0.10", 80, "http://192.168.0.10:80/onvif/media"},
      {"http://1.2.3.4:8000/onvif/media", "1.2.3.4", 80, "http://1.2.3.4:8000/onvif/media"},
      // A host that merely begins with the connection's is another host.
      {"http://10.0.0.25/onvif/media", "10.0.0.2", 80, "http://10.0.0.2:80/onvif/media"},
      {"https://10.0.0.5/onvif/media", "1.2.3.4", 443, "https://1.2.3.4:443/onvif/media"},
      {"http://[fe80::5]:8080/onvif/media", "[fe80::1]", 80, "http://[fe80::1]:80/onvif/media"},
      {"http://[fe80::1]/onvif/media", "[FE80::1]", 8000, "http://[fe80::1]:8000/onvif/media"},
      {"http://10.0.0.5:8000", "1.2.3.4", 80, "http://10.0.0.5:8000"},
      {"", "1.2.3.4", 80, ""},
      // A text that is no address, among them an unclosed bracket, is no address.
      {"not an address", "1.2.3.4", 80, ""},
      {"http://[0.0.0.5:80/onvif/media2_service", "1.2.3.4", 80, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixServiceUrlHost(c.address, c.host, c.port), c.expected) << c.address << " on " << c.host;
  }
}

// The connection's port wins here even when the host already matches, as 80 becoming 8080 shows. A
// rebuilt address leaves out the scheme's default port, so 443 vanishes under https and 8443
// stays, but one that already names this very host and port keeps its :80. A port that is no
// number or out of range fails the whole call, although it would have been replaced.
TEST(Url, SplitServiceUrlRebuildsOnTheConnectionKeepingTheScheme) {
  struct Case {
    const char* address;
    const char* host;
    int port;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"http://192.168.1.9:80/onvif/media2", "192.168.1.9", 80, "http://192.168.1.9:80/onvif/media2"},
      {"http://192.168.1.9:80/onvif/media2", "192.168.1.9", 8080, "http://192.168.1.9:8080/onvif/media2"},
      {"http://10.1.1.1/onvif/media2", "192.168.1.9", 80, "http://192.168.1.9/onvif/media2"},
      {"https://10.1.1.1/onvif/media2", "192.168.1.9", 443, "https://192.168.1.9/onvif/media2"},
      {"https://10.1.1.1/onvif/media2", "192.168.1.9", 8443, "https://192.168.1.9:8443/onvif/media2"},
      {"http://[fe80::9]:81/m2", "[fe80::1]", 80, "http://[fe80::1]/m2"},
      {"http://10.1.1.1:99999/onvif/media2", "192.168.1.9", 80, std::nullopt},
      {"http://10.1.1.1:8o/onvif/media2", "192.168.1.9", 80, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitServiceUrl(c.address, c.host, c.port), c.expected) << c.address;
}

// The host is compared as a whole, so neither a longer host nor the same digits in the query
// count. A missing port follows from the scheme, and colons inside brackets do not start one.
TEST(Url, HostAndPortAreReadFromTheirOwnParts) {
  EXPECT_TRUE(UrlHostIs("http://10.0.0.2:80/x", "10.0.0.2"));
  EXPECT_FALSE(UrlHostIs("http://10.0.0.25:80/x", "10.0.0.2"));
  EXPECT_FALSE(UrlHostIs("http://evil/?10.0.0.2", "10.0.0.2"));
  EXPECT_EQ(ParseUrlPort("http://10.0.0.2/x"), 80);
  EXPECT_EQ(ParseUrlPort("https://10.0.0.2/x"), 443);
  EXPECT_EQ(ParseUrlPort("http://[::1]:8080/x"), 8080);
  EXPECT_EQ(ParseUrlPort("no address"), std::nullopt);
}

TEST(Url, BracketsAndAnAtSignOutsideAnIpv6HostMakeNoAddress) {
  for (const char* address : {"http://[0.0.0.5:80/onvif/device_service", "http://[0.0.0.5", "http://[",
                              "http://a[b]/x", "http://a]b/x", "http://u@[0.0.0.5/x",
                              "http://user@10.0.0.2/x", "http://[fe80::1@x]/x", "http://[[::1]]/x"}) {
    EXPECT_EQ(SplitUrl(address), std::nullopt) << address;
  }
  // The host comes back with its brackets, and the %25 escape stays undecoded.
  EXPECT_EQ(SplitUrl("http://[fe80::1%25eth0]:80/x")->host, "[fe80::1%25eth0]");
  EXPECT_EQ(SplitUrl("http://10.0.0.2/a[1]@b")->path, "/a[1]@b") << "the path may hold them";
}

}  // namespace
}  // namespace quorix
