// A camera object for the host-interface tests: every operation a mock, with the object's lock, its
// connection record and its stream value as plain members. Operations that a test does not expect answer
// false, as the camera object's unbuilt ones do.
#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "quorix/connect.h"
#include "shell/camera_operations.h"

namespace quorix::test {

// Tests reach the state through the public members, while the code under test reaches the same
// state through the mocked accessors, so what one side changes the other sees.
class MockCameraOperations : public CameraOperations {
 public:
  // These are defaults, not expectations: a test may leave them unused or override them. They also
  // survive Mock::VerifyAndClearExpectations, so tests that clear the camera between steps keep a
  // working lock and record.
  MockCameraOperations() {
    using ::testing::Return;
    using ::testing::ReturnRef;
    // The reference accessors need a default, because gMock has no built-in value for a returned
    // reference and an unconfigured call would fail at run time. ReturnRef hands out the member
    // itself, not a copy.
    ON_CALL(*this, ObjectLock()).WillByDefault(ReturnRef(lock));
    ON_CALL(*this, ConnectionRecord()).WillByDefault(ReturnRef(record));
    ON_CALL(*this, StreamValue()).WillByDefault(ReturnRef(stream_value));
    ON_CALL(*this, PassedStreamValue()).WillByDefault(ReturnRef(passed_stream_value));
    // The address is that of this mock, so it stays the same for the camera's whole life and
    // differs between two cameras.
    ON_CALL(*this, ObjectAddress()).WillByDefault(Return(this));
    // Without this line gMock would answer false, and each test would begin with a camera that is
    // not logged in.
    ON_CALL(*this, LoggedIn()).WillByDefault(Return(true));
  }

  // Public so that a test can hold it or try it from another thread and see how a slot behaves
  // when it is busy or after an exception.
  RecursiveTimedMutex lock;
  // Starts zeroed, so a test has to set only the fields that it is about.
  QuorixConnectInfo record{};
  // Atomic because a slot may store it while another thread holds the object's lock.
  std::atomic<int32_t> stream_value{0};
  // The receiver is given the address of this value, so it must live as long as the receiver may
  // read it. It is apart from stream_value, which can change without the receiver being told.
  int32_t passed_stream_value = 0;

