// Key frames and snapshot addresses against the simulated camera: what it receives and what the host's
// record holds afterwards.
#include "media/streaming/key_frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media/streaming/stream_camera_fixture.h"
#include "quorix/snapshot_uri.h"

namespace quorix::media {
namespace {

using testing::StreamCameraTest;

class KeyFrameTest : public StreamCameraTest {};

TEST_F(KeyFrameTest, KeyFrameGoesToTheServiceOfTheConnection) {
  for (const bool media2 : {true, false}) {
    StartCamera();
    EXPECT_TRUE(RequestKeyFrame(*m_link, media2, "Profile_2"));
    const auto requests = Received(media2 ? "media2" : "media", "SetSynchronizationPoint");
    ASSERT_EQ(requests.size(), 1u) << media2;
    EXPECT_TRUE(requests[0].authenticated);
    EXPECT_EQ(sim::testing::Find(requests[0].body, "ProfileToken"), "Profile_2");
    EXPECT_TRUE(Logged(media2 ? "<GET_KEY> Af Get Key OK Profile(Profile_2) M2 \n"
                              : "<GET_KEY> Af Get Key OK Profile(Profile_2) M1 \n"));
  }
}

TEST_F(KeyFrameTest, RefusedKeyFrameIsFalseAndLogsBothLines) {
  StartCamera();
  m_camera->SetFault("SetSynchronizationPoint", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  EXPECT_FALSE(RequestKeyFrame(*m_link, true, "Profile_1"));
  EXPECT_TRUE(Logged("[ONVIF] SetSynchronizationPoint Failure token=Profile_1\n"));
  EXPECT_TRUE(Logged("<GET_KEY> Af Get Key Fail Profile(Profile_1) M2 \n"));
}

TEST_F(KeyFrameTest, KeyFrameWithoutProfileSendsNothing) {
  StartCamera();
  EXPECT_FALSE(RequestKeyFrame(*m_link, false, ""));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

// Which profile's snapshot address the host gets for its choice.
TEST_F(KeyFrameTest, SnapshotAddressOfTheChosenProfile) {
  struct Case {
    sim::MediaKind camera;
    int profiles;
    int32_t choice;
    const char* profile;
  };
  for (const Case c :
       {Case{sim::MediaKind::kMedia2, 2, 1, "Profile_2"}, Case{sim::MediaKind::kMedia2, 2, 0, "Profile_1"},
        Case{sim::MediaKind::kMediaOnly, 1, 1, "Profile_1"},
        Case{sim::MediaKind::kMediaOnly, 2, 1, "Profile_2"}}) {
    StartCamera(c.camera, c.profiles);
    SnapshotUriRecord record{};
    record.profile_choice = c.choice;
    const bool media2 = c.camera != sim::MediaKind::kMediaOnly;
    ASSERT_TRUE(GetSnapshotUri(*m_link, media2, &record)) << c.profile;
    const std::string uri = record.uri;
    EXPECT_EQ(record.length, static_cast<int32_t>(uri.size()));
    EXPECT_TRUE(uri.ends_with(std::string("/onvif/snapshot/") + c.profile)) << uri;
    // The profiles come from the connection's service; the address always from Media.
    EXPECT_EQ(Received(media2 ? "media2" : "media", "GetProfiles").size(), 1u);
    if (media2) {
      EXPECT_EQ(sim::testing::Find(Received("media2", "GetProfiles")[0].body, "Type"), "All");
    }
    const auto asked = Received("media", "GetSnapshotUri");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(sim::testing::Find(asked[0].body, "ProfileToken"), c.profile);
  }
}

TEST_F(KeyFrameTest, RepeatedSnapshotRequestsOfAMedia2CameraAskForAllConfigurationsOnce) {
  StartCamera();
  for (int i = 0; i < 3; ++i) {
    SnapshotUriRecord record{};
    ASSERT_TRUE(GetSnapshotUri(*m_link, true, &record));
  }
  const auto asked = Received("media2", "GetProfiles");
  ASSERT_EQ(asked.size(), 3u);
  for (const auto& request : asked) EXPECT_EQ(sim::testing::CountOf(request.body, "Type"), 1u);
}

TEST_F(KeyFrameTest, SnapshotAddressIsAskedOnceMoreAfterARefusal) {
  StartCamera();
  m_camera->SetFault("GetSnapshotUri", {.kind = sim::FaultKind::kSoapFault, .reason = "later", .times = 1});
  SnapshotUriRecord record{};
  EXPECT_TRUE(GetSnapshotUri(*m_link, true, &record));
  EXPECT_EQ(Received("media", "GetSnapshotUri").size(), 2u);

  m_camera->SetFault("GetSnapshotUri", {.kind = sim::FaultKind::kSoapFault, .reason = "never"});
  SnapshotUriRecord untouched{};
  std::memset(&untouched, 0x5A, sizeof(untouched));
  SnapshotUriRecord copy = untouched;
  EXPECT_FALSE(GetSnapshotUri(*m_link, true, &untouched));
  EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof(copy)), 0);
  EXPECT_TRUE(Logged("[ONVIF] Get Snapshot Uri Fail\n"));
}

// A camera that gives no answer is not asked again: the question holds the object lock, and a second
// time-out would double the wait of every command behind it.
TEST_F(KeyFrameTest, SnapshotAddressIsNotAskedAgainWhenTheCameraGaveNoAnswer) {
  StartCamera();
  m_camera->SetFault("GetSnapshotUri", {.kind = sim::FaultKind::kReset});
  SnapshotUriRecord record{};
  EXPECT_FALSE(GetSnapshotUri(*m_link, true, &record));
  EXPECT_EQ(Received("media", "GetSnapshotUri").size(), 1u);
}

TEST_F(KeyFrameTest, SnapshotAddressThatDoesNotFitTheRecordWritesNothing) {
  StartCamera();
  SnapshotUriRecord first{};
  ASSERT_TRUE(GetSnapshotUri(*m_link, true, &first));
  const std::string address = first.uri;
  const std::string base = address.substr(0, address.size() - std::strlen("Profile_1"));
  for (const std::size_t length : {std::size_t{511}, std::size_t{512}}) {
    m_camera->WithState([&](sim::CameraState& state) {
      // A token longer than the schemas allow, to make the address just fit the record or not.
      state.conforming = false;
      state.profiles[0].token = std::string(length - base.size(), 'p');
    });
    SnapshotUriRecord record{};
    record.length = -7;
    const bool fits = length <= 511;
    EXPECT_EQ(GetSnapshotUri(*m_link, true, &record), fits) << length;
    EXPECT_EQ(record.length, fits ? 511 : -7);
    EXPECT_EQ(std::strlen(record.uri), fits ? 511u : 0u);
  }
}

TEST_F(KeyFrameTest, SnapshotAddressFailsWhenTheCameraListsNoProfiles) {
  StartCamera();
  m_camera->SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  SnapshotUriRecord record{};
  EXPECT_FALSE(GetSnapshotUri(*m_link, false, &record));
  EXPECT_TRUE(Logged("<ONVIF>GetProfiles FAil\n"));
  EXPECT_EQ(Received("media", "GetSnapshotUri").size(), 0u);
  EXPECT_FALSE(GetSnapshotUri(*m_link, false, nullptr));
}

}  // namespace
}  // namespace quorix::media
