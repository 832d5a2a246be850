// A camera's input and relay tokens for events, switching a relay, and the host's relay count words.
#include <algorithm>

#include "control/io_fixture.h"

namespace quorix::control::testing {
namespace {

// The tokens are renamed in the simulator after Start, so the load has to read them from the
// camera when it is called. Both lists keep the camera's order, and the index a lookup hands back
// is the position in its list: "Door" is second, so it gives 1.
TEST_F(IoTest, TokensLoadInTheCamerasOrderAndAreFoundWithoutRegardToCase) {
  Start({.relays = 2, .inputs = 2});
  m_camera->WithState([](sim::CameraState& state) {
    state.inputs[1].token = "Door";
    state.relays[0].token = "AlarmOut_A";
  });
  EXPECT_TRUE(m_io->LoadIoTokens());

  EXPECT_EQ(m_io->InputTokens(), (std::vector<std::string>{"DigitalInput_1", "Door"}));
  EXPECT_EQ(m_io->RelayTokens(), (std::vector<std::string>{"AlarmOut_A", "RelayOutput_2"}));
  // These two requests are the whole traffic, inputs first and relays second, because Start itself
  // sends nothing to the camera.
  const auto requests = m_camera->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].operation, "GetDigitalInputs");
  EXPECT_EQ(requests[0].service, "device") << "device-IO requests go to the device address";
  EXPECT_EQ(requests[1].operation, "GetRelayOutputs");
  // Logged compares whole lines, so the space before the newline and the zero-based number in
  // brackets are part of what is checked.
  EXPECT_TRUE(Logged("<ONVIF_IO> IP(127.0.0.1) Input(1) token(Door) \n"));
  EXPECT_TRUE(Logged("<ONVIF_IO> IP(127.0.0.1) Output(0) token(AlarmOut_A) \n"));

  int32_t pin = -7;
  EXPECT_TRUE(m_io->FindRelayToken("RELAYOUTPUT_2", &pin));
  EXPECT_EQ(pin, 1);
  EXPECT_TRUE(m_io->FindInputToken("door", &pin));
  EXPECT_EQ(pin, 1);
  EXPECT_TRUE(m_io->FindInputToken("digitalinput_1", &pin));
  EXPECT_EQ(pin, 0);
  // Back to a number that no lookup yields, since the successful lookups above left 0 here. The
  // one check at the end then covers each failing call that was given the pointer.
  pin = -7;
  EXPECT_FALSE(m_io->FindInputToken("AlarmOut_A", &pin)) << "each kind has its own list";
  // A lookup matches whole tokens: "AlarmOut_" is only the beginning of "AlarmOut_A" and is not
  // found.
  EXPECT_FALSE(m_io->FindRelayToken("AlarmOut_", &pin));
  EXPECT_FALSE(m_io->FindRelayToken(nullptr, &pin));
  EXPECT_FALSE(m_io->FindRelayToken("AlarmOut_A", nullptr));
  EXPECT_EQ(pin, -7) << "a token not found leaves the index alone";
}

