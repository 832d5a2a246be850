// The position in the host's scale of 0 to 1000: status into the record, absolute moves from its bytes.
// The simulated camera's ranges: pan and tilt -1 to 1, zoom 0 to 1.
#include <cstring>

#include "control/ptz/ptz_fixture.h"

namespace quorix::control::testing {
namespace {

// Joins the two bytes low byte first, so the result depends neither on the byte order of the
// machine nor on alignment: F4 01 reads as 0x01F4 = 500. The offsets in use are 0 for pan, 2 for
// tilt and 4 for zoom.
uint16_t At(const PtzCommandRecord& record, size_t offset) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.answer) + offset;
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Nine bytes: the command number in the second, then from the fourth on three values of two bytes,
// low byte first. A pan of 1000 = 0x03E8 is stored as E8 03.
std::vector<uint8_t> PositionCommand(uint16_t pan, uint16_t tilt, uint16_t zoom) {
  return {0,
          52,
          0,
          static_cast<uint8_t>(pan),
          static_cast<uint8_t>(pan >> 8),
          static_cast<uint8_t>(tilt),
          static_cast<uint8_t>(tilt >> 8),
          static_cast<uint8_t>(zoom),
          static_cast<uint8_t>(zoom >> 8)};
}

// Each value is its distance from the minimum as a share of the range, times 1000. Tilt 0.5 gives
// 1.5 / 2 * 1000 = 750. Fractions are dropped, so zoom 0.3337 gives 333 and not 334. Positions
// outside the range stop at its ends: pan -1.5 gives 0 and 1.2 gives 1000.
TEST_F(PtzTest, TheStatusIsScaledIntoTheHostsRecord) {
  Start();
  struct Case {
    double pan, tilt, zoom;
    uint16_t scaled_pan, scaled_tilt, scaled_zoom;
  };
  for (const Case c :
       {Case{0, -1, 0.3337, 500, 0, 333}, Case{-1.5, 1, 1, 0, 1000, 1000}, Case{1.2, 0.5, 0, 1000, 750, 0}}) {
    ChangeNode([&](sim::PtzNode& node) {
      node.pan = c.pan;
      node.tilt = c.tilt;
      node.zoom = c.zoom;
    });
    PtzCommandRecord record;
    // A pattern instead of zeros, so that bytes the call leaves alone can be told from bytes it
    // sets to 0.
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_FALSE(m_ptz->SendPTZCommand(51, 0, 1, &record));
    // Three values of two bytes.
    EXPECT_EQ(record.answer_length, 6);
    EXPECT_EQ(At(record, 0), c.scaled_pan) << c.pan;
    EXPECT_EQ(At(record, 2), c.scaled_tilt) << c.tilt;
    EXPECT_EQ(At(record, 4), c.scaled_zoom) << c.zoom;
    EXPECT_EQ(record.reserved_00[0], 0x5A);
    EXPECT_EQ(record.command_size, 0x5A5A5A5Au) << "the first 24 bytes stay the host's";
  }
  // Three status commands have run by now, so the second and third used the ranges kept from the
  // first.
  EXPECT_EQ(Bodies("GetConfigurationOptions").size(), 1u) << "the ranges are read once per connection";
  EXPECT_EQ(Last("GetConfigurationOptions").Text("ConfigurationToken"), "PTZConfig_1");
  EXPECT_EQ(Last("GetStatus").Text("ProfileToken"), kProfile);
}

// Pan 1 would scale to 1000, so the 0 comes from the missing ranges and not from the position. The
// answer still has its length of 6. The failed read is not kept as a result, which is why a second
// request for the ranges follows and the same position then reads 1000.
TEST_F(PtzTest, WithoutTheRangesTheStatusIsZeroAndTheNextCommandAsksAgain) {
  Start();
  ChangeNode([](sim::PtzNode& node) { node.pan = 1; });
  m_camera->SetFault("GetConfigurationOptions", {.kind = sim::FaultKind::kSoapFault, .reason = "later"});
  PtzCommandRecord record{};
  m_ptz->SendPTZCommand(51, 0, 1, &record);
  EXPECT_EQ(record.answer_length, 6);
  EXPECT_EQ(At(record, 0), 0);
  m_camera->ClearFaults();
  m_ptz->SendPTZCommand(51, 0, 1, &record);
  EXPECT_EQ(At(record, 0), 1000);
  EXPECT_EQ(Bodies("GetConfigurationOptions").size(), 2u);
}

// The reverse of the status scaling: 750 of 1000 on a range of -1 to 1 gives 0.75 * 2 - 1 = 0.5.
// Values above 1000 stop at the maximum, so 65535 gives 1.
TEST_F(PtzTest, AnAbsoluteMoveGoesToTheScaledPositionWithinTheRange) {
  Start();
  struct Case {
    uint16_t pan, tilt, zoom;
    double x, y, z;
  };
  for (const Case c :
       {Case{500, 0, 1000, 0, -1, 1}, Case{1000, 750, 250, 1, 0.5, 0.25}, Case{65535, 0, 65535, 1, -1, 1}}) {
    const auto bytes = PositionCommand(c.pan, c.tilt, c.zoom);
    PtzCommandRecord record = CommandRecord(bytes);
    EXPECT_FALSE(m_ptz->SendPTZCommand(52, 0, 1, &record)) << "the switch answers false";
    const sim::PtzNode node = Node();
    EXPECT_NEAR(node.pan, c.x, 1e-6) << c.pan;
    EXPECT_NEAR(node.tilt, c.y, 1e-6) << c.tilt;
    EXPECT_NEAR(node.zoom, c.z, 1e-6) << c.zoom;
  }
  const Sent move = Last("AbsoluteMove");
  EXPECT_EQ(move.Text("ProfileToken"), kProfile);
  EXPECT_EQ(move.Node("PanTilt").attribute("space").as_string(),
            std::string("http://www.onvif.org/ver10/tptz/PanTiltSpaces/PositionGenericSpace"));
  EXPECT_EQ(move.Node("Zoom").attribute("space").as_string(),
            std::string("http://www.onvif.org/ver10/tptz/ZoomSpaces/PositionGenericSpace"));
  EXPECT_FALSE(move.Has("Speed"));

  const auto bytes = PositionCommand(100, 100, 100);
  PtzCommandRecord record = CommandRecord(bytes);
  // Called directly, the move does report whether the camera accepted it; the same move through
  // command 52 above answers false.
  EXPECT_TRUE(m_ptz->AbsoluteMove(&record));
  m_camera->SetFault("AbsoluteMove", {.kind = sim::FaultKind::kSoapFault, .reason = "limits"});
  EXPECT_FALSE(m_ptz->AbsoluteMove(&record)) << "the camera's refusal";
  // Three moves from the table, one accepted and one refused. A refused request counts too, since
  // it reached the camera.
  EXPECT_EQ(m_camera->RequestCount("AbsoluteMove"), 5u);
  EXPECT_TRUE(Logged("[ABSOL] Send AbsolMove Fail Msg(limits) ip=" + m_camera->ServiceUrl("ptz") + "\n"));
}

TEST_F(PtzTest, AnAbsoluteMoveWithoutAPositionOrItsRangesSendsNothing) {
  Start();
  auto bytes = PositionCommand(500, 500, 500);
  // Leaves eight bytes, so the high byte of the zoom is missing and the position is incomplete.
  bytes.pop_back();
  PtzCommandRecord short_record = CommandRecord(bytes);
  EXPECT_FALSE(m_ptz->AbsoluteMove(&short_record));
  PtzCommandRecord no_bytes{};
  // Announces the full nine bytes while the rest of the record stays zero, so the size alone must
  // not be enough to start reading.
  no_bytes.command_size = 9;
  EXPECT_FALSE(m_ptz->AbsoluteMove(&no_bytes));
  EXPECT_FALSE(m_ptz->AbsoluteMove(nullptr));

  // A camera whose ranges cannot be read is not sent to a position that would be a guess.
  m_camera->SetFault("GetConfigurationOptions", {.kind = sim::FaultKind::kSoapFault, .reason = "later"});
  // A complete command, so the unreadable ranges are the one reason left not to move. It is tried
  // both directly and through command 52.
  const auto good = PositionCommand(500, 500, 500);
  PtzCommandRecord record = CommandRecord(good);
  EXPECT_FALSE(m_ptz->AbsoluteMove(&record));
  m_ptz->SendPTZCommand(52, 0, 1, &record);
  EXPECT_EQ(m_camera->RequestCount("AbsoluteMove"), 0u);
}

}  // namespace
}  // namespace quorix::control::testing
