// What the writer asks of a camera's encoder, from the host's block and what the camera has now.
#include "media/settings/stream_write/encoder_writes.h"

#include <gtest/gtest.h>

namespace quorix::media::settings {
namespace {

// Each value differs from what the plans fall back to (30 fps, 2048 or 4096 kbit/s, a GOP of 60),
// so an expectation tells whether a number came from this camera or from a default. Tests that
// need a poorer camera take this one and reset its optional parts.
camera::VideoEncoderModel CameraEncoder() {
  camera::VideoEncoderModel camera;
  camera.token = "VideoEncoderToken_1";
  camera.name = "MainStream";
  camera.use_count = 3;
  camera.encoding = "H264";
  camera.resolution = camera::Resolution{1920, 1080};
  camera.quality = 4.5F;
  camera.rate_control =
      camera::VideoEncoderModel::RateControl{.frame_rate_limit = 25.0F, .bitrate_limit = 6144};
  camera.gov_length = 50;
  camera.h264_gov_length = 50;
  camera.profile = "Main";
  camera.multicast = camera::MulticastModel{.ipv6 = false, .address = "239.0.0.7", .port = 5560, .ttl = 4};
  camera.session_timeout_ms = 60000;
  return camera;
}

// Value-initialised, so every field not passed here is zero, which the plans read as left open by
// the host. Bitrates, frame rates, quality and GOP must be set afterwards by the test that needs
// them.
VsStreamSetting Block(int32_t codec, int32_t width, int32_t height, int32_t rate_control) {
  VsStreamSetting block{};
  block.codec = codec;
  block.width = width;
  block.height = height;
  block.rate_control = rate_control;
  return block;
}

TEST(Media2EncoderWrite, TakesTheHostsRateWhereItGaveOneAndTheCamerasWhereItLeftIt) {
  struct Case {
    const char* what;
    VsStreamSetting block;
    // When false, the camera's rate control is removed before planning, so the fixed fallbacks
    // show instead of the camera's 25 fps and 6144.
    bool camera_rate;
    float frame_rate;
    int32_t bitrate;
    bool constant;
    float quality;
  };
  VsStreamSetting vbr = Block(kVsCodecH265, 1280, 720, kVsRateVbr);
  vbr.vbr_bitrate = 3000;
  // A VBR rate of 25000 becomes 25.0 fps, and quality step 2 becomes 7.0 on the camera's scale.
  // Step 1 gives 9.0 and step 0 gives 5.0 in the other rows.
  vbr.vbr_frame_rate = 25000;  // thousandths
  vbr.vbr_quality = 2;
  VsStreamSetting cbr = Block(kVsCodecH264, 1280, 720, kVsRateCbr);
  // The quality step is read from the VBR field for a CBR block too, which is why this row expects
  // 9.0.
  cbr.vbr_quality = 1;
  // The fallback depends on the mode. VBR without values takes the camera's 25 fps and 6144, and
  // 30 fps with 2048 only if the camera has none. CBR without values goes to 30 fps and 4096 even
  // though this camera has its own. The default mode alone also keeps the camera's quality of 4.5.
  const Case cases[] = {
      {"VBR as given", vbr, true, 25.0F, 3000, false, 7.0F},
      {"VBR without rate, camera's", Block(kVsCodecH264, 1, 1, kVsRateVbr), true, 25.0F, 6144, false, 5.0F},
      {"VBR, camera without rate", Block(kVsCodecH264, 1, 1, kVsRateVbr), false, 30.0F, 2048, false, 5.0F},
      {"CBR without rate", cbr, true, 30.0F, 4096, true, 9.0F},
      {"default keeps the camera's", Block(kVsCodecH264, 1, 1, kVsRateDefault), true, 25.0F, 6144, false,
       4.5F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera::VideoEncoderModel camera = CameraEncoder();
    if (!c.camera_rate) camera.rate_control.reset();
    const Media2EncoderWrite write =
        PlanMedia2Encoder(c.block, camera, {.stream = 0, .camera_address = "10.0.0.2"});
    // Fatal on purpose, since the lines after it dereference the optional.
    ASSERT_TRUE(write.rate_control.has_value());
    EXPECT_FLOAT_EQ(write.rate_control->frame_rate_limit, c.frame_rate);
    EXPECT_EQ(write.rate_control->bitrate_limit, c.bitrate);
    EXPECT_EQ(write.rate_control->constant_bit_rate, c.constant);
    EXPECT_FLOAT_EQ(write.quality, c.quality);
  }
}

TEST(Media2EncoderWrite, KeepsTheCamerasIdentityAndWhatTheBlockLeavesAtZero) {
  camera::VideoEncoderModel camera = CameraEncoder();
  // No codec id maps to this text, so finding it in the result proves it was carried over from the
  // camera.
  camera.encoding = "MJPEG-ish";
  const Media2EncoderWrite kept = PlanMedia2Encoder(Block(40, 0, 0, kVsRateDefault), camera, {});
  EXPECT_EQ(kept.token, "VideoEncoderToken_1");
  EXPECT_EQ(kept.name, "MainStream");
  EXPECT_EQ(kept.profile, "Main");
  EXPECT_EQ(kept.encoding, "MJPEG-ish") << "an unknown codec id keeps the camera's encoding";
  EXPECT_EQ(kept.gov_length, 50);
  EXPECT_EQ(kept.resolution, (camera::Resolution{1920, 1080}));
  EXPECT_TRUE(kept.Sendable());

  // With the three optional parts gone there is nothing left to fall back to: the GOP becomes 60,
  // the rate control stays absent and the size stays unknown, which alone makes the write
  // unsendable.
  camera.gov_length.reset();
  camera.resolution.reset();
  camera.rate_control.reset();
  const Media2EncoderWrite bare = PlanMedia2Encoder(Block(kVsCodecJpeg, 0, 0, kVsRateDefault), camera, {});
  EXPECT_EQ(bare.encoding, "JPEG");
  EXPECT_EQ(bare.gov_length, 60);
  EXPECT_FALSE(bare.rate_control.has_value());
  EXPECT_FLOAT_EQ(bare.quality, 4.5F) << "the camera's quality stays when it names no rate control";
  EXPECT_FALSE(bare.Sendable()) << "no size from the host nor the camera";

  // A size with one side at zero is not completed from the camera's 1920x1080. Only 0x0 is, as the
  // first plan in this test shows.
  EXPECT_FALSE(PlanMedia2Encoder(Block(kVsCodecH264, 0, 720, kVsRateVbr), CameraEncoder(), {}).Sendable());
}

TEST(Media2EncoderWrite, CodecIdsNameTheirEncodings) {
  // Plain numbers are used instead of the named constants, so the test also pins the ids that
  // arrive in the host's record.
  const std::pair<int32_t, const char*> cases[] = {{4, "JPEG"},  {5, "JPEG"},  {6, "H264"},
                                                   {25, "H264"}, {28, "H265"}, {29, "H265"}};
  for (const auto& [codec, encoding] : cases) {
    EXPECT_EQ(PlanMedia2Encoder(Block(codec, 1, 1, 0), CameraEncoder(), {}).encoding, encoding) << codec;
  }
}

TEST(Media2EncoderWrite, FrameRateComesDownToTheCaptureModeAndToFiveForTheLinesJpeg) {
  VsStreamSetting block = Block(kVsCodecJpeg, 1280, 720, kVsRateCbr);
  // 25 is taken as whole frames, while 25000 in the VBR test above is taken as thousandths. Both
  // end as 25 fps.
  block.cbr_frame_rate = 25;
  Media2EncoderWrite write = PlanMedia2Encoder(block, CameraEncoder(), {});
  // The limit only ever lowers: 25 under a limit of 30 stays 25, and under 15 it drops to 15.
  LowerFrameRate(write, 30.0F);
  EXPECT_FLOAT_EQ(write.rate_control->frame_rate_limit, 25.0F);
  LowerFrameRate(write, 15.0F);
  EXPECT_FLOAT_EQ(write.rate_control->frame_rate_limit, 15.0F);
  // The plan itself writes "JPEG". The lower-case spelling shows that the JPEG limit compares
  // without regard to case, and it takes the 15 fps left by the previous step down to 5.
  write.encoding = "jpeg";
  LimitLapiJpegRate(write);
  EXPECT_FLOAT_EQ(write.rate_control->frame_rate_limit, 5.0F);

  Media2EncoderWrite h264 = PlanMedia2Encoder(Block(kVsCodecH264, 1, 1, kVsRateCbr), CameraEncoder(), {});
  LimitLapiJpegRate(h264);
  EXPECT_FLOAT_EQ(h264.rate_control->frame_rate_limit, 30.0F);
}

TEST(MediaEncoderWrite, KeepsTheCamerasOwnValuesAndSetsWhatTheHostAsked) {
  // The Media write has no H265 encoding of its own. The plan sends "H264" with an H264 part and
  // raises the h265 flag, which tells the caller what the stream really is.
  VsStreamSetting block = Block(kVsCodecH265Alias, 1280, 720, kVsRateVbr);
  block.vbr_bitrate = 2500;
  block.vbr_frame_rate = 15000;
  block.gov_length = 30;
  const MediaEncoderWrite write =
      PlanMediaEncoder(block, CameraEncoder(), {.h264 = "High", .mpeg4 = std::nullopt}, {});
  EXPECT_EQ(write.token, "VideoEncoderToken_1");
  EXPECT_EQ(write.name, "MainStream");
  EXPECT_EQ(write.use_count, 3);
  EXPECT_FLOAT_EQ(write.quality, 4.5F);
  ASSERT_TRUE(write.multicast.has_value());
  EXPECT_EQ(write.multicast->address, "239.0.0.7");
  EXPECT_EQ(write.multicast->port, 5560);
  EXPECT_EQ(write.session_timeout_ms, 60000);
  EXPECT_EQ(write.encoding, "H264");
  ASSERT_TRUE(write.h264.has_value());
  EXPECT_EQ(write.h264->gov_length, 30);
  EXPECT_EQ(write.h264->profile, "High");
  EXPECT_FALSE(write.mpeg4.has_value());
  ASSERT_TRUE(write.rate_control.has_value());
  EXPECT_EQ(write.rate_control->frame_rate_limit, 15);
  // The interval carries the mode: 2 for VBR and 1 for CBR.
  EXPECT_EQ(write.rate_control->encoding_interval, 2);
  EXPECT_EQ(write.rate_control->bitrate_limit, 2500);
  EXPECT_TRUE(write.h265);
  EXPECT_TRUE(write.vbr);
  EXPECT_TRUE(write.sendable);
}

TEST(MediaEncoderWrite, CodecRateAndSizeDecideWhatGoesOut) {
  struct Case {
    VsStreamSetting block;
    const char* encoding;
    bool h264_part, mpeg4_part;
    int32_t interval;  // 0: no rate control
    bool sendable;
  };
  // Smart rate and the default both go without rate control, yet only the default row is
  // unsendable. A missing width blocks sending but leaves the rest of the plan intact. The unknown
  // codec 77 becomes JPEG here, whereas the Media2 plan keeps the camera's encoding.
  const Case cases[] = {
      {Block(kVsCodecH264Alias, 640, 360, kVsRateCbr), "H264", true, false, 1, true},
      {Block(kVsCodecMotionJpeg, 640, 360, kVsRateVbr), "JPEG", false, false, 2, true},
      {Block(kVsCodecJpeg, 640, 360, kVsRateSmart), "JPEG", false, false, 0, true},
      {Block(kVsCodecMpeg4, 640, 360, kVsRateDefault), "MPEG4", false, true, 0, false},
      {Block(kVsCodecH264, 0, 360, kVsRateCbr), "H264", true, false, 1, false},
      {Block(77, 640, 360, kVsRateCbr), "JPEG", false, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block.codec);
    const MediaEncoderWrite write = PlanMediaEncoder(c.block, CameraEncoder(), {}, {});
    EXPECT_EQ(write.encoding, c.encoding);
    EXPECT_EQ(write.h264.has_value(), c.h264_part);
    EXPECT_EQ(write.mpeg4.has_value(), c.mpeg4_part);
    EXPECT_EQ(write.rate_control ? write.rate_control->encoding_interval : 0, c.interval);
    EXPECT_EQ(write.sendable, c.sendable);
  }
}

TEST(MediaEncoderWrite, AGovLengthLeftAtZeroIsTheCamerasAndAProfileTheOptionsDidNotNameIsTheCamerasToo) {
  // The GOP of zero falls back to the camera's 50, and empty options fall back to its "Main"
  // profile.
  const MediaEncoderWrite h264 =
      PlanMediaEncoder(Block(kVsCodecH264, 1, 1, kVsRateCbr), CameraEncoder(), {}, {});
  EXPECT_EQ(h264.h264->gov_length, 50);
  EXPECT_EQ(h264.h264->profile, "Main");
  // The camera's other GOP values of 50 do not stand in for the MPEG-4 one, so the fixed 60 is
  // used.
  const MediaEncoderWrite mpeg4 = PlanMediaEncoder(Block(kVsCodecMpeg4, 1, 1, kVsRateCbr), CameraEncoder(),
                                                   {.h264 = {}, .mpeg4 = "ASP"}, {});
  EXPECT_EQ(mpeg4.mpeg4->gov_length, 60) << "the camera holds no MPEG-4 part";
  EXPECT_EQ(mpeg4.mpeg4->profile, "ASP");
}

TEST(FirstProfiles, AreTheFirstOfEachCodecsList) {
  camera::EncoderOptions options;
  // A codec without profiles must end as no value and not as an empty string, because
  // PlanMediaEncoder takes a missing profile as the sign to keep the camera's.
  options.blocks = {{.encoding = "JPEG"},
                    {.encoding = "MPEG4", .profiles_supported = {"ASP", "SP"}},
                    {.encoding = "H264", .profiles_supported = {}}};
  const FirstProfiles first = FirstProfilesOf(options);
  EXPECT_EQ(first.mpeg4, "ASP");
  EXPECT_FALSE(first.h264.has_value()) << "an empty list names none";
}

TEST(PlusEncoderWrite, NamesTheCodecAndTheRateByTheStream) {
  // The first flag picks H265 over SVAC and the second picks vbr over cbr. The token doubles as
  // the name, as the request is built without reading the camera's encoder.
  const PlusEncoderWrite h265_vbr = PlanPlusEncoder(true, true, "enc_1");
  EXPECT_EQ(h265_vbr.token, "enc_1");
  EXPECT_EQ(h265_vbr.name, "enc_1");
  EXPECT_EQ(h265_vbr.use_count, 1);
  EXPECT_EQ(h265_vbr.encoding, "H265");
  EXPECT_EQ(h265_vbr.bitrate_type, "vbr");
  EXPECT_FLOAT_EQ(h265_vbr.smoothy.value_or(0), 5.0F);
  EXPECT_EQ(h265_vbr.extend_encode_mode, "NORMAL");
  const PlusEncoderWrite h264_cbr = PlanPlusEncoder(false, false, "enc_2");
  EXPECT_EQ(h264_cbr.encoding, "SVAC");
  EXPECT_EQ(h264_cbr.bitrate_type, "cbr");
}

}  // namespace
}  // namespace quorix::media::settings
