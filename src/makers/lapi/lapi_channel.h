// The camera object's LAPI: the JSON-over-HTTP interface under /LAPI/V1.0/ of the KESTRAVON_2 line. One
// channel is made per connection with the camera's facts and the camera object's Digest count, which runs on
// across connections. It sends every request with one Digest retry, drives the numbered LAPI commands
// (patrols, PTZ capability, auto tracking, presets, rate control, stream enabling, rotation, stream count,
// video modes), sets the capture mode, names a recorder's channel profiles and runs the host's maintenance
// commands (configuration export and import, the diagnosis package, a pass-through).
//
//   LapiChannel lapi(facts, m_digestCount);
//   int32_t rotation = -1;
//   if (lapi.SendLapiCommand(host, user, password, 60, 0, &rotation, port)) ...
//   if (auto presets = lapi.TakeReadPresets()) StorePresets(*presets);
#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/thread_annotations.h"
#include "makers/client/maker_sender.h"

struct LapiFileParam;
struct LapiPassThroughParam;

namespace quorix::onvif {
class AbortSwitch;
}

namespace quorix::makers {

// What the channel knows of the camera from its connection and probe.
struct LapiFacts {
  std::string host;  // as put into URLs; IPv6 in brackets
  int32_t port = 80;
  std::string user;
  std::string password;
  std::string manufacturer;  // of the device information: the dispatcher's model rule
  std::string model;
  // The connection's switch, which a disconnection trips: it ends the channel's pauses. Null without one.
  onvif::AbortSwitch* abort = nullptr;
};

// One preset as the camera object stores it: the number as text and the name in the system code page, both
// cut to 31 bytes.
struct LapiPreset {
  std::string token;
  std::string name;
};

struct LapiVideoMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t frame_rate = 0;
};

// Smart function 3 is auto tracking; the two bodies are what the cameras were always sent.
inline constexpr std::string_view kAutoTrackOnBody =
    R"({"EnableNum":1,"EnableIDs":[3],"DisableNum":24, "DisableIDs":[100, 101, 102, 103, 207, 200, 208, 201, 202, 203, 204, 205, 1, 206, 4, 0, 2, 106, 5, 6, 300, 301, 400, 500] })";
inline constexpr std::string_view kAutoTrackOffBody =
    R"({"EnableNum":0,"EnableIDs":[],"DisableNum":25, "DisableIDs":[100, 101, 102, 103, 207, 200, 208, 201, 202, 203, 204, 205, 1,3, 206, 4, 0, 2, 106, 5, 6, 300, 301, 400, 500] })";

class LapiChannel {
 public:
  // A camera's patrols are numbered from 0 below this.
  static constexpr std::size_t kPatrolIds = 64;

  LapiChannel(LapiFacts facts, DigestCounter& digest_count);

  // --- Transport. None throws; true only when the final answer is a whole 200.
  // GET, or PUT and POST (compared with case) with the body; the whole answer into `answer` when given.
  bool LapiJsonRequest(std::string_view url, std::string_view verb, std::string_view user,
                       std::string_view password, std::string_view body, std::string* answer);
  // GET, or PUT with the body; the answer's first `answer.size()` bytes into the buffer, their count into
  // `bytes_read` (when given).
  bool LapiDataRequest(std::string_view url, std::string_view verb, std::string_view user,
                       std::string_view password, std::string_view body, std::span<char> answer,
                       uint32_t* bytes_read);
  // Posts `data` as "IPC2_customize.cst" to `url`, with Digest from the challenge of the camera's login
  // request; a login answered 200 posts without authorization. The answer's first bytes into `answer`.
  bool LapiUploadCustomizeFile(std::string_view url, std::string_view verb, std::string_view user,
                               std::string_view password, std::string_view data, std::span<char> answer);
  // One Digest line (decimal nonce count) from a 401's header block; advances the camera's count.
  std::string MakeDigestAuthorization(std::string_view challenge, std::string_view uri,
                                      std::string_view method, std::string_view user,
                                      std::string_view password);

  // --- Numbered commands 40 to 65. `out` is written by 60, 61 and 62 from a usable answer only. False for a
  // failed request, an unusable answer, a refused edit and any number outside 40 to 65.
  bool SendLapiCommand(std::string_view host, std::string_view user, std::string_view password,
                       int32_t command, int32_t value, int32_t* out, int32_t port);
  // The presets of the last command 49 that read a usable answer, once; nothing otherwise.
  std::optional<std::vector<LapiPreset>> TakeReadPresets();

