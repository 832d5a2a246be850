// The codec detail command against a simulated camera: what a media2 camera's kept records answer and when
// they are asked again, and a Media camera's codecs with the plus service's H.265.
#include "media/settings/codec_detail/codec_details.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/settings/imaging/imaging_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings {
namespace {

using test::CameraFixture;

class CodecDetailsTest : public CameraFixture {
 protected:
  // Call it once before the first Ask, which dereferences the link that StartCamera makes. Both
  // members are read from the settings before the move, since a moved-from record may no longer
  // hold them.
  void Start(sim::CameraSettings settings) {
    m_media2 = settings.media != sim::MediaKind::kMediaOnly;
    m_sourceCount = settings.video_sources;
    StartCamera(std::move(settings));
  }

  // Builds a new CodecDetails for each question over the fixture's one cache, so whatever is
  // remembered between two calls can only sit in m_cache. The two request fields are written into
  // the caller's record first; the rest of it goes in as the test left it.
  bool Ask(CODEC_DETAIL3& record, uint32_t stream, uint32_t camera_index = 0) {
    record.stream_number = stream;
    record.camera_index = camera_index;
    const CodecDetailConnection connection{
        .link = *m_link, .media2 = m_media2, .video_source_count = m_sourceCount, .source_tokens = m_sources};
    return CodecDetails(connection, m_cache).GetCODEC_DETAIL3(&record);
  }

  CodecDetailCache m_cache;
  bool m_media2 = true;
  int m_sourceCount = 1;
  std::vector<std::string> m_sources{"", "VideoSource_2"};
};

TEST_F(CodecDetailsTest, AMedia2CameraAnswersFromItsKeptRecordsForFiveSecondsAndForOneCameraIndex) {
  sim::CameraSettings settings;
  settings.video_sources = 2;
  Start(settings);
  CODEC_DETAIL3 second{};
  ASSERT_TRUE(Ask(second, 1));
  ASSERT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 2u) << "both streams are read at once";
  EXPECT_EQ(second.stream_number_copy, 1u);
  EXPECT_EQ(second.entry_count, 2u);
  EXPECT_EQ(second.entries[0].codec, 4u);
  EXPECT_EQ(second.entries[1].codec, 15u);

  // Still inside the period, so the other stream has to come from the first answer.
  m_clock.Advance(2000);
  CODEC_DETAIL3 first{};
  ASSERT_TRUE(Ask(first, 0));
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 2u) << "from what was kept";
  EXPECT_EQ(first.entries[0].resolution_count, 5);

  CODEC_DETAIL3 other{};
  ASSERT_TRUE(Ask(other, 0, 1));
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 4u) << "another camera index asks its own source";
  EXPECT_EQ(other.camera_index_copy, 1u);
  // The clock does not move here, so the two new requests can only come from the ended period.
  m_cache.EndPeriod();
  ASSERT_TRUE(Ask(other, 0, 1));
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 6u) << "a change of the streams ends the period";
  // Advancing by exactly the period is enough: the last millisecond already counts as expired.
  m_clock.Advance(CodecDetailCache::kPeriodMs);
  ASSERT_TRUE(Ask(other, 1, 1));
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 8u) << "the period ran out";
}

TEST_F(CodecDetailsTest, AFailedQueryKeepsNothingAndAStreamWithoutAProfileIsARecordOfZeros) {
  sim::CameraSettings settings;
  // With one profile, stream 1 is a valid number that has no profile behind it.
  settings.profiles_per_source = 1;
  Start(settings);
  m_camera->SetFault("GetVideoEncoderConfigurationOptions",
                     {.kind = sim::FaultKind::kSoapFault, .reason = "busy", .times = 1});
  CODEC_DETAIL3 record;
  std::memset(&record, 0x5A, sizeof record);
  EXPECT_FALSE(Ask(record, 0));
  EXPECT_EQ(record.entry_count, 0x5A5A5A5Au) << "a failure leaves the host's record";
  ASSERT_TRUE(Ask(record, 1));
  const CODEC_DETAIL3 zeros{};
  // The comparison covers the whole record, so the stream number 1 that Ask wrote is cleared as
  // well.
  EXPECT_EQ(std::memcmp(&record, &zeros, sizeof record), 0);
  // One request failed and one succeeded; had the failure been kept, the second would be missing.
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 2u);

  // Counts requests of every operation, so a refused stream number must not cause even a profile
  // query.
  const size_t before = m_camera->RequestCount();
  EXPECT_FALSE(Ask(record, 6));
  EXPECT_EQ(m_camera->RequestCount(), before) << "no stream 6";
}

TEST_F(CodecDetailsTest, AMediaCameraWithThePlusServicesEncodingOffersH265OnItsH264Resolutions) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  settings.plus_service = true;
  sim::EncoderOptions options;
  options.encodings = {"H264", "H265", "JPEG"};
  options.resolutions.clear();
  // Twenty sizes from 1920x1080 down to 1312x738, more than the twelve an entry takes. The last
  // one kept, index 11, is 1920 - 352 = 1568 wide.
  for (int i = 0; i < 20; ++i) options.resolutions.push_back({1920 - 32 * i, 1080 - 18 * i});
  settings.encoder_options = {options};
  Start(settings);
  CODEC_DETAIL3 record{};
  ASSERT_TRUE(Ask(record, 0));
  ASSERT_EQ(record.entry_count, 3u);
  EXPECT_EQ(record.entries[0].codec, 4u);
  EXPECT_EQ(record.entries[1].codec, 53u);
  EXPECT_EQ(record.entries[2].codec, 15u);
  EXPECT_EQ(record.entries[0].resolution_count, 12);
  EXPECT_EQ(record.entries[1].resolutions[11].width, 1920 - 32 * 11);
  EXPECT_EQ(Sent("GetVideoEncoderConfiguration"), 1u);

  ASSERT_TRUE(Ask(record, 1));
  EXPECT_EQ(Sent("GetVideoEncoderConfigurationOptions"), 2u) << "a Media camera keeps nothing";
  EXPECT_FALSE(Ask(record, 2)) << "no third profile";
}

}  // namespace
}  // namespace quorix::media::settings
