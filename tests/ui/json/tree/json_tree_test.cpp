// The tree-view text of the writer's documents: its exact form, what camera text can and cannot do to it,
// and that any input, however broken, ends quickly.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "ui/json/tree/json_tree.h"

namespace quorix::ui::json {
namespace {

std::string Tree(std::string_view input) {
  std::string output;
  Json2Tree(input, output);
  return output;
}

// The node forms, to keep the expectations readable.
std::string Leaf(std::string_view name, std::string_view value) {
  return std::string(R"({"text":"<b>)") + std::string(name) + "</b>: <span style=color:blue>" +
         std::string(value) + R"(</span>", "leaf":true})";
}
std::string Element(std::string_view text) {
  return std::string(R"({"text":")") + std::string(text) + R"(</span>", "leaf":true})";
}
std::string Branch(std::string_view name, std::string_view children) {
  return std::string(R"({"text":"<b>)") + std::string(name) +
         R"(</b>: <span style=color:blue></span>", "leaf":false,"children":[)" + std::string(children) + "]}";
}
std::string DummyRoot(std::string_view children) {
  return std::string(R"({"text":"<b>DummyRoot</b>", "leaf":false,"children":[)") + std::string(children) +
         "]}";
}

bool IsJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) && parsed.isArray();
}

TEST(Json2TreeTest, GivesTheWorkedExamplesExactly) {
  EXPECT_EQ(Tree(R"({"a":1,"b":{"c":"x"}})"),
            R"([{"text":"<b>a</b>: <span style=color:blue>1</span>", "leaf":true},{"text":"<b>b</b>: )"
            R"(<span style=color:blue></span>", "leaf":false,"children":[{"text":"<b>c</b>: )"
            R"(<span style=color:blue>x</span>", "leaf":true}]}])");
  EXPECT_EQ(Tree(R"({"Profiles":[{"Name":"P1", "token":"t1", "PTZ":"null"}]})"),
            R"([{"text":"<b>Profiles</b>: <span style=color:blue></span>", "leaf":false,"children":[)"
            R"({"text":"<b>DummyRoot</b>", "leaf":false,"children":[{"text":"<b>Name</b>: )"
            R"(<span style=color:blue>P1</span>", "leaf":true},{"text":"<b>token</b>: )"
            R"(<span style=color:blue>t1</span>", "leaf":true}]}]}])");
}

TEST(Json2TreeTest, WritesEachMemberAsItsNode) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"", ""},
      {" \t\r\n\v\f ", ""},
      // White space goes everywhere, inside values too, and after the last brace.
      {"{ \"Name\" : \"Main Stream\" }\n ", "[" + Leaf("Name", "MainStream") + "]"},
      // A value of exactly null goes with its comma, wherever it stands, quoted or not.
      {R"({"a":"null","b":"x"})", "[" + Leaf("b", "x") + "]"},
      {R"({"b":"x","a":"null"})", "[" + Leaf("b", "x") + "]"},
      {R"({"a":null,"b":1})", "[" + Leaf("b", "1") + "]"},
      {R"({"b":1,"a":null})", "[" + Leaf("b", "1") + "]"},
      // ... and only such a value.
      {R"({"nullable":"x","v":"nullx","w":"anull"})",
       "[" + Leaf("nullable", "x") + "," + Leaf("v", "nullx") + "," + Leaf("w", "anull") + "]"},
      // Inside a quoted text, colons, commas and brackets are the text's own.
      {R"({"Uri":"rtsp://10.0.0.1:554/a,b[1]{2}"})",
       "[" + Leaf("Uri", "rtsp://10.0.0.1:554/a,b[1]{2}") + "]"},
      // Escapes stay as written, so an escaped quote neither ends the value nor the label.
      {R"({"Name":"say \"hi\" \\ \n \u00e9"})", "[" + Leaf("Name", R"(say\"hi\"\\\n\u00e9)") + "]"},
      // Camera text cannot open markup.
      {R"({"<i>":"a&b<script>"})", "[" + Leaf("&lt;i&gt;", "a&amp;b&lt;script&gt;") + "]"},
      // Lists of texts and of numbers: one leaf per element; null elements go.
      {R"({"IPv4Address":["10.0.0.1","10.0.0.2"]})",
       "[" + Branch("IPv4Address", Element("10.0.0.1") + "," + Element("10.0.0.2")) + "]"},
      {R"({"Mode":[0,1,2]})",
       "[" + Branch("Mode", Element("0") + "," + Element("1") + "," + Element("2")) + "]"},
      {R"({"Scopes":[null,{"ScopeDef":0},null]})",
       "[" + Branch("Scopes", DummyRoot(Leaf("ScopeDef", "0"))) + "]"},
      {R"({"GetUsers":[]})", "[" + Branch("GetUsers", "") + "]"},
      // The writer's forms with a comma before a closing brace, and a bare member without braces.
      {R"({"A":{"AnalyticsModule":"null",},"B":1})", "[" + Branch("A", "") + "," + Leaf("B", "1") + "]"},
      {R"("Configurations":"null")", ""},
  };
  for (const auto& [input, tree] : cases) EXPECT_EQ(Tree(input), tree) << input;
}