  // The override in each mock ties it to the base class: if an operation's signature changes
  // there, this class stops compiling instead of quietly mocking a function that nobody calls.
  MOCK_METHOD(RecursiveTimedMutex&, ObjectLock, (), (override));
  MOCK_METHOD(bool, LoggedIn, (), (const, override));
  MOCK_METHOD(const QuorixConnectInfo&, ConnectionRecord, (), (const, override));
  MOCK_METHOD(const void*, ObjectAddress, (), (const, override));
  // Unless a test says otherwise, the text operations return an empty string and the pointer
  // operations null.
  MOCK_METHOD(std::string, ModelText, (), (const, override));
  MOCK_METHOD(std::string, RequestedProfileToken, (), (const, override));
  MOCK_METHOD(void*, ProfileFlagTable, (), (override));
  MOCK_METHOD(bool, GetCameraInfo, (QuorixCameraInfo*), (override));
  MOCK_METHOD(bool, GetCameraAccess, (QuorixCameraAccess*), (override));
  // The switches are stored by void operations of their own, apart from StartStopVideo, so a test
  // can check the order of storing and starting.
  MOCK_METHOD(void, SetGetStream, (uint8_t), (override));
  MOCK_METHOD(void, SetSecondVideoSwitch, (uint8_t), (override));
  MOCK_METHOD(bool, StartStopVideo, (uint8_t), (override));
  MOCK_METHOD(void, SetRequestedPictureSize, (int32_t, int32_t), (override));
  MOCK_METHOD(bool, SetCameraAttribute, (const VIDEO_ATTRIBUTE*, int32_t), (override));
  MOCK_METHOD(bool, GetCameraAttribute, (VIDEO_ATTRIBUTE*), (override));
  MOCK_METHOD(bool, RequestKeyFrame, (), (override));
  MOCK_METHOD(std::atomic<int32_t>&, StreamValue, (), (override));
  MOCK_METHOD(int32_t&, PassedStreamValue, (), (override));
  // False by default, as if no receiver were loaded. RecordingReceiver::AttachTo replaces this
  // default and the next one with its own recording functions.
  MOCK_METHOD(bool, ReceiverSetInfo, (KsrSetInfoCode, void*), (override));
  MOCK_METHOD(bool, ReceiverEnableAudio, (int32_t), (override));
  MOCK_METHOD(bool, Aud2WayEnable, (uint8_t), (override));
  MOCK_METHOD(bool, Convert2WayAudioData, (QuorixAudioData*), (override));
  MOCK_METHOD(bool, EnableAudioBackChannel, (uint8_t), (override));
  // The default answer leaves both counts unwritten; a test that needs numbers has to supply an
  // action that writes them.
  MOCK_METHOD(bool, GetRelayOutputCount, (uint32_t*, uint32_t*), (override));
  MOCK_METHOD(bool, GetOutputStatus, (QuorixOutputStatus*), (override));
  MOCK_METHOD(bool, SetRelayState, (uint32_t, int32_t), (override));
  MOCK_METHOD(bool, getiodetail, (IoDetailInfo*, const char*), (override));
  MOCK_METHOD(bool, SetIODetail, (IoDetailInfo*), (override));
  MOCK_METHOD(bool, GetDomeInfo, (QuorixDomeInfo*), (override));
  // The order is command, value, camera number counted from one, and record, which may be null.
  MOCK_METHOD(bool, SendPTZCommand, (int32_t, int32_t, int32_t, PtzCommandRecord*), (override));
  MOCK_METHOD(bool, AreaZoomInOut, (PtzCommandRecord*), (override));
  // The command comes first, then three moves that may be negative.
  MOCK_METHOD(bool, CombinedMove, (int32_t, int32_t, int32_t, int32_t), (override));
  // The number is unsigned and 16 bits wide, so a negative byte arrives wrapped: -1 would be
  // 65535.
  MOCK_METHOD(bool, SendPTZCgi, (uint16_t, std::string*), (override));
  MOCK_METHOD(bool, PresetNumberToName, (int32_t, char*), (override));
  // Separate from SystemReboot further down; an expectation on one says nothing about the other.
  MOCK_METHOD(bool, SendSystemReboot, (), (override));
  MOCK_METHOD(bool, SetScopes, (const std::vector<std::string>&), (override));
  MOCK_METHOD(bool, TimeSync, (QuorixTimeInfo*), (override));
  MOCK_METHOD(bool, GetCameraTime, (QuorixTimeInfo*), (override));
  MOCK_METHOD(bool, UpdateUserPwd, (QuorixUserUpdate*), (override));
  MOCK_METHOD(bool, GetNetworkSettings, (QuorixNetworkInfo*), (override));
  MOCK_METHOD(bool, setIPAddress, (QuorixNetworkInfo*), (override));
  MOCK_METHOD(bool, FirmwareUpdate, (QuorixFirmwareInfo*), (override));
  MOCK_METHOD(bool, GetUsers, (QuorixUserList*), (override));
  MOCK_METHOD(bool, CreateUsers, (const char*, const char*, int32_t), (override));
  MOCK_METHOD(bool, DeleteUsers, (const char*), (override));
  MOCK_METHOD(bool, SetUser, (const char*, const char*, int32_t), (override));
  MOCK_METHOD(void, SetStreamDisableMask, (int32_t), (override));
  MOCK_METHOD(void, SetStrictMode, (int32_t), (override));
  MOCK_METHOD(void, SetRtspBufferTime, (int32_t), (override));
  MOCK_METHOD(void, SetExternalSei, (int32_t), (override));
  MOCK_METHOD(bool, ExportUniviewConfiguration, (LapiFileParam*), (override));
  MOCK_METHOD(bool, ImportUniviewConfiguration, (const std::string&), (override));
  MOCK_METHOD(bool, GetUniviewDiagnosisFile, (LapiFileParam*), (override));
  MOCK_METHOD(bool, LapiPassThrough, (LapiPassThroughParam*), (override));
  MOCK_METHOD(bool, Enable_Onvif_Event2, (HostEventSettings*), (override));
  MOCK_METHOD(bool, Get_OnVif_VideoSource_Count, (VideoSourceCountInfo*, const char*), (override));
  MOCK_METHOD(bool, setNewPresetCmd, (PresetCmdRecord*), (override));
  MOCK_METHOD(bool, GetVideoAttribute, (VideoAttributeItem*), (override));
  MOCK_METHOD(bool, SetVideoAttribute, (VideoAttributeItem*), (override));
  MOCK_METHOD(bool, SystemReboot, (), (override));
  MOCK_METHOD(bool, SetReso, (RESO_SETTING*), (override));
  MOCK_METHOD(bool, GetReso, (RESO_SETTING*), (override));
  // Takes another record type than GetReso, so the two are separate operations and each needs its
  // own expectation.
  MOCK_METHOD(bool, GetReso2, (RESO2_SETTING*), (override));
  MOCK_METHOD(bool, FactoryReset, (), (override));
  MOCK_METHOD(bool, OnGetFishEyesSetting, (const FishEyeParam&, QuorixFishEyeInfo*), (override));
  MOCK_METHOD(bool, GetCODEC_DETAIL3, (CODEC_DETAIL3*), (override));
  MOCK_METHOD(bool, GetOnvifProfiles, (ProfileArrayHolder*, uint8_t*), (override));
  MOCK_METHOD(bool, GetEncoderOptionsForHost, (ProfileEntry*), (override));
  MOCK_METHOD(bool, SetCurProfile, (VS_SETTING3*), (override));
  MOCK_METHOD(bool, GetCurProfile, (VsSetting3Query*, int32_t), (override));
  MOCK_METHOD(bool, GetProfileIni, (ProfileIniBuffer*), (override));
  MOCK_METHOD(bool, GetProfileVideoList, (ProfileVideoList*), (override));
  MOCK_METHOD(bool, GetSnapshotUri, (SnapshotUriRecord*), (override));
  MOCK_METHOD(bool, GetProfileList, (ProfileList*, uint8_t*), (override));
  // Like the other operations with output pointers, it answers false by default and leaves the
  // output word untouched.
  MOCK_METHOD(bool, SendLapiCommand,
              (const char*, const char*, const char*, int32_t, int32_t, int32_t*, int32_t), (override));
};

// Nice: calls that a test does not name are allowed and answer the defaults.
using FakeCamera = ::testing::NiceMock<MockCameraOperations>;

}  // namespace quorix::test
