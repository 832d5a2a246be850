// The Milesight line against its simulated camera: activation, rotation, the capability text, the encoder
// settings written and read back, and the answers that must fail.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "makers/milesight/milesight_cgi.h"
#include "makers/milesight/milesight_line.h"
#include "quorix/profile_ini.h"
#include "simulator/makers/milesight/milesight_page.h"
#include "simulator/makers/whole_body_server.h"

namespace quorix::makers {
namespace {

using sim::MakerCall;
using sim::MilesightFault;
using sim::MilesightPage;
using sim::MilesightPageSettings;

// Two streams: the main one with all three codecs (MJPEG square, so every codec's ratio is 1_1), the sub one
// without MJPEG, ending on a four-to-one picture.
constexpr char kFrameRateTable[] = R"({
  "stream_0": {
    "h264": {"resolution": [{"width": 1920, "height": 1080, "frame_rate": 30},
                            {"width": 1280, "height": 720, "frame_rate": 3}]},
    "h265": {"resolution": [{"width": 2560, "height": 1280, "frame_rate": 25}]},
    "mjpeg": {"resolution": [{"width": 1024, "height": 1024, "frame_rate": 2}]}
  },
  "stream_1": {
    "h264": {"resolution": [{"width": 704, "height": 576, "frame_rate": 2},
                            {"width": 3840, "height": 960, "frame_rate": 0}]},
    "h265": {"resolution": [{"width": 3840, "height": 960, "frame_rate": 1}]},
    "mjpeg": "null"
  }
})";

// Joins a scripted page to a running server and keeps the login that fits both. The page is shared
// with the server, so a test can change a reply or set a fault after the start and read the
// recorded calls from the same object.
struct MilesightCamera {
  explicit MilesightCamera(const MilesightPageSettings& settings = {.frame_rate_table = kFrameRateTable}) {
    page = std::make_shared<MilesightPage>(settings);
    server = std::make_unique<sim::WholeBodyServer>(page);
    // A fatal assertion returns from the function, which a constructor does not permit, so a
    // failed start is only recorded here and the test goes on to fail at its first request.
    EXPECT_TRUE(server->Start());
    // The login is filled after Start() because it takes the server's port, and it repeats the
    // user and password the page was given. A test that needs another login has to set up its own
    // client, as AWrongLoginIsRefused does.
    login = {
        .host = "127.0.0.1", .port = server->Port(), .user = settings.user, .password = settings.password};
  }
  // Each call builds a new client from the stored login, so nothing one request leaves in a client
  // can reach the next one made through Client().
  CMilesightCgi Client() const {
    CMilesightCgi client;
    client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
    return client;
  }
  // The list is returned by value. Tests that take `Calls().back()` must copy the element, as they
  // do with `const auto`, because a reference would point into a temporary that is gone after the
  // statement.
  std::vector<MakerCall> Calls() const { return page->Calls().All(); }

  std::shared_ptr<MilesightPage> page;
  std::unique_ptr<sim::WholeBodyServer> server;
  MakerLogin login;
};

// The host's record with a buffer of its own, filled with a mark that shows what was written.
struct HostRecord {
  // `record.text` points into this object's own buffer, so a copied HostRecord would still write
  // into the buffer of the first. Pass it by reference or build a new one.
  explicit HostRecord(std::size_t size) : buffer(size, '#') {
    record.text = buffer.data();
    record.size = static_cast<uint32_t>(size);
  }
  // Reads up to the first zero byte. The mark holds none, so call this only after a request that
  // is known to have copied its text.
  std::string Text() const { return std::string(buffer.data()); }
  // Compares every byte with the mark, so even a partial copy or a lone terminator counts as a
  // write.
  bool Untouched() const { return buffer == std::vector<char>(buffer.size(), '#'); }

  std::vector<char> buffer;
  ProfileIniBuffer record{};
};

// Reads in binary mode so that line ends are compared as stored. A file that cannot be opened
// gives an empty string, which shows up as a failed comparison and not as a separate error.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/makers/milesight/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The value of one key of a capability text; "<absent>" when no line has it.
std::string ValueOf(const std::string& text, const std::string& key) {
  // The equals sign is part of the prefix, so a key that is only the beginning of a longer one
  // does not match. With the search held at position 0, a key in the middle of a line does not
  // match either.
  const std::string start = key + "=";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) return line.substr(start.size());
  }
  // Keeps a line that is not there apart from a line with an empty value, which
  // CutsFractionsAndTakesMissingNumbersAsZero expects for a frame rate of zero.
  return "<absent>";
}

