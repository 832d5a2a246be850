// Feeds any bytes as the answers of the makers' own HTTP interfaces, without a network: every request that a
// maker's client sends reads the next part of the input (support/camera_answers.h), a part that starts with
// "HTTP/" giving its status and header lines. The first byte picks the maker's line and what is asked of
// it: the capability text, the stream settings and their writing back, the rotation, the activation state,
// the readers and editors of the LAPI answers, or the speed domes' parameter CGI and fish-eye settings. The
// host's records stay within their fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "makers/client/maker_sender.h"
#include "makers/client/stream_maker.h"
#include "makers/dome/fish_eye_settings.h"
#include "makers/dome/speed_dome_cgi.h"
#include "makers/lapi/lapi_channel.h"
#include "makers/maker_lines.h"
#include "makers/milesight/milesight_cgi.h"
#include "quorix/profile_ini.h"
#include "support/camera_answers.h"

namespace {

using quorix::fuzz::Check;
using quorix::makers::MakerLine;

constexpr MakerLine kLines[] = {MakerLine::kTvt, MakerLine::kMilesight, MakerLine::kAbility,
                                MakerLine::kRaySharp, MakerLine::kUniview};

void CapabilityText(quorix::makers::StreamMaker& maker, bool small_buffer) {
  // Guard bytes after the host's buffer show a write past its size.
  constexpr std::size_t kGuard = 64;
  std::string buffer(small_buffer ? 16 : 64 * 1024, '\0');
  const std::size_t size = buffer.size();
  buffer.append(kGuard, '\x5a');
  ProfileIniBuffer record{};
  record.text = buffer.data();
  record.size = static_cast<uint32_t>(size);
  maker.GetStreamCapsIni(&record);
  for (std::size_t i = size; i < buffer.size(); ++i) Check(buffer[i] == '\x5a');
}

void StreamSettings(quorix::makers::StreamMaker& maker) {
  quorix::makers::MakerStreamSettings settings{};
  if (!maker.GetStreamSettings(settings)) return;
  Check(settings.stream_count >= 0 && settings.stream_count <= quorix::makers::kMaxMakerStreams);
  maker.SetStreamSettings(settings);
}

void LapiReaders(std::string_view answer, uint8_t choice) {
  using quorix::makers::LapiChannel;
  quorix::makers::DigestCounter count(1, quorix::NonceCountFormat::kHex);
  LapiChannel channel({.host = "10.0.0.5",
                       .port = 80,
                       .user = "admin",
                       .password = "fuzz-Pass1",
                       .manufacturer = "UNIVIEW",
                       .model = "IPC"},
                      count);
  int32_t out = 0;
  std::array<bool, 64> patrols{};
  LapiChannel::ParseUniviewFileUrl(answer);
  LapiChannel::ParseUniviewPackStatus(answer);
  LapiChannel::checkUniviewHavePTZ(answer);
  LapiChannel::GetUniviewStreamRateControl(answer, choice % 3, &out);
  LapiChannel::ParseUniviewRecordedPatrols(answer, std::span<bool, 64>(patrols));
  LapiChannel::ParseUniviewStreamCapabilityNum(answer, &out);
  LapiChannel::ParserUniviewPresetName(answer);
  channel.ParseUniviewVideoModes(answer);
  channel.getUniviewImageRotation(answer, &out);
  switch (choice % 5) {
    case 0: channel.SetUniviewAutoTrack(answer, choice & 8); break;
    case 1: channel.SetUniviewStreamRateControl(answer, choice % 3, "4096", "basic"); break;
    case 2: channel.SetUniviewStreamsEnabled(answer, choice % 3); break;
    case 3: channel.SetUniviewImageRotation(answer, choice % 4); break;
    default: channel.SetUniviewResolutionJson(answer, 1920, 1080, &out); break;
  }
  Check(channel.RequestBody().size() <= 4 * answer.size() + 4096);
}

// The camera object's two senders of the speed domes' CGI, both reading the next answer.
class AnswerTransport final : public quorix::makers::DomeTransport {
 public:
  std::optional<std::string> LapiGet(const std::string&) override { return quorix::fuzz::NextAnswer(); }
  quorix::makers::DomeRawAnswer RawGet(const std::string&, int, const std::string&, int) override {
    auto text = quorix::fuzz::NextAnswer();
    if (!text) return {};
    const bool ok = text->find("200 OK") != std::string::npos;
    return {.connected = true, .ok = ok, .text = std::move(*text)};
  }
  quorix::Mutex& MakerCgiLock() override { return m_lock; }

 private:
  quorix::Mutex m_lock;
};

void SpeedDome(uint8_t choice) {
  using namespace quorix::makers;
  constexpr int kCommands[] = {kDomeListRateControl, kDomeConstantRate, kDomeRotationMirror, kDomeUpdate};
  AnswerTransport transport;
  CSpeedDomeCgi dome(transport, {.address = "10.0.0.5",
                                 .port = 80,
                                 .firmware = choice & 4 ? kDomeLapiFirmware : 0,
                                 .basic_credential = "YWRtaW46ZnV6eg==",
                                 .cgi_timeout_ms = 15000});
  int out = -7;
  dome.SendVornSpeedDomeCGI("10.0.0.5", kCommands[choice % 4], (choice >> 3) % 3, &out, 80, "a=1&b=2");
  QuorixFishEyeInfo info{};
  const MakerLogin login{.host = "10.0.0.5", .port = 80, .user = "admin", .password = "fuzz-Pass1"};
  GetFishEyeSettings(FishEyeLoginOf(login), &info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  quorix::fuzz::ServeAnswers(quorix::fuzz::SplitAnswers(rest));
  const std::size_t line = choice % 7;
  if (line == 6) {
    SpeedDome(static_cast<uint8_t>(choice / 7));
  } else if (line == 5) {
    LapiReaders(rest, static_cast<uint8_t>(choice / 7));
  } else {
    const quorix::makers::MakerLogin login{.host = "10.0.0.5",
                                           .port = 80,
                                           .user = "admin",
                                           .password = "fuzz-Pass1",
                                           .onvif_ini = "/nonexistent/ONVIF.ini"};
    auto maker = quorix::makers::MakeStreamMaker(kLines[line], login);
    Check(maker != nullptr);
    switch ((choice / 7) % 5) {
      case 0: CapabilityText(*maker, false); break;
      case 1: CapabilityText(*maker, true); break;
      case 2: StreamSettings(*maker); break;
      case 3: maker->SetRotation(static_cast<quorix::makers::ImageCode>(choice % 6)); break;
      default:
        if (kLines[line] == MakerLine::kMilesight) {
          quorix::makers::CMilesightCgi client;
          client.SetInfo("10.0.0.5", 80, "admin", "fuzz-Pass1");
          client.GetActiveStatus();
        } else {
          StreamSettings(*maker);
        }
        break;
    }
  }
  quorix::fuzz::ServeAnswers({});
  return 0;
}
