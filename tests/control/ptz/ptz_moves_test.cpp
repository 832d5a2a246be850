// Direction, zoom and stop commands, the combined moves, and the commands that send nothing.
#include "control/ptz/ptz_fixture.h"

namespace quorix::control::testing {
namespace {

// Far outside the velocities in the table below, so one equality check covers both a number and an
// absent part.
constexpr double kNone = -999;  // what Sent reads for an absent element or attribute

// The velocity is the value divided by 24: 12 gives 0.5 and 48 gives 2, so a value above 24 is not
// cut to 1. A negative value turns the direction round: command 3 with -24 gives x = -1. A
// diagonal puts the same speed on both axes, as command 14 with 6 gives 0.25 and 0.25.
TEST_F(PtzTest, DirectionAndZoomCommandsSendTheirSpeedOfTwentyFourthsAndAnswerFalse) {
  Start();
  struct Case {
    int32_t command, value;
    double x, y, zoom;  // kNone: the velocity has no such part
  };
  const Case cases[] = {
      {0, 24, 0, 1, kNone},       {0, 12, 0, 0.5, kNone},     {1, 24, 0, -1, kNone},
      {2, 12, -0.5, 0, kNone},    {3, 48, 2, 0, kNone},       {3, -24, -1, 0, kNone},
      {11, 24, -1, -1, kNone},    {12, 24, 1, -1, kNone},     {13, 24, -1, 1, kNone},
      {14, 6, 0.25, 0.25, kNone}, {4, 6, kNone, kNone, 0.25}, {5, 24, kNone, kNone, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << c.command << " value " << c.value);
    // A refused move answers false as well, so the result proves nothing here and the checks below
    // read the request that reached the camera.
    EXPECT_FALSE(m_ptz->SendPTZCommand(c.command, c.value, 1, nullptr)) << "moves answer false on success";
    const Sent move = Last("ContinuousMove");
    EXPECT_EQ(move.Text("ProfileToken"), kProfile);
    EXPECT_DOUBLE_EQ(move.Attribute("PanTilt", "x"), c.x);
    EXPECT_DOUBLE_EQ(move.Attribute("PanTilt", "y"), c.y);
    // The pan and tilt velocity goes out without a space, while the zoom velocity below must name
    // one.
    EXPECT_FALSE(move.HasAttribute("PanTilt", "space"));
    EXPECT_DOUBLE_EQ(move.Attribute("Zoom", "x"), c.zoom);
    if (c.zoom != kNone) {
      EXPECT_EQ(move.Node("Zoom").attribute("space").as_string(),
                std::string("http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace"));
    }
  }
  // No stop has been sent, so the simulated node is still moving after the last case.
  EXPECT_TRUE(Node().moving);
  EXPECT_TRUE(Logged("<ONVIF> BF PTZ LEFT \n"));
  EXPECT_TRUE(Logged("<ONVIF> PTZ RIGHT OK\n"));
  // The table has twelve rows, so a thirteenth request, such as a lookup or a stop before a move,
  // would fail this.
  EXPECT_EQ(m_camera->RequestCount(), std::size(cases)) << "one request per command";
}

// With value 0 a direction or zoom command becomes a stop of its own axes: 0 and 13 stop pan and
// tilt, 5 stops zoom. Commands 22, 23 and 24 are sent with 0 too.
TEST_F(PtzTest, StopsNameTheAxesTheyStop) {
  Start();
  struct Case {
    int32_t command;
    const char* pan_tilt;
    const char* zoom;
  };
  for (const Case c : {Case{0, "true", "false"}, Case{13, "true", "false"}, Case{22, "true", "false"},
                       Case{23, "true", "false"}, Case{5, "false", "true"}, Case{24, "false", "true"}}) {
    // Sets the node moving again before each stop. Without it the moving check would pass from the
    // second case on even if the stop did nothing.
    m_ptz->SendPTZCommand(0, 24, 1, nullptr);
    EXPECT_FALSE(m_ptz->SendPTZCommand(c.command, 0, 1, nullptr)) << c.command;
    const Sent stop = Last("Stop");
    EXPECT_EQ(stop.Text("ProfileToken"), kProfile);
    EXPECT_EQ(stop.Text("PanTilt"), c.pan_tilt) << c.command;
    EXPECT_EQ(stop.Text("Zoom"), c.zoom) << c.command;
    // The zoom stops of 5 and 24 clear this flag too, although the move before them was a tilt. It
    // therefore does not tell the axes apart; the two texts above do.
    EXPECT_FALSE(Node().moving);
  }
  EXPECT_TRUE(Logged("<ONVIF> PTZ UP STOP OK\n"));
  EXPECT_TRUE(Logged("<PTZ> ZoomOut Stop Ret(0) Profile(Profile_2) \n"));
}

// Move and stop answer false whether or not the camera accepts them, so the log is where a refusal
// shows. The two lines differ in form: a failed move ends with the service address, a failed stop
// names the profile token.
TEST_F(PtzTest, ARefusedMoveIsLoggedWithTheCamerasReason) {
  Start();
  m_camera->SetFault("ContinuousMove", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  m_camera->SetFault("Stop", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  EXPECT_FALSE(m_ptz->SendPTZCommand(0, 24, 1, nullptr));
  EXPECT_TRUE(Logged("<ONVIF> PTZ UP Fail busy " + m_camera->ServiceUrl("ptz") + "\n"));
  // Value 0 makes this a stop, so it meets the second fault and not the one on ContinuousMove.
  EXPECT_FALSE(m_ptz->SendPTZCommand(3, 0, 1, nullptr));
  EXPECT_TRUE(Logged("<ONVIF> PTZ RIGHT STOP Fail token=Profile_2,  busy \n"));
}

TEST_F(PtzTest, CommandsOfNoMoveSendNothing) {
  Start({.with_maker = false});
  // The value is 1, not 0, because 0 has a meaning of its own for the direction and zoom commands:
  // stop.
  for (const int32_t command : {-1, 20, 21, 25, 46, 49, 50, 53, 86, 99, 102, 42, 47, 40}) {
    EXPECT_FALSE(m_ptz->SendPTZCommand(command, 1, 1, nullptr)) << command;
  }
  // The count names no operation, so a status query or a lookup would fail the test just as a move
  // would.
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(PtzTest, HomeGoesToTheCamerasHomePosition) {
  Start();
  // Moves the camera away from 0 first; otherwise the last check would hold without any move home.
  ChangeNode([](sim::PtzNode& node) { node.pan = 0.5; });
  EXPECT_FALSE(m_ptz->SendPTZCommand(10, 0, 1, nullptr));
  EXPECT_EQ(Last("GotoHomePosition").Text("ProfileToken"), kProfile);
  EXPECT_FALSE(Last("GotoHomePosition").Has("Speed"));
  EXPECT_EQ(Node().pan, 0);
}

// Pan, tilt and zoom of each code: +1 towards the range's maximum, -1 towards its minimum.
struct Combined {
  int pan, tilt, zoom;
};
// The code is the index. Codes run in threes that share pan and tilt while zoom goes 0, 1, -1.
// Code 13, for example, is the second of the fifth group: 13 / 3 = 4, remainder 1, so pan -1, tilt
// 1, zoom 1.
constexpr Combined kCombined[27] = {
    {1, 1, 0},   {1, 1, 1},  {1, 1, -1},  {1, -1, 0},  {1, -1, 1},   {1, -1, -1}, {1, 0, 0},
    {1, 0, 1},   {1, 0, -1}, {-1, -1, 0}, {-1, -1, 1}, {-1, -1, -1}, {-1, 1, 0},  {-1, 1, 1},
    {-1, 1, -1}, {-1, 0, 0}, {-1, 0, 1},  {-1, 0, -1}, {0, 1, 0},    {0, 1, 1},   {0, 1, -1},
    {0, -1, 0},  {0, -1, 1}, {0, -1, -1}, {0, 0, 0},   {0, 0, 1},    {0, 0, -1},
};

// Speeds 24, 12 and 6 become 1, 0.5 and 0.25. Being different, they show an axis that takes
// another's speed. An axis at rest is sent as 0 and not left out, unlike in the single commands,
// where the unused part is absent.
TEST_F(PtzTest, EachCombinedMoveDrivesItsAxesAtTheirOwnSpeeds) {
  Start();
  for (int32_t code = 0; code < 27; ++code) {
    // Code 24 moves no axis and sends a stop instead of a move, so Last would return the move of
    // code 23.
    if (code == 24) continue;
    SCOPED_TRACE(code);
    EXPECT_TRUE(m_ptz->CombinedMove(code, 24, 12, 6)) << "a combined move answers the camera's acceptance";
    const Sent move = Last("ContinuousMove");
    EXPECT_EQ(move.Text("ProfileToken"), kProfile);
    EXPECT_DOUBLE_EQ(move.Attribute("PanTilt", "x"), 1.0 * kCombined[code].pan);
    EXPECT_DOUBLE_EQ(move.Attribute("PanTilt", "y"), 0.5 * kCombined[code].tilt);
    EXPECT_DOUBLE_EQ(move.Attribute("Zoom", "x"), 0.25 * kCombined[code].zoom);
  }
  // Code 6 pans by +1, and -24 / 24 = -1, so the product is -1.
  m_ptz->CombinedMove(6, -24, 0, 0);
  EXPECT_DOUBLE_EQ(Last("ContinuousMove").Attribute("PanTilt", "x"), -1.0) << "a negative speed reverses";
}

// Unlike the other 26 codes, 24 answers false although the camera accepted it. The speeds passed
// with it are not zero, so the stop comes from the code and not from the speeds.
TEST_F(PtzTest, CombinedStopStopsAllAxesAndAnswersFalse) {
  Start();
  m_ptz->CombinedMove(0, 24, 24, 0);
  EXPECT_FALSE(m_ptz->CombinedMove(24, 24, 24, 24));
  const Sent stop = Last("Stop");
  EXPECT_EQ(stop.Text("PanTilt"), "true");
  EXPECT_EQ(stop.Text("Zoom"), "true");
  EXPECT_FALSE(Node().moving);
}

// 27 is the first number past the table. The valid move comes first so that there is a last
// velocity to repeat: a refused code that sent it again would make two bodies, not one.
TEST_F(PtzTest, ACombinedCodeOfNoMoveIsRefusedWithoutRepeatingTheLastMove) {
  Start();
  m_ptz->CombinedMove(0, 24, 24, 0);
  for (const int32_t code : {27, -56, 100}) EXPECT_FALSE(m_ptz->CombinedMove(code, 24, 24, 24)) << code;
  EXPECT_EQ(Bodies("ContinuousMove").size(), 1u);
}

// The velocity space is state that outlives a call. The first combined move sends it, the up
// command in between clears it, and the next combined move goes out without it. The three calls
// must stay in this order, since the same kind of move gives both results.
TEST_F(PtzTest, CombinedMovesKeepTheVelocitySpaceUntilAnUpOrDownMoveDropsIt) {
  Start();
  m_ptz->CombinedMove(0, 24, 24, 0);
  EXPECT_EQ(Last("ContinuousMove").Node("PanTilt").attribute("space").as_string(),
            std::string("http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace"));
  m_ptz->SendPTZCommand(0, 24, 1, nullptr);
  m_ptz->CombinedMove(6, 24, 0, 0);
  EXPECT_FALSE(Last("ContinuousMove").HasAttribute("PanTilt", "space"));
}

// The least speed is 3 / 24 = 0.125 and applies to an axis of a diagonal. Code 0 with 2 and 2
// would give about 0.083 on each axis and is raised; code 9 is raised with its sign kept. With 12
// and 1 the fast axis stays at 0.5 and the slow one is raised. Code 6 moves pan alone, so its 2 /
// 24 stays.
TEST_F(PtzTest, TheDomeRaisesSlowDiagonalMovesToItsLeastSpeed) {
  Start({.dome = true});
  struct Case {
    int32_t code, pan, tilt;
    double x, y;
  };
  for (const Case c : {Case{0, 2, 2, 0.125, 0.125}, Case{9, 1, 1, -0.125, -0.125}, Case{6, 2, 0, 2.0 / 24, 0},
                       Case{0, 12, 1, 0.5, 0.125}}) {
    m_ptz->CombinedMove(c.code, c.pan, c.tilt, 0);
    const Sent move = Last("ContinuousMove");
    // Compared with a tolerance because 2 / 24 has no exact binary or decimal form and passes
    // through the request's text.
    EXPECT_NEAR(move.Attribute("PanTilt", "x"), c.x, 1e-6) << c.code;
    EXPECT_NEAR(move.Attribute("PanTilt", "y"), c.y, 1e-6) << c.code;
  }
}

// The counterpart of the acceptance checked for the moving codes: here the result does tell a
// refusal from success, without a look at the log.
TEST_F(PtzTest, ARefusedCombinedMoveIsFalse) {
  Start();
  m_camera->SetFault("ContinuousMove", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  EXPECT_FALSE(m_ptz->CombinedMove(0, 24, 24, 0));
}

}  // namespace
}  // namespace quorix::control::testing