TEST_F(IoTest, AListThatTheCameraRefusesKeepsWhatItHeldAndClearingEmptiesBoth) {
  Start({.relays = 1, .inputs = 1});
  m_io->LoadIoTokens();
  m_camera->WithState([](sim::CameraState& state) {
    state.inputs[0].token = "NewInput";
    state.relays[0].token = "NewRelay";
  });
  // Only the input query fails, so the second load must treat the two lists apart: the inputs stay
  // as first loaded, although the camera now has NewInput, while the relays are replaced.
  m_camera->SetFault("GetDigitalInputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  m_io->LoadIoTokens();
  EXPECT_EQ(m_io->InputTokens(), std::vector<std::string>{"DigitalInput_1"});
  EXPECT_EQ(m_io->RelayTokens(), std::vector<std::string>{"NewRelay"});

  EXPECT_TRUE(m_io->ClearIoTokens());
  int32_t pin = 0;
  EXPECT_FALSE(m_io->FindInputToken("DigitalInput_1", &pin));
  EXPECT_FALSE(m_io->FindRelayToken("NewRelay", &pin));
}

TEST_F(IoTest, ARelaySwitchReachesTheCameraActiveOnlyForTriggerOne) {
  Start({.relays = 2});
  struct Case {
    int32_t trigger;
    const char* state;
  };
  // Trigger 1 comes again before 2 so that the relay is active when 2 arrives. Straight after 0, a
  // switch that ignored trigger 2 would pass unnoticed.
  for (const Case c : {Case{1, "active"}, Case{0, "inactive"}, Case{1, "active"}, Case{2, "inactive"}}) {
    EXPECT_TRUE(m_io->SetRelayState(1, c.trigger)) << c.trigger;
    EXPECT_EQ(CameraRelays()[1].logical_state, c.state) << c.trigger;
    EXPECT_EQ(CameraRelays()[0].logical_state, "inactive") << "only the pin's relay changes";
  }
  EXPECT_TRUE(Logged("<ONVIF> SetRelayState Pin(1) Trigger(2) Mode(1) succeeded\n"));
}

TEST_F(IoTest, ARelaySwitchBeyondTheRelaysOrRefusedIsFalse) {
  Start({.relays = 2});
  EXPECT_FALSE(m_io->SetRelayState(2, 1));
  // Read as signed this is -1, which a signed comparison with the 2 relays would let through.
  EXPECT_FALSE(m_io->SetRelayState(0xFFFFFFFFu, 1));
  EXPECT_EQ(m_camera->RequestCount("SetRelayOutputState"), 0u) << "nothing is sent for a pin out of range";

  m_camera->SetFault("SetRelayOutputState", {.kind = sim::FaultKind::kSoapFault, .reason = "locked"});
  EXPECT_FALSE(m_io->SetRelayState(0, 1));
  EXPECT_TRUE(Logged("<ONVIF> SetRelayState Pin(0) Trigger(1) Fail\n"));

  m_camera->ClearFaults();
  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  // The request log is emptied so that the count of 0 below belongs to the next call alone. That
  // call reads the relay list first and, when the list is refused, sends no switch.
  m_camera->ClearRequests();
  EXPECT_FALSE(m_io->SetRelayState(0, 1));
  EXPECT_EQ(m_camera->RequestCount("SetRelayOutputState"), 0u);
}

TEST_F(IoTest, TheCountWordsAddOneAndABitPerRelayTheSecondForIdleOpenRelays) {
  Start({.relays = 3});
  Relays([](auto& relays) {
    for (auto& relay : relays) relay.idle_state = "closed";
    relays[1].idle_state = "open";
  });
  uint32_t relays = 0;
  uint32_t idle_open = 0;
  EXPECT_TRUE(m_io->GetRelayOutputCount(&relays, &idle_open));
  // The low half counts the relays and bit 16 + i marks relay i: 3 relays give 3 + 0x10000 +
  // 0x20000 + 0x40000 = 0x70003. In the second word only relay 1 rests open, hence 1 + 0x20000.
  EXPECT_EQ(relays, 0x70003u);
  EXPECT_EQ(idle_open, 0x20001u);
  // The second call adds 0x70003 to the first result and gives 0xE0006, whose upper half is no
  // longer one bit per relay. A caller that wants plain values must set both words to 0 first.
  EXPECT_TRUE(m_io->GetRelayOutputCount(&relays, &idle_open));
  EXPECT_EQ(relays, 2 * 0x70003u) << "the words are added to";

  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  relays = 5;
  idle_open = 6;
  EXPECT_FALSE(m_io->GetRelayOutputCount(&relays, &idle_open));
  EXPECT_EQ(relays, 5u);
  EXPECT_EQ(idle_open, 6u);
  EXPECT_FALSE(m_io->GetRelayOutputCount(nullptr, &idle_open));
}

TEST_F(IoTest, RelaysFromTheSeventeenthOnAreCountedWithoutABit) {
  Start({.relays = 20});
  uint32_t relays = 0;
  uint32_t idle_open = 0;
  EXPECT_TRUE(m_io->GetRelayOutputCount(&relays, &idle_open));
  // 20 relays are 0x14 in the low half. Relays 0 to 15 fill bits 16 to 31, and relays 16 to 19
  // have no bit left in a 32-bit word, so they are only counted.
  EXPECT_EQ(relays, 0xFFFF0014u);
  EXPECT_EQ(idle_open, 0xFFFF0014u) << "the simulated relays rest open";

  QuorixOutputStatus status{};
  EXPECT_TRUE(m_io->GetOutputStatus(&status));
  EXPECT_EQ(status.value, 0xFFFF0014u);
}

TEST_F(IoTest, TheOutputStatusMarksTheIdleOpenRelaysAndIsFalseWhenRefused) {
  Start({.relays = 3});
  Relays([](auto& relays) { relays[1].idle_state = "closed"; });
  // The garbage shows that the status is overwritten, not added to as the count words are. Relays
  // 0 and 2 rest open, which gives 2 + 0x10000 + 0x40000 = 0x50002.
  QuorixOutputStatus status{.value = 0xDEAD, .reserved_4 = 0xBEEF};
  EXPECT_TRUE(m_io->GetOutputStatus(&status));
  EXPECT_EQ(status.value, 0x00050002u);
  EXPECT_EQ(status.reserved_4, 0u);

  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  // A refused query still clears the record, whereas GetRelayOutputCount leaves its words as they
  // were.
  status = {.value = 0xDEAD, .reserved_4 = 0xBEEF};
  EXPECT_FALSE(m_io->GetOutputStatus(&status));
  EXPECT_EQ(status.value, 0u);
  EXPECT_EQ(status.reserved_4, 0u);

  m_camera->ClearRequests();
  EXPECT_FALSE(m_io->GetOutputStatus(nullptr));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

}  // namespace
}  // namespace quorix::control::testing
