// The camera spoils the answers a test names: the Nth element of a SOAP body, the Nth member, element or line
// of a maker's answer, removed or emptied, and counts whether each answer had one.
#include <gtest/gtest.h>

#include "simulator/answer_mutation.h"
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kDevice[] = "/onvif/device_service";

TEST_F(CameraTest, EachElementOfAnAnswerCanBeRemovedOrEmptiedInTurnUntilThereIsNoNext) {
  StartCamera();
  // GetHostnameResponse / HostnameInformation / FromDHCP, Name: four elements.
  std::size_t index = 0;
  for (;; ++index) {
    camera->SetMutation("GetHostname", {.index = index, .kind = MutationKind::kRemove});
    const HttpReply reply = Ask(kDevice, Element("GetHostname", kDeviceNs));
    EXPECT_EQ(reply.status, 200);
    if (camera->Mutations().Hits() == 0) {
      EXPECT_EQ(camera->Mutations().Misses(), 1u);
      EXPECT_NE(Find(reply.body, "Name"), "") << "an answer without an Nth element goes out whole";
      break;
    }
    if (index == 0) {
      EXPECT_EQ(reply.body.find("GetHostnameResponse"), std::string::npos) << reply.body;
    }
  }
  EXPECT_EQ(index, 4u);

  camera->SetMutation("GetHostname", {.index = 1, .kind = MutationKind::kEmpty});
  const HttpReply emptied = Ask(kDevice, Element("GetHostname", kDeviceNs));
  EXPECT_NE(emptied.body.find("HostnameInformation"), std::string::npos);
  EXPECT_EQ(emptied.body.find("FromDHCP"), std::string::npos);
  // Other operations are left alone, and a fault is no answer to spoil.
  EXPECT_NE(Find(Ask(kDevice, Element("GetScopes", kDeviceNs)).body, "ScopeItem"), "");
  camera->ClearMutations();
  EXPECT_NE(Find(Ask(kDevice, Element("GetHostname", kDeviceNs)).body, "FromDHCP"), "");
}

struct TextCase {
  const char* name;
  const char* text;
  Mutation mutation;
  const char* expected;  // null: the text has no such element
};

const TextCase kTexts[] = {
    {"json_member", R"({"a":1,"b":{"c":"x"}})", {1, MutationKind::kRemove}, R"({"a":1})"},
    {"json_nested", R"({"a":1,"b":{"c":"x"}})", {2, MutationKind::kEmpty}, R"({"a":1,"b":{"c":""}})"},
    {"json_array_item", R"([{"a":true},7])", {2, MutationKind::kRemove}, R"([{"a":true}])"},
    {"json_past_the_end", R"({"a":[1,2]})", {3, MutationKind::kRemove}, nullptr},
    {"xml_element", "<r><a x=\"1\">t</a><b/></r>", {1, MutationKind::kEmpty}, "<r><a/><b/></r>"},
    {"xml_root", "<r><a/></r>", {0, MutationKind::kRemove}, ""},
    {"xml_past_the_end", "<r><a/></r>", {2, MutationKind::kRemove}, nullptr},
    {"line_emptied", "k=1\nv=2", {1, MutationKind::kEmpty}, "k=1\nv=\n"},
    {"line_removed", "k=1\nv=2", {0, MutationKind::kRemove}, "v=2\n"},
    {"line_past_the_end", "k=1", {1, MutationKind::kRemove}, nullptr},
};

class MutatedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MutatedText, LosesItsNthElement) {
  const TextCase& c = GetParam();
  const auto mutated = MutateText(c.text, c.mutation);
  if (c.expected == nullptr) {
    EXPECT_FALSE(mutated.has_value()) << *mutated;
  } else {
    ASSERT_TRUE(mutated.has_value());
    EXPECT_EQ(*mutated, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Makers, MutatedText, ::testing::ValuesIn(kTexts),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorix::sim::testing