// Checks both ends of one capability request: the text in the host's buffer against the golden
// file, and the single POST that fetched the table, with its login and headers.
TEST(MilesightCapabilityText, IsBuiltFromTheFrameRateTableWithTheLinesLogin) {
  MilesightCamera camera;
  HostRecord host(64 * 1024);
  ASSERT_TRUE(camera.Client().GetStreamCapsIni(&host.record));

  const std::string expected = Golden("capability_text.txt");
  EXPECT_EQ(host.Text(), expected);
  // The needed length counts the terminating zero, hence one more than the text.
  EXPECT_EQ(host.record.needed, expected.size() + 1);
  const auto calls = camera.Calls();
  // This has to be fatal, as the lines below index the first call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "POST");
  EXPECT_EQ(calls[0].target, "/cgi-bin/operator/operator.cgi?action=get.video.framerate");
  EXPECT_TRUE(sim::BasicLoginIs(calls[0], camera.login.user, camera.login.password));
  EXPECT_EQ(calls[0].Header("User-Agent"), "MilesightCGI");
  EXPECT_EQ(calls[0].Header("Accpet-Encoding"), "gzip, deflate");
  EXPECT_EQ(calls[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Tries the two sizes on either side of the limit: the text with its zero fits exactly in length +
// 1 bytes and is one byte too long for length.
TEST(MilesightCapabilityText, GivesTheNeededLengthAndCopiesOnlyIntoABufferThatHoldsIt) {
  MilesightCamera camera;
  const std::size_t length = Golden("capability_text.txt").size();
  HostRecord exact(length + 1);
  HostRecord short_by_one(length);
  ASSERT_TRUE(camera.Client().GetStreamCapsIni(&exact.record));
  // A buffer that is too small is still a success: the call answers true, copies nothing and
  // reports the needed size, so the host can ask again with a larger one.
  ASSERT_TRUE(camera.Client().GetStreamCapsIni(&short_by_one.record));
  EXPECT_EQ(exact.Text(), Golden("capability_text.txt"));
  EXPECT_TRUE(short_by_one.Untouched());
  EXPECT_EQ(short_by_one.record.needed, length + 1);
}

// The ratio comes from the last resolution walked, not from the first or the largest. A square one
// followed by 1920x1080 ends at 16_9, and 1280x960, which is 4:3, also gives 16_9 because it
// matches none of the 4_1, 2_1 and 1_1 shapes.
TEST(MilesightCapabilityText, TakesTheRatioOfTheLastResolutionWalked) {
  const struct {
    const char* resolutions;
    const char* ratio;
  } cases[] = {
      {R"({"width": 3840, "height": 960})", "4_1"},
      {R"({"width": 2560, "height": 1280})", "2_1"},
      {R"({"width": 1024, "height": 1024})", "1_1"},
      {R"({"width": 1280, "height": 960})", "16_9"},
      {R"({"width": 1024, "height": 1024}, {"width": 1920, "height": 1080})", "16_9"},
  };
  for (const auto& c : cases) {
    MilesightCamera camera;
    // Only h265 has resolutions here, yet the check below reads the H264 key: the ratio is carried
    // across the codecs and not worked out for each one alone.
    camera.page->SetFrameRateTable(std::string(R"({"stream_0": {"h265": {"resolution": [)") + c.resolutions +
                                   "]}}}");
    HostRecord host(64 * 1024);
    ASSERT_TRUE(camera.Client().GetStreamCapsIni(&host.record)) << c.resolutions;
    EXPECT_EQ(ValueOf(host.Text(), "Stream00.H264.Resolution.Ratio"), c.ratio) << c.resolutions;
    // A stream without resolutions keeps the ratio that the one before it reached.
    EXPECT_EQ(ValueOf(host.Text(), "Stream01.H265.Resolution.Ratio"), c.ratio) << c.resolutions;
  }
}

// Two limits in one table: an answer with 301 resolutions must be read to its end, and a single
// huge frame rate must not give an endless list.
TEST(MilesightCapabilityText, ReadsALongAnswerWholeAndBoundsEachFrameRateList) {
  std::string resolutions;
  // Gives the heights 100 to 399. Each entry ends in a comma, so the 800x600 entry can follow
  // directly and close the list.
  for (int i = 0; i < 300; ++i) {
    resolutions += R"({"width": 640, "height": )" + std::to_string(100 + i) + R"(, "frame_rate": 5},)";
  }
  MilesightCamera camera;
  camera.page->SetFrameRateTable(R"({"stream_0": {"h264": {"resolution": [)" + resolutions +
                                 R"({"width": 800, "height": 600, "frame_rate": 5000}]}}})");
  // The buffer must hold the whole text. If it were too small the call would still answer true,
  // and Text() would then find no terminator in the mark.
  HostRecord host(4 * 1024 * 1024);
  ASSERT_TRUE(camera.Client().GetStreamCapsIni(&host.record));

  const std::string rates = ValueOf(host.Text(), "Stream00.All.800x600.FPS");
  // Rates count down from the camera's number and stop after 1000 entries: 5000, 4999 and so on to
  // 4001. Counting the commas and adding one gives the number of entries.
  EXPECT_EQ(std::count(rates.begin(), rates.end(), ',') + 1, 1000);
  EXPECT_EQ(rates.substr(0, 10), "5000,4999,");
  EXPECT_EQ(rates.substr(rates.size() - 5), ",4001");
  // This is the last entry of the loop, 100 + 299 = 399, near the end of the long answer. Its rate
  // of 5 is below the limit and is listed down to 1.
  EXPECT_EQ(ValueOf(host.Text(), "Stream00.All.640x399.FPS"), "5,4,3,2,1");
}

TEST(MilesightCapabilityText, RefusesATableWhoseTextWouldOutgrowAnyHostBuffer) {
  // A quarter of a megabyte of table, each resolution a line of a thousand rates: some twenty megabytes of
  // text.
  std::string resolutions;
  // The comma goes before each entry but the first, which keeps the list valid JSON, so the
  // refusal comes from the size and not from the form. The rates 1000 to 1 take 2893 digits and
  // 999 commas, about 3.9 kB a line, and 5000 such lines come to some 19 MB.
  for (int i = 0; i < 5000; ++i) {
    resolutions += (i ? "," : "") + std::string(R"({"width": 640, "height": )") + std::to_string(i) +
                   R"(, "frame_rate": 1000})";
  }
  MilesightCamera camera;
  camera.page->SetFrameRateTable(R"({"stream_0": {"h264": {"resolution": [)" + resolutions + "]}}}");
  HostRecord host(4096);
  // This differs from a buffer that is merely too small: the answer is false and `needed` stays 0,
  // so the host is not told to come back with a buffer of that size.
  EXPECT_FALSE(camera.Client().GetStreamCapsIni(&host.record));
  EXPECT_TRUE(host.Untouched());
  EXPECT_EQ(host.record.needed, 0u);
}

// The tables go wrong one level deeper each time, from the root down to a single number: a text
// where a number belongs, a boolean, and 1e12, which does not fit 32 bits. For a codec the text
// "null" is accepted, as the default table shows, while "none" is not. The last one is cut off in
// the middle.
TEST(MilesightCapabilityText, RefusesATableOfTheWrongShapeAndLeavesTheRecord) {
  const char* tables[] = {
      R"([1, 2])",
      R"({"stream_0": "main"})",
      R"({"stream_0": {"h264": 7}})",
      R"({"stream_0": {"h264": {"resolution": {"width": 1920}}}})",
      R"({"stream_0": {"h264": {"resolution": [1920]}}})",
      R"({"stream_0": {"h264": {"resolution": [{"width": "1920", "height": 1080}]}}})",
      R"({"stream_0": {"h264": {"resolution": [{"width": 1920, "height": 1080, "frame_rate": true}]}}})",
      R"({"stream_0": {"h264": {"resolution": [{"width": 1e12, "height": 1080}]}}})",
      R"({"stream_1": {"mjpeg": "none"}})",
      R"({"stream_0": {"h264": {"resolution": [{"width": 1920,)",
  };
  for (const char* table : tables) {
    MilesightCamera camera;
    camera.page->SetFrameRateTable(table);
    HostRecord host(4096);
    EXPECT_FALSE(camera.Client().GetStreamCapsIni(&host.record)) << table;
    EXPECT_TRUE(host.Untouched()) << table;
    EXPECT_EQ(host.record.needed, 0u) << table;
  }
}

// 1920.7 becomes 1920 and 2.9 becomes 2, so the rate list is "2,1". The empty object is kept as a
// resolution of 0x0 and is not skipped.
TEST(MilesightCapabilityText, CutsFractionsAndTakesMissingNumbersAsZero) {
  MilesightCamera camera;
  camera.page->SetFrameRateTable(
      R"({"stream_0": {"h264": {"resolution": [{"width": 1920.7, "height": 1080, "frame_rate": 2.9}, {}]}}})");
  HostRecord host(64 * 1024);
  ASSERT_TRUE(camera.Client().GetStreamCapsIni(&host.record));
  EXPECT_EQ(ValueOf(host.Text(), "Stream00.ResolutionType"), "1920x1080,0x0");
  EXPECT_EQ(ValueOf(host.Text(), "Stream00.All.1920x1080.FPS"), "2,1");
  // A rate of 0 gives a line with nothing after the equals sign. Were the line left out, ValueOf
  // would answer "<absent>".
  EXPECT_EQ(ValueOf(host.Text(), "Stream00.All.0x0.FPS"), "");
}

// Sets the fields that do not depend on the rate control. The rates, bitrates and qualities keep
// their initial value, and the SendsOnly cases below count on that being zero, which is not sent.
MakerStreamBlock Block(int32_t width, int32_t height, int32_t codec, int32_t gop, int32_t rate_control) {
  MakerStreamBlock block{};
  block.width = width;
  block.height = height;
  block.codec = codec;
  block.gop = gop;
  block.rate_control = rate_control;
  return block;
}

TEST(MilesightEncoder, ReadsTheCamerasStreams) {
  MilesightCamera camera;
  MakerStreamSettings settings{};
  // The channel belongs to the caller. A value other than the default shows that the reader leaves
  // it as it was.
  settings.channel = 3;
  ASSERT_TRUE(camera.Client().GetEncoderConfig(&settings));

  EXPECT_EQ(settings.channel, 3);
  EXPECT_EQ(settings.stream_count, 2);
  const MakerStreamBlock& main = settings.streams[0];
  EXPECT_EQ(main.codec, kMakerH264);
  EXPECT_EQ(main.width, 1920);
  EXPECT_EQ(main.height, 1080);
  EXPECT_EQ(main.gop, 50);
  EXPECT_EQ(main.rate_control, kRateVbr);
  EXPECT_EQ(main.vbr_frame_rate, 25);
  EXPECT_EQ(main.vbr_bitrate, 4096);
  EXPECT_EQ(main.vbr_quality, 3);
  // The main stream is VBR, so its values go into the vbr fields only and the cbr ones stay zero.
  // The sub stream below shows the reverse.
  EXPECT_EQ(main.cbr_bitrate, 0);
  const MakerStreamBlock& sub = settings.streams[1];
  EXPECT_EQ(sub.rate_control, kRateCbr);
  EXPECT_EQ(sub.cbr_frame_rate, 15);
  EXPECT_EQ(sub.cbr_bitrate, 512);
  EXPECT_EQ(sub.width, 704);
  EXPECT_EQ(sub.vbr_quality, 0);

  const auto calls = camera.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "POST");
  EXPECT_EQ(calls[0].path, "/ipc_config");
  // Only the first 24 characters are compared, so the rest of the long list of names is not pinned
  // here.
  EXPECT_EQ(calls[0].query.substr(0, 24), "JSON&maincodec&maincodec");
  EXPECT_TRUE(sim::BasicLoginIs(calls[0], camera.login.user, camera.login.password));
}

// Writes two streams with different codecs and rate controls, checks the exact command, then reads
// through the same line object to see that the camera holds what was written.
TEST(MilesightEncoder, SettingsWrittenReadBack) {
  MilesightCamera camera;
  MakerStreamSettings written{};
  written.stream_count = 2;
  written.streams[0] = Block(2560, 1440, kMakerH265, 40, kRateCbr);
  written.streams[0].cbr_frame_rate = 20;
  written.streams[0].cbr_bitrate = 6144;
  written.streams[1] = Block(640, 480, kMakerMjpeg, 10, kRateSmart);
  written.streams[1].smart_frame_rate = 12;
  auto line = MakeMilesightLine(camera.login);
  ASSERT_TRUE(line->SetStreamSettings(written));

  const auto set = camera.Calls().back();
  EXPECT_EQ(set.method, "GET");
  // The command and the configuration reply number the codecs differently: MJPEG is written as 2
  // here, while ReadsTheCamerasTextsByItsRules reads "1" as MJPEG. H.265 is 3 in both. A shared
  // table for the two directions would break one of them.
  EXPECT_EQ(
      set.target,
      "/cgi-bin/operator/operator.cgi?action=set.video.general"
      "&media_profile_codec_0=3&media_profile_resolution_width_0=2560&media_profile_resolution_height_0=1440"
      "&media_profile_framerate_0=20&media_profile_gop_0=40&media_profile_ratecontrol_mode_0=0"
      "&media_profile_smart_stream_enable_0=0&media_profile_ratecontrol_targetbitrate_0=6144"
      "&media_profile_codec_1=2&media_profile_resolution_width_1=640&media_profile_resolution_height_1=480"
      "&media_profile_framerate_1=12&media_profile_gop_1=10&media_profile_smart_stream_enable_1=1");

  MakerStreamSettings read{};
  ASSERT_TRUE(line->GetStreamSettings(read));
  EXPECT_EQ(read.streams[0].codec, kMakerH265);
  EXPECT_EQ(read.streams[0].width, 2560);
  EXPECT_EQ(read.streams[0].height, 1440);
  EXPECT_EQ(read.streams[0].gop, 40);
  EXPECT_EQ(read.streams[0].rate_control, kRateCbr);
  EXPECT_EQ(read.streams[0].cbr_frame_rate, 20);
  EXPECT_EQ(read.streams[0].cbr_bitrate, 6144);
  EXPECT_EQ(read.streams[1].codec, kMakerMjpeg);
  EXPECT_EQ(read.streams[1].width, 640);
  EXPECT_EQ(read.streams[1].rate_control, kRateSmart);
  EXPECT_EQ(read.streams[1].smart_frame_rate, 12);
  // The smart stream keeps the bitrate that the camera had.
  EXPECT_EQ(read.streams[1].smart_bitrate, 512);
}

// Compares the whole query, so a parameter too many, one too few or a changed order fails. Fields
// that are zero are left out of the command, which leaves those settings to the camera.
TEST(MilesightEncoder, SendsOnlyThePiecesThatTheRateControlAndValuesName) {
  const struct {
    MakerStreamBlock block;
    const char* parameters;
  } cases[] = {
      {[] {
         // A width of 0 drops the height of 1080 as well, since the two are sent only as a pair,
         // and a gop of 0 is dropped too. Quality 5 goes out as 0.
         auto b = Block(0, 1080, kMakerH264, 0, kRateVbr);
         b.vbr_frame_rate = 25, b.vbr_bitrate = 2048, b.vbr_quality = 5;
         return b;
       }(),
       "&media_profile_codec_0=0&media_profile_framerate_0=25&media_profile_ratecontrol_mode_0=1"
       "&media_profile_smart_stream_enable_0=0&media_profile_vbr_quality_0=0"
       "&media_profile_ratecontrol_targetbitrate_0=2048"},
      {[] {
         // Now the height is 0, and again neither side is sent. Frame rate and bitrate are zero
         // and left out, but the mode, the smart switch and the quality still go out.
         auto b = Block(1920, 0, kMakerH264, 0, kRateVbr);
         b.vbr_quality = 2;
         return b;
       }(),
       "&media_profile_codec_0=0&media_profile_ratecontrol_mode_0=1&media_profile_smart_stream_enable_0=0"
       "&media_profile_vbr_quality_0=2"},
      {[] {
         // Quality 4 goes out as 1. With the cases above, the host's 5, 4 and 2 become 0, 1 and 2,
         // so the camera's number falls as the host's rises.
         auto b = Block(0, 0, kMakerH264, 0, kRateVbr);
         b.vbr_quality = 4;
         return b;
       }(),
       "&media_profile_codec_0=0&media_profile_ratecontrol_mode_0=1&media_profile_smart_stream_enable_0=0"
       "&media_profile_vbr_quality_0=1"},
      {[] {
         // With kRateNotSet no set of rate fields is chosen, so the 25 and 1024 filled in here are
         // not sent, nor is a mode or a smart switch. The unknown codec 9 is sent as 0, the same
         // number as H.264.
         auto b = Block(0, 0, 9, 30, kRateNotSet);
         b.vbr_frame_rate = 25, b.cbr_bitrate = 1024;
         return b;
       }(),
       "&media_profile_codec_0=0&media_profile_gop_0=30"},
  };
  for (const auto& c : cases) {
    MilesightCamera camera;
    MakerStreamSettings settings{};
    settings.stream_count = 1;
    settings.streams[0] = c.block;
    ASSERT_TRUE(camera.Client().SetEncoderConfig(&settings)) << c.parameters;
    EXPECT_EQ(camera.Calls().back().query, std::string("action=set.video.general") + c.parameters);
  }
}

// Feeds the reader one raw reply per case and compares the fields that the case's rate control
// selects. Members that a reply lacks take a fixed fallback and do not make the read fail.
TEST(MilesightEncoder, ReadsTheCamerasTextsByItsRules) {
  const struct {
    const char* members;
    int32_t count, rate_control, quality, frame_rate, bitrate, codec, sub_quality;
  } cases[] = {
      // The sub stream is switched off: its members are not read.
      {R"("enablesubstream": "0", "ratecontrol1": "1", "vbrpriquality": "3", "subcodec": {"x": 1})", 1,
       kRateVbr, 1, 1, 0, kMakerH264, -1},
      // Smart stream: no quality, the rate and bitrate in the smart fields.
      {R"("smartstreamswitch": "1", "framerate1": "24", "bitrate1": "2048", "maincodec": "3")", 1, kRateSmart,
       0, 25, 2048, kMakerH265, -1},
      // Missing qualities: the lowest on the main stream, the middle one on the sub stream.
      {R"("enablesubstream": "1", "ratecontrol1": "1", "ratecontrol2": "1", "maincodec": "1")", 2, kRateVbr,
       5, 1, 0, kMakerMjpeg, 3},
      {R"("enablesubstream": "1", "ratecontrol1": "1", "vbrpriquality": "1", "ratecontrol2": "1",
          "vbrsecquality": "2")",
       2, kRateVbr, 3, 1, 0, kMakerH264, 1},
      // Bare numbers, blanks and signs; a missing rate control is constant.
      {R"("enablesubstream": 0, "framerate1": " +29", "bitrate1": 99999999999, "maincodec": 3)", 1, kRateCbr,
       0, 30, 2147483647, kMakerH265, -1},
  };
  for (const auto& c : cases) {
    MilesightCamera camera;
    camera.page->SetConfigReply(std::string(R"({"config_par": [{)") + c.members + "}]}");
    MakerStreamSettings settings{};
    // A width that no reply contains, to show below whether the second block was written.
    settings.streams[1].width = -7;
    ASSERT_TRUE(camera.Client().GetEncoderConfig(&settings)) << c.members;
    const MakerStreamBlock& main = settings.streams[0];
    // The second case has no "enablesubstream" at all and still counts one stream: a missing
    // switch is read as off.
    EXPECT_EQ(settings.stream_count, c.count) << c.members;
    EXPECT_EQ(main.rate_control, c.rate_control) << c.members;
    // The camera's quality runs against the host's here too: "3" is read as 1 and "1" as 3. Smart
    // and constant streams leave this field at 0.
    EXPECT_EQ(main.vbr_quality, c.quality) << c.members;
    EXPECT_EQ(main.codec, c.codec) << c.members;
    const int32_t frame_rate = c.rate_control == kRateSmart ? main.smart_frame_rate
                               : c.rate_control == kRateVbr ? main.vbr_frame_rate
                                                            : main.cbr_frame_rate;
    const int32_t bitrate = c.rate_control == kRateSmart ? main.smart_bitrate
                            : c.rate_control == kRateVbr ? main.vbr_bitrate
                                                         : main.cbr_bitrate;
    // The reply holds the frame rate less one: "24" is read as 25 and " +29" as 30. A missing rate
    // counts as 0 and therefore gives 1.
    EXPECT_EQ(frame_rate, c.frame_rate) << c.members;
    // A bitrate beyond 32 bits is held at the largest value, so 99999999999 is read as 2147483647
    // and does not wrap.
    EXPECT_EQ(bitrate, c.bitrate) << c.members;
    if (c.count == 1) {
      EXPECT_EQ(settings.streams[1].width, -7) << c.members;
    } else {
      // Compared only when there are two streams; the -1 in the one-stream cases is a filler.
      EXPECT_EQ(settings.streams[1].vbr_quality, c.sub_quality) << c.members;
    }
  }
}

// Wrong kinds are refused where missing members are not. The bitrate 20.5 shows a difference from
// the frame rate table, whose fractions are cut: here a fraction makes the whole answer unusable.
TEST(MilesightEncoder, RefusesAnAnswerWithoutUsableSettingsAndLeavesTheRecord) {
  const char* answers[] = {
      R"({"config_par": {"maincodec": "0"}})",     R"({"config_par": []})",
      R"({"config_par": ["maincodec"]})",          R"({"other": 1})",
      R"({"config_par": [{"maincodec": ["0"]}]})", R"({"config_par": [{"ratecontrol1": true}]})",
      R"({"config_par": [{"bitrate1": 20.5}]})",   R"({"config_par": [{"maincodec": "0")",
  };
  for (const char* answer : answers) {
    MilesightCamera camera;
    camera.page->SetConfigReply(answer);
    MakerStreamSettings settings{};
    // A mark that must survive. The reader may write to the record only once the whole answer has
    // proved usable.
    settings.stream_count = 9;
    EXPECT_FALSE(camera.Client().GetEncoderConfig(&settings)) << answer;
    EXPECT_EQ(settings.stream_count, 9) << answer;
    EXPECT_EQ(settings.streams[0].width, 0) << answer;
  }
}

// The arguments are checked before anything goes out: a null record, a count of 0, a count one
// above the maximum, and a buffer with a size but no text pointer. The call count at the end
// covers them all.
TEST(MilesightEncoder, RefusesARecordWithoutStreamsAndSendsNothing) {
  MilesightCamera camera;
  CMilesightCgi client = camera.Client();
  MakerStreamSettings settings{};
  EXPECT_FALSE(client.SetEncoderConfig(nullptr));
  EXPECT_FALSE(client.SetEncoderConfig(&settings));
  settings.stream_count = kMaxMakerStreams + 1;
  EXPECT_FALSE(client.SetEncoderConfig(&settings));
  EXPECT_FALSE(client.GetEncoderConfig(nullptr));
  EXPECT_FALSE(client.GetStreamCapsIni(nullptr));
  ProfileIniBuffer no_buffer{};
  no_buffer.size = 16;
  EXPECT_FALSE(client.GetStreamCapsIni(&no_buffer));
  EXPECT_EQ(camera.page->Calls().Count(), 0u);
}

// The host's value is first turned into an image code and then into the camera's number: 1, 2 and
// 3 arrive as 2, 3 and 1. The quarter turns, 4 and 5, send nothing. An unknown value such as 9 is
// sent as 0, like upright.
TEST(MilesightRotation, SendsTheCamerasValueOrNothingForAQuarterTurn) {
  const struct {
    int32_t host_value;
    int expected;  // -1: nothing sent, false
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, -1}, {5, -1}, {9, 0}};
  for (const auto& c : cases) {
    MilesightCamera camera;
    const bool sent = MakeMilesightLine(camera.login)->SetRotation(ImageCodeOfHostValue(c.host_value));
    EXPECT_EQ(sent, c.expected >= 0) << c.host_value;
    // The page has no rotation until one arrives, so value_or(-1) matches the -1 that stands for
    // nothing sent.
    EXPECT_EQ(camera.page->Rotation().value_or(-1), c.expected) << c.host_value;
    if (c.expected >= 0) {
      const auto call = camera.Calls().back();
      EXPECT_EQ(call.method, "GET");
      EXPECT_EQ(call.target,
                "/cgi-bin/operator/operator.cgi?action=set.camera.setting"
                "&imaging_settings_image_rotation=" +
                    std::to_string(c.expected));
      EXPECT_TRUE(sim::BasicLoginIs(call, camera.login.user, camera.login.password));
    } else {
      EXPECT_EQ(camera.page->Calls().Count(), 0u) << c.host_value;
    }
  }
  MilesightCamera camera;
  // These codes go straight to the client, past ImageCodeOfHostValue, so its own range check has
  // to stop them before a request is made.
  EXPECT_FALSE(camera.Client().SetImageRotation(6));
  EXPECT_FALSE(camera.Client().SetImageRotation(-1));
  EXPECT_EQ(camera.page->Calls().Count(), 0u);
}

