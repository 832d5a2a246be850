// Presets through the library's exports, on today's simulated camera and on one that chooses its presets'
// tokens itself: what the camera was sent, where it moved, and what the host heard back.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <string>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/preset_records.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr int32_t kSetPreset = 8;
constexpr int32_t kGotoPreset = 9;

class PresetHost {
 public:
  explicit PresetHost(bool own_tokens) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.own_preset_tokens = own_tokens;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    EXPECT_TRUE(m_camera->Start());
    m_object = m_host.Connect(m_camera->Port(), kUser, kPassword);
  }
  ~PresetHost() {
    m_host.Disconnect();
    m_camera->Stop();
  }

  bool Connected() const { return m_object != nullptr; }
  IQuorixPTZ& Ptz() { return *m_object->interfaces.ptz; }
  bool PresetCommand(PresetCmdRecord& record) {
    return m_object->interfaces.connection->Extend(connection_extend::PRESET_COMMAND, &record, sizeof record);
  }
  sim::SimulatedCamera& Camera() { return *m_camera; }
  sim::PtzNode Node() {
    return m_camera->WithState([](sim::CameraState& state) { return state.ptz_nodes.front(); });
  }
  void PanTo(double pan) {
    m_camera->WithState([&](sim::CameraState& state) { state.ptz_nodes.front().pan = pan; });
  }
  // The element of the last request of `operation`: its text, "<none>" when the request lacks it.
  std::string LastText(const std::string& operation, const std::string& element) const {
    std::string body;
    for (const auto& request : m_camera->Requests())
      if (request.operation == operation) body = request.body;
    pugi::xml_document document;
    document.load_string(body.c_str());
    const auto node = document.select_node(("//*[local-name()='" + element + "']").c_str()).node();
    return node ? node.text().as_string() : "<none>";
  }

 private:
  test::OneCameraHost m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  IQuorixObject* m_object = nullptr;
};

TEST(Presets, GoToFindsThePresetThatSetNamedWhateverTokenTheCameraChose) {
  const struct {
    bool own_tokens;
    const char* token;
  } cases[] = {{false, "1"}, {true, "PresetToken_1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    PresetHost host(c.own_tokens);
    ASSERT_TRUE(host.Connected());
    host.PanTo(0.5);
    EXPECT_FALSE(host.Ptz().PTZCommand(0, kSetPreset, 3, 0)) << "storing answers false";
    EXPECT_EQ(host.LastText("SetPreset", "PresetToken"), "<none>") << "a new preset";
    EXPECT_EQ(host.LastText("SetPreset", "PresetName"), "3");
    ASSERT_EQ(host.Node().presets.size(), 1u);
    EXPECT_EQ(host.Node().presets[0].token, c.token);

    host.PanTo(-0.5);
    EXPECT_TRUE(host.Ptz().PTZCommand(0, kGotoPreset, 3, 0));
    EXPECT_EQ(host.LastText("GotoPreset", "PresetToken"), c.token);
    EXPECT_DOUBLE_EQ(host.Node().pan, 0.5) << "back where preset 3 was stored";

    // No preset of that name: the search by number follows, and the camera refuses what it does not know.
    EXPECT_FALSE(host.Ptz().PTZCommand(0, kGotoPreset, 5, 0));
    EXPECT_EQ(host.LastText("GotoPreset", "PresetToken"), "4");
  }
}

TEST(Presets, TheHostsRecordSetsANewPresetWithoutAnEmptyTokenAndAGivenOneWithIt) {
  for (const bool own_tokens : {false, true}) {
    SCOPED_TRACE(own_tokens);
    PresetHost host(own_tokens);
    ASSERT_TRUE(host.Connected());
    PresetCmdEntry entry{};
    std::strcpy(entry.name, "Gate");
    PresetCmdRecord record{};
    record.command = kPresetSet;
    record.entries = &entry;
    EXPECT_TRUE(host.PresetCommand(record));
    EXPECT_EQ(host.LastText("SetPreset", "PresetToken"), "<none>");
    ASSERT_EQ(host.Node().presets.size(), 1u);
    const std::string token = host.Node().presets[0].token;
    EXPECT_EQ(token, own_tokens ? "PresetToken_1" : "1");

    std::strcpy(entry.token, token.c_str());
    std::strcpy(entry.name, "Gate 2");
    EXPECT_TRUE(host.PresetCommand(record));
    EXPECT_EQ(host.LastText("SetPreset", "PresetToken"), token);
    ASSERT_EQ(host.Node().presets.size(), 1u) << "the same preset, renamed";
    EXPECT_EQ(host.Node().presets[0].name, "Gate 2");
  }
}

}  // namespace
}  // namespace quorix
