// Focus, iris and exposure commands through the imaging service.
#include <cstring>

#include "control/ptz/ptz_fixture.h"

namespace quorix::control::testing {
namespace {

// Commands 6 and 7 move the focus in opposite directions and 35 stops it. Both makers get the
// continuous speed; Kestravon_4 gets a relative distance in the same request as well.
TEST_F(PtzTest, FocusMovesAreContinuousAndRelativeOnlyForTheMakerThatNeedsIt) {
  for (const char* maker : {"SimCam", "Kestravon_4"}) {
    SCOPED_TRACE(maker);
    Start({.manufacturer = maker});
    const bool relative = std::string(maker) == "Kestravon_4";
    // False is expected although the move reaches the camera, so the return value says nothing
    // about success here and the recorded request is the proof.
    EXPECT_FALSE(m_ptz->SendPTZCommand(6, 0, 1, nullptr));
    Sent move = Last("Move");
    EXPECT_EQ(move.Text("VideoSourceToken"), kSource);
    // The speed is found by position, as the first child of Continuous. The relative speed further
    // down is likewise the last child of Relative, so both checks depend on the order of the
    // elements.
    EXPECT_DOUBLE_EQ(move.Node("Continuous").first_child().text().as_double(), 0.25);
    EXPECT_EQ(move.Has("Relative"), relative);
    if (relative) {
      EXPECT_DOUBLE_EQ(move.Node("Distance").text().as_double(), 2.0);
      EXPECT_DOUBLE_EQ(move.Node("Relative").last_child().text().as_double(), 100.0);
    }
    m_ptz->SendPTZCommand(7, 0, 1, nullptr);
    move = Last("Move");
    EXPECT_DOUBLE_EQ(move.Node("Continuous").first_child().text().as_double(), -0.25);
    if (relative) {
      EXPECT_DOUBLE_EQ(move.Node("Distance").text().as_double(), -2.0);
    }
    EXPECT_FALSE(m_ptz->SendPTZCommand(35, 0, 1, nullptr));
    EXPECT_EQ(Last("Stop").Text("VideoSourceToken"), kSource);
    EXPECT_EQ(m_camera->Requests().back().service, "imaging");
  }
}

TEST_F(PtzTest, AutofocusSwitchesReadBackFromTheCamera) {
  Start();
  EXPECT_FALSE(m_ptz->SendPTZCommand(18, 0, 1, nullptr));
  // Read from the simulator's state, which shows that the camera took the setting over and not
  // merely that a request went out.
  EXPECT_EQ(Picture().auto_focus, "MANUAL");
  EXPECT_FALSE(Last("SetImagingSettings").Has("Exposure")) << "only the focus is sent";
  EXPECT_FALSE(m_ptz->SendPTZCommand(17, 0, 1, nullptr));
  EXPECT_EQ(Picture().auto_focus, "AUTO");
  EXPECT_TRUE(Logged("[ONVIF QRX] PTZ AutoFocus OK\n"));
  EXPECT_TRUE(Logged("[ONVIF QRX] PTZ AutoFocus OFF OK\n"));
}

TEST_F(PtzTest, ACameraWithoutImagingGetsNoImagingCommand) {
  // The iris step is not 0 and the commands carry the value 1, so a missing step or a zero value
  // cannot be why the iris commands stay silent. The record gives the exposure query, command 100,
  // somewhere to write if it ran.
  Start({.imaging = false, .iris_step = 1});
  PtzCommandRecord record{};
  for (const int32_t command : {6, 7, 15, 16, 17, 18, 19, 35, 100, 101}) {
    EXPECT_FALSE(m_ptz->SendPTZCommand(command, 1, 1, &record)) << command;
  }
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_EQ(record.answer_length, 0);
}

TEST_F(PtzTest, IrisCommandsStepFromTheCamerasIrisWithoutABound) {
  Start({.iris_step = 3, .iris_min = 0, .iris_max = 12});
  ChangePicture([](sim::ImagingSettings& s) {
    s.iris = 10;
    s.gain = 5;
    s.exposure_time = 40;
  });
  // The step is added to the iris the camera reports, not to the kept value of 0: 10 + 3 = 13,
  // which passes the maximum of 12.
  EXPECT_FALSE(m_ptz->SendPTZCommand(15, 1, 1, nullptr));
  Sent set = Last("SetImagingSettings");
  EXPECT_EQ(set.Text("Mode"), "MANUAL");
  EXPECT_DOUBLE_EQ(set.Number("Iris"), 13);
  EXPECT_DOUBLE_EQ(set.Number("Gain"), 0) << "opening the iris drops the gain";
  EXPECT_DOUBLE_EQ(set.Number("ExposureTime"), 40);
  EXPECT_FLOAT_EQ(m_ptz->IrisValue(), 13) << "beyond the maximum: a step applies no bound";
  EXPECT_EQ(Picture().iris, 13);
  EXPECT_EQ(Picture().exposure, "MANUAL");

  m_camera->ClearRequests();
  EXPECT_FALSE(m_ptz->SendPTZCommand(16, 0, 1, nullptr));
  EXPECT_EQ(m_camera->RequestCount(), 0u) << "closing by 0 does nothing";
  // Opening left 13 and a gain of 0 in the camera. The gain has to be 5 again, or keeping it could
  // not be told from dropping it. Closing then gives 10 - 3 = 7.
  ChangePicture([](sim::ImagingSettings& s) {
    s.iris = 10;
    s.gain = 5;
  });
  m_ptz->SendPTZCommand(16, 1, 1, nullptr);
  set = Last("SetImagingSettings");
  EXPECT_DOUBLE_EQ(set.Number("Iris"), 7);
  EXPECT_DOUBLE_EQ(set.Number("Gain"), 5) << "closing keeps the camera's gain";
  EXPECT_EQ(Picture().iris, 7);
}

// With a step of 0 the range is checked against the kept value before the camera is read. Closing
// stops at once because 0 is below the minimum of 2. Opening goes on because 0 is not above 8, and
// it then takes over the camera's 9 although that lies outside the range.
TEST_F(PtzTest, WithoutAStepTheIrisStopsAtItsRange) {
  Start({.iris_step = 0, .iris_min = 2, .iris_max = 8});
  ChangePicture([](sim::ImagingSettings& s) { s.iris = 9; });
  m_ptz->SendPTZCommand(16, 1, 1, nullptr);  // the kept value starts at 0, below the minimum
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  m_ptz->SendPTZCommand(15, 1, 1, nullptr);  // 0 is not above the maximum: the camera is asked
  EXPECT_EQ(Bodies("GetImagingSettings").size(), 1u);
  EXPECT_FLOAT_EQ(m_ptz->IrisValue(), 9) << "a step of 0 sets the camera's own value";
}

TEST_F(PtzTest, ExposureModesSendOnlyTheValuesThatAnIrisCommandSet) {
  Start({.iris_step = 2});
  // No iris command has run yet, so the component holds no iris, gain or exposure time, and the
  // request carries the mode alone.
  EXPECT_TRUE(m_ptz->SendPTZCommand(101, 0, 1, nullptr));
  Sent set = Last("SetImagingSettings");
  EXPECT_EQ(set.Text("Mode"), "MANUAL");
  EXPECT_FALSE(set.Has("Iris"));
  EXPECT_FALSE(set.Has("Gain"));
  EXPECT_FALSE(set.Has("ExposureTime"));
  EXPECT_EQ(Picture().exposure, "MANUAL");

  ChangePicture([](sim::ImagingSettings& s) { s.iris = 4; });
  // Opening by one step makes the kept iris 4 + 2 = 6 and the kept gain 0. The exposure command
  // after it sends both again, even in automatic mode.
  m_ptz->SendPTZCommand(15, 1, 1, nullptr);
  EXPECT_TRUE(m_ptz->SendPTZCommand(19, 0, 1, nullptr));
  set = Last("SetImagingSettings");
  EXPECT_EQ(set.Text("Mode"), "AUTO");
  EXPECT_DOUBLE_EQ(set.Number("Iris"), 6);
  EXPECT_DOUBLE_EQ(set.Number("Gain"), 0);
  EXPECT_FALSE(set.Has("ExposureTime")) << "the camera reported none";
  EXPECT_EQ(Picture().exposure, "AUTO");

  m_camera->SetFault("SetImagingSettings", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  // Unlike the focus commands, an exposure command returns whether the camera accepted the
  // setting.
  EXPECT_FALSE(m_ptz->SendPTZCommand(19, 0, 1, nullptr));
}

TEST_F(PtzTest, TheExposureQueryWritesTheModeIntoTheHostsRecord) {
  Start();
  struct Case {
    const char* mode;
    bool result;
    const char* text;
  };
  for (const Case c : {Case{"AUTO", true, "ONVIF_EXPOSURE_MODE_AUTO"},
                       Case{"MANUAL", false, "ONVIF_EXPOSURE_MODE_MANUAL"}}) {
    ChangePicture([&](sim::ImagingSettings& s) { s.exposure = c.mode; });
    PtzCommandRecord record;
    // Filling the record with a byte other than zero means the end of the answer text must be
    // written by the component, and a write outside the answer shows in the reserved bytes.
    std::memset(&record, 0x5A, sizeof record);
    // The result is true for AUTO only. MANUAL is also a successful query, so a caller tells it
    // from a failure by the answer text and its length, which leaves out the closing zero.
    EXPECT_EQ(m_ptz->SendPTZCommand(100, 0, 1, &record), c.result);
    EXPECT_EQ(record.answer_length, static_cast<int32_t>(std::strlen(c.text)));
    EXPECT_STREQ(record.answer, c.text);
    EXPECT_EQ(record.reserved_00[0], 0x5A) << "only the answer is written";
  }
  EXPECT_FALSE(m_ptz->SendPTZCommand(100, 0, 1, nullptr));

  PtzCommandRecord untouched{};
  m_camera->SetFault("GetImagingSettings", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  EXPECT_FALSE(m_ptz->SendPTZCommand(100, 0, 1, &untouched));
  EXPECT_EQ(untouched.answer_length, 0);
  EXPECT_EQ(untouched.answer[0], '\0');
}

}  // namespace
}  // namespace quorix::control::testing