// The reply is compared as a whole, not by its beginning: a single trailing line feed already
// makes the state unknown.
TEST(MilesightActivation, AnswersTheStateOnlyForAnExactReply) {
  const struct {
    const char* reply;
    int32_t state;
  } cases[] = {
      {"active_status=0", CMilesightCgi::kNotActivated},
      {"active_status=1", CMilesightCgi::kActivated},
      {"active_status=0\n", CMilesightCgi::kActivationUnknown},
      {"active_status=2", CMilesightCgi::kActivationUnknown},
      {"", CMilesightCgi::kActivationUnknown},
  };
  for (const auto& c : cases) {
    MilesightCamera camera;
    camera.page->SetActiveStatusReply(c.reply);
    EXPECT_EQ(camera.Client().GetActiveStatus(), c.state) << c.reply;
    const auto call = camera.Calls().back();
    EXPECT_EQ(call.method, "GET");
    EXPECT_EQ(call.target, "/camera-cgi/getactivestatus.cgi");
    // Asked without credentials, whatever the client holds.
    EXPECT_FALSE(call.HasHeader("Authorization"));
  }
}

// Runs the operations under each fault. The record and the settings must stay as they were, so
// that a caller never sees half an answer.
TEST(MilesightCamera, EveryOperationFailsOnARefusalAnUnreadableOrAWrongAnswer) {
  for (const MilesightFault fault :
       {MilesightFault::kRefuse, MilesightFault::kNotJson, MilesightFault::kWrongKind}) {
    MilesightCamera camera;
    camera.page->SetFault(fault);
    CMilesightCgi client = camera.Client();
    HostRecord host(4096);
    MakerStreamSettings settings{};
    EXPECT_FALSE(client.GetStreamCapsIni(&host.record));
    EXPECT_TRUE(host.Untouched());
    EXPECT_FALSE(client.GetEncoderConfig(&settings));
    EXPECT_EQ(settings.stream_count, 0);
    // The activation state is plain text and not JSON; what the wrong-kind fault makes of it is
    // not pinned here.
    if (fault != MilesightFault::kWrongKind) {
      EXPECT_EQ(client.GetActiveStatus(), CMilesightCgi::kActivationUnknown);
    }
    if (fault == MilesightFault::kRefuse) {
      // With a count of 0 the client would refuse the record before sending, and the check would
      // say nothing about the camera's refusal.
      settings.stream_count = 1;
      EXPECT_FALSE(client.SetEncoderConfig(&settings));
      EXPECT_FALSE(client.SetImageRotation(kImageHalfTurn));
    }
  }
}