  // --- Capture mode and channel profile names.
  // True also when the mode's GET fails or its answer is unusable (then nothing is put); `frame_rate` only
  // when a known video mode has that size.
  bool SetUniviewCaptureMode(std::string_view host, std::string_view user, std::string_view password,
                             int32_t width, int32_t height, int32_t* frame_rate, int32_t port);
  bool SetUniviewResolutionJson(std::string_view answer, int32_t width, int32_t height, int32_t* frame_rate);
  // "CH%d_%d" twice per present channel into slots of `stride` bytes, channels counted to the answer's
  // "Nums" until the slots are full. False when the request fails (`count` 0); true with `count` untouched
  // when the answer cannot be read.
  bool GetUniViewProfileName(char* names, int32_t max_names, int32_t stride, int32_t* count);
  // The video modes read so far; command 63 fills the list when it is empty.
  std::vector<LapiVideoMode> VideoModes();

  // --- The host's maintenance commands.
  bool ExportUniviewConfiguration(const LapiFileParam* record);
  bool ImportUniviewConfiguration(const LapiFileParam* record);
  bool GetUniviewDiagnosisFile(const LapiFileParam* record);
  bool LapiPassThrough(LapiPassThroughParam* record);
  static std::string ParseUniviewFileUrl(std::string_view answer);
  static int32_t ParseUniviewPackStatus(std::string_view answer);

  // --- Readers and editors of LAPI answers. An editor leaves the edited "Data" as the next PUT's body.
  static bool checkUniviewHavePTZ(std::string_view answer);
  bool SetUniviewAutoTrack(std::string_view answer, bool enable);
  bool SetUniviewStreamRateControl(std::string_view answer, int32_t stream, std::string_view bit_rate,
                                   std::string_view smart_mode);
  bool SetUniviewStreamsEnabled(std::string_view answer, int32_t stream);
  bool SetUniviewImageRotation(std::string_view answer, int32_t rotation);
  bool getUniviewImageRotation(std::string_view answer, int32_t* out);
  static bool GetUniviewStreamRateControl(std::string_view answer, int32_t stream, int32_t* out);
  static bool ParseUniviewRecordedPatrols(std::string_view answer, std::span<bool, kPatrolIds> flags);
  static bool ParseUniviewStreamCapabilityNum(std::string_view answer, int32_t* out);
  bool ParseUniviewVideoModes(std::string_view answer);
  // Nothing when the answer is unusable, so that the stored presets stay.
  static std::optional<std::vector<LapiPreset>> ParserUniviewPresetName(std::string_view answer);

  std::string RequestBody() const;

 private:
  MakerAnswer Send(const SenderStyle& style, const MakerRequest& request);
  bool Command(std::string_view base, int32_t command, int32_t value, int32_t* out, std::string_view user,
               std::string_view password);
  bool QueryCommand(std::string_view base, int32_t command, int32_t value, int32_t* out,
                    std::string_view user, std::string_view password);
  bool RunReader(int32_t command, int32_t value, std::string_view answer, int32_t* out) REQUIRES(m_stateLock);
  bool RunEditor(int32_t command, int32_t value, std::string_view answer) REQUIRES(m_stateLock);
  void WriteBody(const Json::Value& data);
  // The capture-mode editor over modes read before; under the state lock.
  bool EditResolution(std::string_view answer, int32_t width, int32_t height, int32_t* frame_rate,
                      const std::vector<LapiVideoMode>& modes) REQUIRES(m_stateLock);
  bool Download(const std::string& url, const std::string& target);
  bool Upload(const std::string& body_file, std::uint64_t length);

  LapiFacts m_facts;
  DigestCounter& m_digestCount;
  // The PTZ switch sends commands without the camera object's lock, beside the commands that hold it: the
  // body, the modes and the read presets change under this one. Held from an edit until its body is taken,
  // and recursive, as filling the modes runs a command of its own.
  mutable RecursiveMutex m_stateLock;
  std::string m_requestBody GUARDED_BY(m_stateLock);
  std::vector<LapiVideoMode> m_videoModes GUARDED_BY(m_stateLock);
  std::optional<std::vector<LapiPreset>> m_readPresets GUARDED_BY(m_stateLock);
};

}  // namespace quorix::makers
