// The host's I/O detail record: read from the camera's capabilities and relays, and written back as relay
// modes and delays.
#include <cstring>

#include "control/io_fixture.h"

namespace quorix::control::testing {
namespace {

IoDetailInfo Garbage() {
  IoDetailInfo record;
  std::memset(&record, 0xAB, sizeof record);
  return record;
}

bool AllZero(const IoDetailInfo& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  return std::all_of(bytes, bytes + sizeof record, [](unsigned char b) { return b == 0; });
}

TEST_F(IoTest, ACameraWithTwentyRelaysAndLongTokensFillsTheRecordWithinItsFields) {
  Start({.relays = 20, .inputs = 20});
  const std::string long_token(40, 'R');
  Relays([&](auto& relays) {
    relays[0] = {.token = long_token, .mode = "Monostable", .delay_time = "PT2.5S", .idle_state = "closed"};
    relays[2].mode = "Monostable";
    relays[15].token = "LastInRecord";
  });
  IoDetailInfo record = Garbage();
  EXPECT_TRUE(m_io->getiodetail(&record));

  EXPECT_EQ(record.input_count, 16);
  EXPECT_EQ(record.output_count, 16);
  EXPECT_EQ(record.mask_04, 0x0FFFFFFFu);
  EXPECT_EQ(record.reserved_08, 0u);
  EXPECT_EQ(record.reserved_478, 0u);
  for (unsigned char b : record.reserved_0c) EXPECT_EQ(b, 0);
  for (unsigned char b : record.reserved_46e) EXPECT_EQ(b, 0);
  EXPECT_STREQ(record.input_names[0], "Input 1");
  EXPECT_STREQ(record.input_names[15], "Input 16");
  EXPECT_EQ(std::string(record.output_names[0]), long_token.substr(0, 31));
  EXPECT_EQ(record.output_names[0][31], '\0');
  EXPECT_STREQ(record.output_names[1], "RelayOutput_2");
  EXPECT_STREQ(record.output_names[15], "LastInRecord");

  EXPECT_EQ(record.relay_idle_closed[0], 1);
  EXPECT_EQ(record.relay_idle_closed[1], 0);
  EXPECT_EQ(record.relay_delay_seconds[0], 2);
  EXPECT_EQ(record.relay_delay_seconds[1], 1);
  EXPECT_EQ(record.output_mode_mask, 0xFFFAu) << "bit i for each bistable relay among the first 16";
  EXPECT_EQ(record.relay_mode, 1) << "the mode of the last relay in the record";
  EXPECT_EQ(m_io->InputCount(), 16);
  EXPECT_EQ(m_io->OutputCount(), 16);
  EXPECT_TRUE(Logged("[ONVIF RELAY] getiodetail ip(127.0.0.1) out(16) output relay mode(fffa) \n"));
}

TEST_F(IoTest, TheDelayByteIsWholeSecondsHeldWithinAByte) {
  Start({.relays = 4, .inputs = 0});
  Relays([](auto& relays) {
    relays[0].delay_time = "PT2.5S";
    relays[1].delay_time = "PT300S";
    relays[2].delay_time = "PT0.9S";
    relays[3].delay_time = "-PT5S";
  });
  IoDetailInfo record{};
  ASSERT_TRUE(m_io->getiodetail(&record));
  EXPECT_EQ(record.relay_delay_seconds[0], 2);
  EXPECT_EQ(record.relay_delay_seconds[1], 255) << "a long delay does not wrap";
  EXPECT_EQ(record.relay_delay_seconds[2], 0);
  EXPECT_EQ(record.relay_delay_seconds[3], 0);
}

TEST_F(IoTest, RefusedCapabilitiesLeaveAZeroRecordAndTheLastCounts) {
  Start({.relays = 2, .inputs = 3});
  IoDetailInfo record{};
  ASSERT_TRUE(m_io->getiodetail(&record));
  m_camera->SetFault("GetCapabilities", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  record = Garbage();
  EXPECT_FALSE(m_io->getiodetail(&record, "2024-01-02T03:04:05Z"));
  EXPECT_TRUE(AllZero(record));
  EXPECT_EQ(m_io->InputCount(), 3);
  EXPECT_EQ(m_io->OutputCount(), 2);

  EXPECT_FALSE(m_io->getiodetail(nullptr));
  EXPECT_EQ(m_io->InputCount(), 0) << "a null record clears the counts";
  EXPECT_EQ(m_io->OutputCount(), 0);
}

TEST_F(IoTest, RefusedRelaysGiveNumberedOutputNamesFromTheCapabilities) {
  Start({.relays = 2, .inputs = 1});
  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  IoDetailInfo record = Garbage();
  EXPECT_TRUE(m_io->getiodetail(&record));
  EXPECT_EQ(record.output_count, 2);
  EXPECT_STREQ(record.output_names[0], "Output1");
  EXPECT_STREQ(record.output_names[1], "Output2");
  EXPECT_EQ(record.output_names[2][0], '\0');
  EXPECT_EQ(record.output_mode_mask, 0u);
  EXPECT_EQ(m_io->OutputCount(), 2);
  EXPECT_TRUE(Logged("[ONVIF RELAY] IP(127.0.0.1) GetRelayOutput fail in(1) out(2) \n"));
}

TEST_F(IoTest, ALineWithoutInputsOrRelaysIsNotAskedForItsRelays) {
  Start({.relays = 0, .inputs = 0, .manufacturer = "Kestravon_7"});
  IoDetailInfo record = Garbage();
  EXPECT_TRUE(m_io->getiodetail(&record));
  EXPECT_EQ(record.input_count, 0);
  EXPECT_EQ(record.output_count, 0);
  EXPECT_EQ(record.mask_04, 0x0FFFFFFFu);
  EXPECT_EQ(m_camera->RequestCount("GetRelayOutputs"), 0u);
}

TEST_F(IoTest, WithTheIoQueryOffTheRecordIsZeroAndNothingIsSent) {
  Start({.relays = 2, .inputs = 2, .manufacturer = "Grandstream", .query_io = false});
  IoDetailInfo record = Garbage();
  EXPECT_FALSE(m_io->getiodetail(&record));
  EXPECT_TRUE(AllZero(record));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(IoTest, TheResetRecordIsZeroBarItsWordAfterTheCounts) {
  IoDetailInfo record = Garbage();
  ResetIoDetail(record);
  EXPECT_EQ(record.mask_04, 0xFFFF0000u);
  record.mask_04 = 0;
  EXPECT_TRUE(AllZero(record));
}

TEST_F(IoTest, ModesAndDelaysFromTheRecordReachTheCameraWithItsIdleStates) {
  Start({.relays = 3});
  Relays([](auto& relays) {
    relays[0].idle_state = "closed";
    relays[1].delay_time = "PT4S";
  });
  IoDetailInfo record{};
  record.output_mode_mask = 0x2;  // relay 1 bistable
  record.relay_delay_seconds[0] = 0;
  record.relay_delay_seconds[1] = 9;
  record.relay_delay_seconds[2] = 7;
  EXPECT_TRUE(m_io->SetIODetail(&record));

  const auto relays = CameraRelays();
  EXPECT_EQ(relays[0].mode, "Monostable");
  EXPECT_EQ(relays[0].delay_time, "PT00H00M05S") << "a delay of 0 sends five seconds";
  EXPECT_EQ(relays[0].idle_state, "closed");
  EXPECT_EQ(relays[1].mode, "Bistable");
  EXPECT_EQ(relays[1].delay_time, "PT00H00M04S") << "a bistable relay keeps the camera's delay";
  EXPECT_EQ(relays[2].mode, "Monostable");
  EXPECT_EQ(relays[2].delay_time, "PT00H00M07S");
  EXPECT_EQ(relays[2].idle_state, "open");
  EXPECT_TRUE(Logged("<ONVIF> SetIODetail Output Pin(0) Mode(0) Time(5000) succeeded \n"));
  EXPECT_TRUE(Logged("<ONVIF> SetIODetail Output Pin(1) Mode(1) Time(5000) succeeded \n"));
  EXPECT_TRUE(Logged("<ONVIF> SetIODetail Output Pin(2) Mode(0) Time(7000) succeeded \n"));
}

TEST_F(IoTest, ARefusedChangeMakesTheResultFalseButTheOthersGoOut) {
  Start({.relays = 3});
  m_camera->SetFault("SetRelayOutputSettings",
                     {.kind = sim::FaultKind::kSoapFault, .reason = "locked", .times = 1});
  IoDetailInfo record{};
  record.output_mode_mask = 0x7;
  EXPECT_FALSE(m_io->SetIODetail(&record));
  EXPECT_EQ(m_camera->RequestCount("SetRelayOutputSettings"), 3u);
  EXPECT_TRUE(Logged("<ONVIF> SetIODetail Output Pin(0) Mode(1) Time(1000) Error!! \n"));
  EXPECT_TRUE(Logged("<ONVIF> SetIODetail Output Pin(2) Mode(1) Time(1000) succeeded \n"));

  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  m_camera->ClearRequests();
  EXPECT_FALSE(m_io->SetIODetail(&record)) << "a refused listing is a failure";
  EXPECT_EQ(m_camera->RequestCount("SetRelayOutputSettings"), 0u);
  EXPECT_FALSE(m_io->SetIODetail(nullptr));
}

TEST_F(IoTest, OnlyTheSixteenRelaysThatTheRecordDescribesAreChanged) {
  Start({.relays = 20});
  IoDetailInfo record{};
  record.output_mode_mask = 0xFFFFFFFF;
  EXPECT_TRUE(m_io->SetIODetail(&record));
  EXPECT_EQ(m_camera->RequestCount("SetRelayOutputSettings"), 16u);
}

}  // namespace
}  // namespace quorix::control::testing
