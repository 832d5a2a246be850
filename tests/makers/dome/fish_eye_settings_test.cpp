// A fish-eye camera's param.cgi listing: the lens record that the host's fish-eye command gets, the front
// correction that the set-up asks about, and what the camera saw of the requests.
#include "makers/dome/fish_eye_settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dome_test_camera.h"

namespace quorix::makers {
namespace {

using sim::DomeFault;
using sim::DomeLogin;

// View 1 is current; view 0's values must not be taken. The last line has no line feed.
constexpr const char* kListing =
    "root.Fisheye.F0.Location=Ceiling\n"
    "root.Fisheye.F0.View=1\n"
    "root.Fisheye.F0.View.0.Width=2048\n"
    "root.Fisheye.F0.View.0.Diameter=2000\n"
    "root.Fisheye.F0.View.1.Width=1920\n"
    "root.Fisheye.F0.View.1.Height=1080\n"
    "root.Fisheye.F0.View.1.CenterX=960\n"
    "root.Fisheye.F0.View.1.CenterY=541\n"
    "root.Fisheye.F0.View.1.Diameter=1001";

QuorixFishEyeInfo Expected(int32_t width, int32_t height, int32_t x, int32_t y, int32_t radius) {
  QuorixFishEyeInfo record{};
  record.view_width = width;
  record.view_height = height;
  record.centre_x = x;
  record.centre_y = y;
  record.radius = radius;
  record.fish_eye_type = 104;
  return record;
}

bool Same(const QuorixFishEyeInfo& a, const QuorixFishEyeInfo& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

QuorixFishEyeInfo Untouched() {
  QuorixFishEyeInfo record;
  std::memset(&record, 0x5A, sizeof record);
  return record;
}

class FishEyeTest : public DomeCameraTest {
 protected:
  void ServeListing(std::string listing, DomeLogin login = DomeLogin::kDigest) {
    Serve({.user = "fisheye", .password = "Fish#Eye9", .login = login, .listing = std::move(listing)});
  }
  MakerLogin Login(const std::string& password = "Fish#Eye9") const {
    return {.host = "127.0.0.1", .port = Port(), .user = "fisheye", .password = password};
  }
  // The host command's reading of the listing.
  bool Read(QuorixFishEyeInfo* out, const std::string& password = "Fish#Eye9") const {
    return GetFishEyeSettings(FishEyeLoginOf(Login(password)), out);
  }
};

TEST_F(FishEyeTest, CurrentViewOfTheListingFillsTheRecord) {
  for (const DomeLogin login : {DomeLogin::kDigest, DomeLogin::kBasic}) {
    ServeListing(kListing, login);
    QuorixFishEyeInfo record = Untouched();
    ASSERT_TRUE(Read(&record));
    EXPECT_TRUE(Same(record, Expected(1920, 1080, 960, 541, 500)));
    EXPECT_EQ(Calls().back().target, "/cgi-bin/fisheye/param.cgi?action=list");
    EXPECT_EQ(Calls().back().Header("User-Agent"), "KesGetFishEyeSettings");
  }
}

TEST_F(FishEyeTest, ValuesAreReadWhateverTheLinesEndsAndOrder) {
  const struct {
    const char* name;
    std::string listing;
    QuorixFishEyeInfo record;
  } cases[] = {
      {"carriage returns stop the numbers",
       "root.Fisheye.F0.Location=Wall\r\nroot.Fisheye.F0.View=2\r\nroot.Fisheye.F0.View.2.Width= 1280\r\n"
       "root.Fisheye.F0.View.2.Height=960\r\nroot.Fisheye.F0.View.2.CenterX=640\r\n"
       "root.Fisheye.F0.View.2.CenterY=480\r\nroot.Fisheye.F0.View.2.Diameter=955\r\n",
       Expected(1280, 960, 640, 480, 477)},
      {"view lines before the view's name",
       "root.Fisheye.F0.View.1.Width=800\nroot.Fisheye.F0.View.1.Height=600\nroot.Fisheye.F0.View.1.CenterX=400\n"
       "root.Fisheye.F0.View.1.CenterY=300\nroot.Fisheye.F0.View.1.Diameter=599\nroot.Fisheye.F0.View=1\n"
       "root.Fisheye.F0.Location=Ceiling\n",
       Expected(800, 600, 400, 300, 299)},
      {"empty and odd values give 0",
       "root.Fisheye.F0.Location=\nroot.Fisheye.F0.View=a\nroot.Fisheye.F0.View.a.Width=\n"
       "root.Fisheye.F0.View.a.Height=x9\nroot.Fisheye.F0.View.a.CenterX=99999999999\n"
       "root.Fisheye.F0.View.a.CenterY=-5\nroot.Fisheye.F0.View.a.Diameter=-3\n",
       Expected(0, 0, 2147483647, -5, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServeListing(c.listing);
    QuorixFishEyeInfo record = Untouched();
    ASSERT_TRUE(Read(&record));
    EXPECT_TRUE(Same(record, c.record));
  }
}

TEST_F(FishEyeTest, ListingsWithoutTheKeysOrRefusedLeaveTheRecord) {
  const std::string without_location =
      std::string(kListing).substr(std::strlen("root.Fisheye.F0.Location=Ceiling\n"));
  const std::string without_diameter = std::string(kListing).substr(0, std::string(kListing).rfind("root."));
  const struct {
    const char* name;
    std::string listing;
    DomeFault fault;
    const char* password;
  } cases[] = {
      {"no location", without_location, DomeFault::kNone, "Fish#Eye9"},
      {"no diameter", without_diameter, DomeFault::kNone, "Fish#Eye9"},
      {"refused", kListing, DomeFault::kRefused, "Fish#Eye9"},
      {"not a listing", "", DomeFault::kUnusable, "Fish#Eye9"},
      {"wrong password", kListing, DomeFault::kNone, "wrong"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServeListing(c.listing);
    m_page->SetFault(c.fault);
    QuorixFishEyeInfo record = Untouched();
    EXPECT_FALSE(Read(&record, c.password));
    EXPECT_TRUE(Same(record, Untouched()));
  }
}

TEST_F(FishEyeTest, ListingAddressCarriesTheUserNameAndThePortUnlessZero) {
  EXPECT_EQ(FishEyeListUrl("10.1.1.2", 0, "root"), "http://10.1.1.2/cgi-bin/root/param.cgi?action=list");
  EXPECT_EQ(FishEyeListUrl("[fe80::1]", 8080, "op/../x?y"),
            "http://[fe80::1]:8080/cgi-bin/op%2F..%2Fx%3Fy/param.cgi?action=list");

  ServeListing(kListing);
  FishEyeLogin login = FishEyeLoginOf(Login());
  std::memset(login.user, 'u', sizeof login.user);  // unterminated
  QuorixFishEyeInfo record = Untouched();
  EXPECT_FALSE(GetFishEyeSettings(login, &record));
  EXPECT_FALSE(GetFishEyeSettings(FishEyeLoginOf({.host = "127.0.0.1/x#", .port = Port(), .user = "fisheye"}),
                                  &record));
  EXPECT_FALSE(GetFishEyeSettings(FishEyeLoginOf(Login()), nullptr));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(FishEyeTest, FrontCorrectionIsReadFromTheListing) {
  const struct {
    std::string listing;
    bool front;
    int position;
  } cases[] = {
      {std::string(kListing) + "\nroot.Fisheye.F0.Correction=front\n", true,
       static_cast<int>(std::strlen(kListing) + std::strlen("\nroot.Fisheye.F0."))},
      {std::string(kListing) + "\nroot.Fisheye.F0.Correction=top\n", false, -1},
      {"Correction=front\n", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listing);
    ServeListing(c.listing, DomeLogin::kBasic);
    EXPECT_EQ(IsFishEyeFrontCorrection(Login()), c.front);
    EXPECT_TRUE(Logged("<FishEye> IP(127.0.0.1) iFind(" + std::to_string(c.position) + ") \n"));
  }
  m_page->SetFault(DomeFault::kRefused);
  EXPECT_FALSE(IsFishEyeFrontCorrection(Login()));
  EXPECT_FALSE(IsFishEyeFrontCorrection(Login("wrong")));
}

TEST_F(FishEyeTest, HostCommandAnswersByTheCamerasLine) {
  ServeListing(kListing);
  QuorixFishEyeInfo streamed{};
  streamed.fish_eye_type = 3;
  streamed.reserved_00[0] = 77;
  auto typed = [](int32_t type) {
    QuorixFishEyeInfo record{};
    record.fish_eye_type = type;
    return record;
  };
  const struct {
    const char* manufacturer;
    std::optional<QuorixFishEyeInfo> streamed;
    std::optional<QuorixFishEyeInfo> record;  // none: false
  } cases[] = {
      {"Kestravon_2", streamed, streamed},
      {"KESTRAVON_2", std::nullopt, std::nullopt},
      {"kestravon_4", std::nullopt, Expected(1920, 1080, 960, 541, 500)},
      {"Brimwater_1", std::nullopt, QuorixFishEyeInfo{}},
      {"KESTRAVON_6", std::nullopt, typed(106)},
      {"Kestravon_7", std::nullopt, typed(107)},
      {"KESTRAVON_9", streamed, typed(209)},
      {"KESTRAVON_3", streamed, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manufacturer);
    QuorixFishEyeInfo out = Untouched();
    EXPECT_EQ(OnGetFishEyesSetting(c.manufacturer, FishEyeLoginOf(Login()), c.streamed, &out),
              c.record.has_value());
    EXPECT_TRUE(Same(out, c.record.value_or(Untouched())));
    EXPECT_TRUE(Logged(c.record ? "[ONVIF] CMD_VS_GET_FISH_EYES_SETTING FEType(" +
                                      std::to_string(c.record->fish_eye_type) + ") Succeeded\n"
                                : "[ONVIF] CMD_VS_GET_FISH_EYES_SETTING FAIL!!\n"));
  }
  ASSERT_EQ(Calls().size(), 2u);  // the Kestravon_4 listing, with its Digest retry
}

}  // namespace
}  // namespace quorix::makers
