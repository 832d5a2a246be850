// The stricter cameras: the program's options and preset, and a pull point that answers only at its
// subscription address, up to a number of live subscriptions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "simulator/camera_fixture.h"
#include "simulator/strict_camera.h"

namespace quorix::sim::testing {
namespace {

constexpr char kCreate[] =
    R"(<tev:CreatePullPointSubscription xmlns:tev="http://www.onvif.org/ver10/events/wsdl"/>)";
constexpr char kPull[] =
    R"(<tev:PullMessages xmlns:tev="http://www.onvif.org/ver10/events/wsdl"><tev:Timeout>PT0S</tev:Timeout>)"
    R"(<tev:MessageLimit>1</tev:MessageLimit></tev:PullMessages>)";
constexpr char kUnsubscribe[] = R"(<wsnt:Unsubscribe xmlns:wsnt="http://docs.oasis-open.org/wsn/b-2"/>)";

std::optional<std::string> Parse(std::vector<std::string> arguments, CameraSettings& settings) {
  std::vector<char*> argv;
  argv.reserve(arguments.size());
  // The pointers lead into the strings of arguments, which is this function's own copy and
  // outlives the call, so the parser gets writable text as it would from main. There is no program
  // name in front, hence index 0.
  for (auto& argument : arguments) argv.push_back(argument.data());
  int index = 0;
  auto result = ParseStrictOption(static_cast<int>(argv.size()), argv.data(), &index, settings);
  // An empty text means that the option was taken, nullopt that it is not one of these, and any
  // other text that it was refused. When taken, index must stand on the last argument used: 0 for
  // --strict, 1 for --subscription-limit 3.
  if (result && result->empty()) {
    EXPECT_EQ(index, static_cast<int>(argv.size()) - 1) << "the option's value is taken with it";
  }
  return result;
}

TEST(StrictOptionsTest, EachOptionSwitchesItsWayAndThePresetAllButTheCapabilitiesFault) {
  CameraSettings strict;
  ASSERT_EQ(Parse({"--strict"}, strict), std::string());
  EXPECT_TRUE(strict.pull_point_at_subscription && strict.io_at_deviceio_only && strict.no_imaging &&
              strict.own_preset_tokens && strict.soap11_only);
  EXPECT_EQ(strict.subscription_limit, kStrictSubscriptionLimit);
  EXPECT_FALSE(strict.capabilities_in_device_namespace);

  CameraSettings one;
  ASSERT_EQ(Parse({"--capabilities-in-device-namespace"}, one), std::string());
  EXPECT_TRUE(one.capabilities_in_device_namespace);
  EXPECT_FALSE(one.pull_point_at_subscription);
  ASSERT_EQ(Parse({"--subscription-limit", "3"}, one), std::string());
  EXPECT_EQ(one.subscription_limit, 3);

  CameraSettings untouched;
  EXPECT_EQ(Parse({"--port"}, untouched), std::nullopt) << "not one of these";
  // value_or turns nullopt into an empty text, so this passes for a refusal with words and fails
  // both for an option taken and for one not recognised.
  EXPECT_NE(Parse({"--subscription-limit"}, untouched).value_or(""), "");
  EXPECT_NE(Parse({"--subscription-limit", "-1"}, untouched).value_or(""), "");
  // The refused values have left the limit as it was.
  EXPECT_EQ(untouched.subscription_limit, 0);
}

class StrictPullPointTest : public CameraTest {};

TEST_F(StrictPullPointTest, PullsAnswerOnlyAtTheSubscriptionAddressAndUnsubscribeMakesRoom) {
  CameraSettings settings = DefaultSettings();
  settings.pull_point_at_subscription = true;
  settings.subscription_limit = 2;
  StartCamera(settings);
  const std::string device = camera->DeviceServiceUrl();
  const std::string origin = device.substr(0, device.find("/onvif/"));

  EXPECT_EQ(Find(Ask("/onvif/events", kCreate).body, "Address"), origin + "/onvif/pull_point?sub=1");
  EXPECT_EQ(Ask("/onvif/events", kCreate).status, 200);
  EXPECT_EQ(Ask("/onvif/events", kCreate).status, 500) << "a third live subscription";

  const HttpReply at_service = Ask("/onvif/events", kPull);
  EXPECT_EQ(at_service.status, 400);
  EXPECT_NE(at_service.body.find("wsrf-rw:ResourceUnknownFault"), std::string::npos) << at_service.body;
  // Refused at the service address like the pull, so both subscriptions are still live and the
  // limit is still reached.
  EXPECT_EQ(Ask("/onvif/events", kUnsubscribe).status, 400);
  // The pull asks for a waiting time of zero, so the test does not have to sit out a timeout.
  EXPECT_EQ(Ask("/onvif/pull_point?sub=1", kPull).status, 200);
  EXPECT_EQ(Ask("/onvif/pull_point?sub=9", kPull).status, 400) << "no such subscription";

  EXPECT_EQ(Ask("/onvif/pull_point?sub=1", kUnsubscribe).status, 200);
  EXPECT_EQ(Ask("/onvif/pull_point?sub=1", kPull).status, 400) << "gone";
  // Numbers go on and are not reused: 1 and 2 were given out, the refused request took none, so
  // the next is 3. An address that was unsubscribed thus does not come to mean a new subscription
  // here.
  EXPECT_EQ(Find(Ask("/onvif/events", kCreate).body, "Address"), origin + "/onvif/pull_point?sub=3")
      << "room for one more";
  EXPECT_EQ(camera->Requests().back().target, "/onvif/events");
}

}  // namespace
}  // namespace quorix::sim::testing