TEST(Json2TreeTest, KeepsWhatTheOutputHeldAndMakesItsOwnArray) {
  std::string output = "kept";
  Json2Tree(R"({"a":1})", output);
  EXPECT_EQ(output, "kept[" + Leaf("a", "1") + "]");
}

// Documents as the writer makes them, camera texts with quotes deleted and the rest escaped.
constexpr std::string_view kProfiles =
    R"({"Profiles":[{"Name":"Main, HD <1> & [2]", "token":"P\\1", "IsSupportH265":"1", "IsMedia2":"0", )"
    R"("VideoSourceConfiguration":{"Bounds":{"x":0, "y":0, "width":1920, "height":1080},"Name":"VS", )"
    R"("SourceToken":"src", "token":"vs", "UseCount":2},"AudioSourceConfiguration":"null",)"
    R"("VideoEncoderConfiguration":{"Name":"VE", "token":"ve", "SessionTimeout":60000, "UseCount":1, )"
    R"("Encoding":2, "Quality":4.5, "Resolution":{"Width":1920, "Height":1080},"RateControl":"null",)"
    R"("MPEG4":"null","H264":{"GovLength":30, "H264Profile":1},"Multicast":{"Port":0, "TTL":0, "AutoStart":0, )"
    R"("Address":{"Type":0, "IPv4Address":"0.0.0.0", "IPv6Address":"null"}}},"PTZConfiguration":"null"}]})";
constexpr std::string_view kImagingOptions =
    R"({"ImagingOptions":{"Brightness":{ "min":0,"max":100}, "ColorSaturation":"null", )"
    R"("BacklightCompensation":{"Mode":[0,1], "Level":"null"},"IrCutFilterModes":[0,1,2], )"
    R"("WideDynamicRange":"null"}})";
constexpr std::string_view kNetworkInterfaces =
    R"({"GetNetworkInterfaces":[{"token":"eth0", "Enabled":1, "Info":{"Name":"eth\n0", "HwAddress":"a:b", )"
    R"("MTU":1500},"IPv4":{"Enabled":1, "Config":{"LinkLocal":"null", "FromDHCP":{"Address":"10.0.0.9", )"
    R"("PrefixLength":24}, "DHCP":1, "Manual":[{"Address":"10.0.0.2", "PrefixLength":24},null]}},)"
    R"("IPv6":"null"}]})";
constexpr std::string_view kAnalytics =
    R"({"VideoAnalyticsConfiguration":{"Name":"VA", "token":"va", "UseCount":1, )"
    R"("AnalyticsEngineConfiguration":{"AnalyticsModule":"null",},"RuleEngineConfiguration":{"Rule":"null"}}})";
constexpr std::string_view kGateway =
    R"({"GetNetworkDefaultGateway":{"NetworkGateway":{"IPv4Address":["10.0.0.1"],"IPv6Address":[]}}})";
constexpr std::string_view kNtp =
    R"({"GetNTP":{"NTPInformation":{"FromDHCP":0, "NTPFromDHCP":[null],"NTPManual":[{"Address":0, )"
    R"("IPv4Address":"1.2.3.4", "IPv6Address":"null", "DNSname":"null"}]}}})";
constexpr std::string_view kAudioOptions =
    R"({"Options":[{"Encoding":0, "BitrateList":{"Items":[64,128]}, "SampleRateList":{"Items":"null"}}]})";

TEST(Json2TreeTest, WritesValidJsonForTheWritersDocuments) {
  for (const auto document :
       {kProfiles, kImagingOptions, kNetworkInterfaces, kAnalytics, kGateway, kNtp, kAudioOptions}) {
    const auto tree = Tree(document);
    EXPECT_TRUE(IsJson(tree)) << document << "\n" << tree;
  }
}

TEST(Json2TreeTest, EndsQuicklyOnAnyInput) {
  // Deep nesting is a counter, not a recursion.
  constexpr std::size_t kDeep = 1'000'000;
  const std::string deep =
      std::string(kDeep, '[') + std::string(kDeep, '{') + "\"a\":\"b" + std::string(kDeep, '}');
  const auto started = std::chrono::steady_clock::now();
  const auto tree = Tree(deep);
  EXPECT_LT(tree.size(), 64 * deep.size());
  // Broken text of every kind: the output grows with the input and nothing else happens.
  std::mt19937 random(8);
  constexpr std::string_view kAlphabet = "{}[]\":,\\nul0 a<&\x01\xff";
  for (int round = 0; round < 20'000; ++round) {
    std::string input(random() % 64, ' ');
    for (auto& c : input) c = kAlphabet[random() % kAlphabet.size()];
    EXPECT_LT(Tree(input).size(), 64 * (input.size() + 1)) << input;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
}  // namespace quorix::ui::json