// The page must refuse each of the four operations that carry a login, and no rotation may have
// reached it. As above, the stream count of 1 gets the write past the client's own check.
TEST(MilesightCamera, AWrongLoginIsRefused) {
  MilesightCamera camera;
  CMilesightCgi client;
  client.SetInfo("127.0.0.1", camera.login.port, "admin", "wrong");
  HostRecord host(4096);
  MakerStreamSettings settings{};
  settings.stream_count = 1;
  EXPECT_FALSE(client.GetStreamCapsIni(&host.record));
  EXPECT_FALSE(client.GetEncoderConfig(&settings));
  EXPECT_FALSE(client.SetEncoderConfig(&settings));
  EXPECT_FALSE(client.SetImageRotation(kImageUpright));
  EXPECT_FALSE(camera.page->Rotation().has_value());
}

TEST(MilesightCamera, ACallersContentTypeReplacesTheFormType) {
  MilesightCamera camera;
  // Calls the request function directly, without a login. That works because this address is
  // answered without credentials, as the activation test shows.
  const MakerAnswer answer = CMilesightCgi::SendRequest(
      {.url = "http://127.0.0.1:" + std::to_string(camera.login.port) + "/camera-cgi/getactivestatus.cgi",
       .verb = "GET",
       .extra_headers = "Content-Type: application/json\r\n"});
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(camera.Calls().back().Header("Content-Type"), "application/json");
}

}  // namespace
}  // namespace quorix::makers
