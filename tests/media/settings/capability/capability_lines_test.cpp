// The ONVIF camera's capability text, written from the tables of its streams and its answers.
#include "media/settings/capability/capability_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorix::media::settings {
namespace {

// Checks the capability text as a host would read it: whole against a golden file, as a list of
// lines, or by the value of one key. The camera's answers are built as plain models,
// FillMedia1Stream or FillMedia2Stream turns encoder options into stream tables, and
// WriteCapabilityText writes these together with a header. Tests start from the typical header and
// take away or change what they are about. ValueOf goes through Lines, so a text that does not end
// with CR LF also fails in tests that look up a single value.
std::string Golden(const std::string& name) {
  // Binary mode keeps the stored CR LF pairs, which text mode on Windows would turn into LF. A
  // file that can't be opened gives an empty string, so the failure shows up in the comparison.
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/settings/capability/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns the lines without their ends; a blank line becomes an empty string. For "a", CR LF, "b",
// CR LF the position moves from 0 to 3 to 6, the size of the text. Without the last CR LF it would
// stay at 3 of 4 and the check below would fail. An empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
  return lines;
}

// The first value of a key; "<absent>" when no line has it.
std::string ValueOf(const std::string& text, const std::string& key) {
  // The equals sign belongs to the prefix, so a key does not match a longer key that begins with
  // it. Searching backwards from position 0 looks at the start of the line and nowhere else.
  for (const std::string& line : Lines(text))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "<absent>";
}

camera::EncoderOptionBlock Block(const std::string& encoding, std::vector<camera::Resolution> resolutions) {
  camera::EncoderOptionBlock block;
  block.encoding = encoding;
  block.resolutions = std::move(resolutions);
  return block;
}

// One H.264 profile at 1920 x 1080 and 1280 x 720, rates 1 to 30, GOP 1 to 150, 32 to 8192 kbit/s.
IniStreamInfo MediaStream() {
  camera::EncoderOptions options;
  options.blocks = {Block("H264", {{1920, 1080}, {1280, 720}})};
  // In a Media answer the sizes and the ranges come in separate blocks. This one has no sizes and
  // is matched to the sizes above by its encoding name.
  camera::EncoderOptionBlock rates = Block("H264", {});
  rates.frame_rate_range = camera::IntRange{1, 30};
  rates.gov_length_range = camera::IntRange{1, 150};
  rates.bitrate_range = camera::IntRange{32, 8192};
  options.extension_blocks = {rates};
  IniStreamInfo stream;
  FillMedia1Stream(stream, options, false);
  return stream;
}

// The profile count goes into the header alone and is not derived from the streams, so a test has
// to keep the two in step. Sharpness and hue are left unset in the imaging options.
CapabilityHeader TypicalHeader(std::size_t profiles) {
  camera::CapabilitiesModel capabilities;
  capabilities.input_connectors = 1;
  capabilities.relay_outputs = 1;
  capabilities.device_io = camera::CapabilitiesModel::DeviceIo{.video_sources = 1, .audio_sources = 1};
  capabilities.ptz_address = "http://127.0.0.1/onvif/ptz";
  camera::ImagingOptionsModel imaging;
  imaging.brightness = camera::FloatRange{0, 100};
  imaging.contrast = camera::FloatRange{0, 100};
  imaging.color_saturation = camera::FloatRange{0, 100};
  return {.two_way_audio = true,
          .capabilities = capabilities,
          .imaging_options = imaging,
          .profile_count = profiles};
}

TEST(CapabilityText, OfAMediaCameraWithOneH264ProfileEqualsItsGoldenText) {
  const std::array<IniStreamInfo, kCapabilityStreams> streams = {MediaStream(), IniStreamInfo{}};
  // Compares the whole text, so a change in the order of lines or in a line end fails as well as a
  // changed value.
  EXPECT_EQ(WriteCapabilityText(TypicalHeader(1), streams), Golden("media_one_profile.txt"));
}

TEST(CapabilityText, OfACameraWithoutCapabilitiesHasTheFourteenZeroLinesAndASecondStreamTotal) {
  CapabilityHeader header = TypicalHeader(1);
  header.capabilities.reset();
  const std::array<IniStreamInfo, kCapabilityStreams> streams = {MediaStream(), IniStreamInfo{}};
  const std::vector<std::string> lines = Lines(WriteCapabilityText(header, streams));
  // Some keys appear twice on purpose. bHave2WayAudio is 1 from the header and then 0 among the
  // zero lines, and StreamTotal is 0 there and then 1 from the profile count. A reader that takes
  // the first match therefore gets 0 streams.
  const std::vector<std::string> expected = {"Version=1.00",
                                             "bVideoNTSC=1",
                                             "bVideoPAL=0",
                                             "bSystemTimeValid=1",
                                             "bNeedDeinterlace=0",
                                             "bHue=0",
                                             "bHave2WayAudio=1",
                                             "nCam=0",
                                             "bIOControl=0",
                                             "nIOModule=0",
                                             "nInput=0",
                                             "nOutput=0",
                                             "bPTZControl=0",
                                             "bHaveAudio=0",
                                             "bHave2WayAudio=0",
                                             "bBrightness=0",
                                             "bContrast=0",
                                             "bSharpness=0",
                                             "bHue=0",
                                             "bSaturation=0",
                                             "StreamTotal=0",
                                             "StreamTotal=1",
                                             "Stream00.ResolutionType=2M,1M"};
  // Fatal, because the range below would run past the end of a shorter list.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

TEST(CapabilityText, CountsInputsAndOutputsUpToSixteenAndLeavesOutWhatTheCameraDidNotSay) {
  // 20 inputs are cut to 16, and -4 becomes 0. One kind of connector is enough for bIOControl: in
  // the second case 3 outputs set it although the inputs are unknown. Without device_io there is
  // no nCam line, which differs from a line with 0.
  const struct {
    std::optional<int32_t> inputs, outputs;
    bool device_io;
    const char *io, *in, *out, *cams;
  } cases[] = {
      {20, 0, true, "1", "16", "0", "1"},
      {std::nullopt, 3, false, "1", "0", "3", "<absent>"},
      {-4, std::nullopt, true, "0", "0", "0", "1"},
  };
  const std::array<IniStreamInfo, kCapabilityStreams> streams{};
  for (const auto& c : cases) {
    CapabilityHeader header = TypicalHeader(0);
    header.capabilities->input_connectors = c.inputs;
    header.capabilities->relay_outputs = c.outputs;
    if (!c.device_io) header.capabilities->device_io.reset();
    // An empty address has to leave the PTZ line out, not write it as 0.
    header.capabilities->ptz_address = "";
    header.imaging_options.reset();
    const std::string text = WriteCapabilityText(header, streams);
    EXPECT_EQ(ValueOf(text, "bIOControl"), c.io);
    EXPECT_EQ(ValueOf(text, "nIOModule"), c.io);
    EXPECT_EQ(ValueOf(text, "nInput"), c.in);
    EXPECT_EQ(ValueOf(text, "nOutput"), c.out);
    EXPECT_EQ(ValueOf(text, "nCam"), c.cams);
    EXPECT_EQ(ValueOf(text, "bPTZControl"), "<absent>");
    EXPECT_EQ(ValueOf(text, "bBrightness"), "<absent>");
    EXPECT_EQ(ValueOf(text, "StreamTotal"), "0");
  }
}

TEST(CapabilityText, AStreamWithoutAKnownCodecHasAnEmptyCodecTypeAndNoBlocks) {
  camera::EncoderOptions options;
  // Neither name is known: the comparison is case-sensitive, so the lower-case h264 counts as
  // little as SVAC.
  options.blocks = {Block("h264", {{640, 480}}), Block("SVAC", {{640, 480}})};
  std::array<IniStreamInfo, kCapabilityStreams> streams{};
  FillMedia2Stream(streams[0], options);
  const std::string text = WriteCapabilityText(TypicalHeader(1), streams);
  // Empty here means that the line exists with nothing after the equals sign; a line left out
  // would give "<absent>".
  EXPECT_EQ(ValueOf(text, "Stream00.CodecType"), "");
  EXPECT_EQ(ValueOf(text, "Stream00.ResolutionType"), "");
  EXPECT_EQ(text.find("Stream00.H264"), std::string::npos);
  EXPECT_EQ(text.find("VBR."), std::string::npos);
  // The exact sequence shows that no codec block stands between the first stream's codec line and
  // the second stream, and that a blank line follows.
  EXPECT_NE(text.find("Stream00.CodecType=\r\nStream01.ResolutionType=\r\n\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quorix::media::settings
