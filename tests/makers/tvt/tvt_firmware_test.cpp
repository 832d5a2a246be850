// A TVT camera taking new firmware: the announcement, the slices and the end, with their digests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "simulator/makers/whole_body_server.h"
#include "tests/makers/tvt/tvt_camera.h"

namespace quorix::makers {
namespace {

constexpr const char* kState = "/UpdateState";
constexpr const char* kSlice = "/UpdateSliceFirmware";
constexpr std::size_t kMiB = 1024 * 1024;

// The slices' multipart bodies reach the page as they were sent.
class TvtFirmwareTest : public ::testing::Test {
 protected:
  void Serve(sim::TvtPageSettings settings) {
    m_server.reset();
    m_page = std::make_shared<sim::TvtPage>(std::move(settings));
    m_server = std::make_unique<sim::WholeBodyServer>(m_page);
    ASSERT_TRUE(m_server->Start());
  }
  void SetUp() override { Serve(sim::TypicalTvtCamera()); }
  CTvtCgi Client() const {
    CTvtCgi client;
    client.SetInfo("127.0.0.1", m_server->Port(), "admin", "Tvt!2024");
    return client;
  }
  std::vector<sim::MakerCall> CallsTo(const std::string& path) const {
    std::vector<sim::MakerCall> calls;
    for (const sim::MakerCall& call : m_page->Calls().All()) {
      if (call.path == path) calls.push_back(call);
    }
    return calls;
  }
  std::string FirmwareOf(std::size_t size) {
    std::string path = ::testing::TempDir() + "tvt_firmware_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    m_path = path;
    return path;
  }
  void TearDown() override {
    if (!m_path.empty()) std::filesystem::remove(m_path);
  }
  std::shared_ptr<sim::TvtPage> m_page;
  std::unique_ptr<sim::WholeBodyServer> m_server;
  std::string m_path;
};

TEST_F(TvtFirmwareTest, TheFileArrivesWholeInSlicesBetweenStartAndStop) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> slices;
  };
  const Case cases[] = {{0, {}}, {kMiB, {kMiB}}, {kMiB + 1, {kMiB, 1}}, {2 * kMiB + 5, {kMiB, kMiB, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Serve(sim::TypicalTvtCamera());
    ASSERT_TRUE(Client().UpgradeFirmware(FirmwareOf(c.size).c_str()));
    const sim::TvtUpgrade upgrade = m_page->Upgrade();
    EXPECT_EQ(upgrade.states, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(upgrade.slice_sizes, c.slices);
    EXPECT_TRUE(upgrade.boundaries_match);
    EXPECT_TRUE(upgrade.complete);  // size and digest announced are those received
    EXPECT_EQ(upgrade.announced_size, std::to_string(c.size));
  }
}

TEST_F(TvtFirmwareTest, StateRequestsCarryTheDigestsAndTheNamespace) {
  ASSERT_TRUE(Client().UpgradeFirmware(FirmwareOf(0).c_str()));
  const sim::TvtUpgrade upgrade = m_page->Upgrade();
  EXPECT_EQ(upgrade.announced_digest, "d41d8cd98f00b204e9800998ecf8427e");  // the digest of no bytes
  EXPECT_EQ(upgrade.password_digest.size(), 32u);
  EXPECT_EQ(upgrade.password_digest.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  const auto states = CallsTo(kState);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].body.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" ?><config version=\"1.7\" "
                                 "xmlns=\"http://www.ipc.com/ver10\"><types>",
                                 0),
            0u);
  EXPECT_NE(states[0].body.find("</upgradeInfo></config><password type=\"string\" encryptType=\"md5\" "
                                "maxLen=\"63\"><![CDATA["),
            std::string::npos);
  // The end differs from the announcement only in its state.
  std::string stop = states[1].body;
  const std::string stop_state = ">stop</upgradeState>";
  ASSERT_NE(stop.find(stop_state), std::string::npos);
  stop.replace(stop.find(stop_state), stop_state.size(), ">start</upgradeState>");
  EXPECT_EQ(stop, states[0].body);
}

TEST_F(TvtFirmwareTest, AFailedSliceEndsTheSlicingTheStopStillGoesAndTheResultIsFalse) {
  m_page->FailSlice(1);
  EXPECT_FALSE(Client().UpgradeFirmware(FirmwareOf(2 * kMiB + 1).c_str()));
  EXPECT_EQ(CallsTo(kSlice).size(), 2u);
  EXPECT_EQ(m_page->Upgrade().states, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FALSE(m_page->Upgrade().complete);
}

TEST_F(TvtFirmwareTest, ASliceTheCameraRefusesEndsTheSlicing) {
  m_page->SetFault(kSlice, sim::TvtFault::kRefused);
  EXPECT_FALSE(Client().UpgradeFirmware(FirmwareOf(2 * kMiB).c_str()));
  EXPECT_EQ(CallsTo(kSlice).size(), 1u);
  EXPECT_EQ(CallsTo(kState).size(), 2u);
}

TEST_F(TvtFirmwareTest, TheResultIsTheLastSlicesEvenWhenTheStartOrStopFails) {
  m_page->SetFault(kState, sim::TvtFault::kError);
  EXPECT_TRUE(Client().UpgradeFirmware(FirmwareOf(10).c_str()));
  EXPECT_EQ(CallsTo(kSlice).size(), 1u);
  EXPECT_EQ(CallsTo(kState).size(), 2u);
  EXPECT_FALSE(Client().UpgradeFirmware(FirmwareOf(0).c_str()));  // no slice: the start's result
}

TEST_F(TvtFirmwareTest, AFileThatCannotBeReadSendsNothing) {
  EXPECT_FALSE(Client().UpgradeFirmware("/nonexistent/firmware.bin"));
  EXPECT_FALSE(Client().UpgradeFirmware(nullptr));
  EXPECT_FALSE(Client().UpgradeFirmware(std::filesystem::temp_directory_path().string().c_str()));
  EXPECT_TRUE(m_page->Calls().All().empty());
}

}  // namespace
}  // namespace quorix::makers
