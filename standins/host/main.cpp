// quorix-host: loads the library as the real host does, connects one camera, and says what it learnt. With
// --stream it also takes the camera's live video and events for that many seconds, counts the frames by
// codec and size, prints each event, moves a PTZ camera to another position and back, and with --picture
// saves one received frame as a JPEG picture. With --dialog it opens the profile selection dialog for the
// camera instead, through ProfileEditDlg, and prints what the dialog returned. With --cameras N it connects
// N cameras on consecutive ports from PORT at once, and says when all have reported and what memory the
// process then uses.
//
//   quorix-host [--library PATH] [--timeout SECONDS] [--stream SECONDS [--picture FILE]] HOST[:PORT] USER
//   quorix-host [--library PATH] --dialog HOST[:PORT] USER
//   quorix-host [--library PATH] [--timeout SECONDS] --cameras N HOST:PORT USER
//
// The password comes from QUORIX_CAMERA_PASSWORD, else from a prompt that does not echo it.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "picture.h"
#include "platform/console.h"
#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "process_memory.h"
#include "quorix/camera_info.h"
#include "quorix/camera_setting.h"
#include "quorix/connect.h"
#include "quorix/events.h"
#include "quorix/exports.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"

namespace {

using namespace quorix;
using quorix::host::CanSave;
using quorix::host::SavePicture;

// Parse fills this and returns it only once its limits hold, so the functions that copy host and
// user into the library's records do no length checks of their own.
struct Options {
  std::string library;
  std::string host;
  int port = 80;
  std::string user;
  // Goes into the connection record, and also sets how long the host itself waits: four times this
  // plus 10 seconds, so the default of 15 waits up to 70 seconds.
  int timeout_seconds = 15;
  int stream_seconds = 0;  // 0: connect only
  std::string picture;     // where to save one received frame; empty: nowhere
  bool dialog = false;     // open the profile selection dialog instead of connecting
  int cameras = 1;         // how many cameras, on consecutive ports from `port`
};

constexpr int kMostCameras = 256;  // the library's table

// Carries the library's report to the main thread: OnConnectStatus stores it under the lock and
// WaitForCode sleeps until a code is there. The library holds a pointer to this object, so it has
// to stay alive until the connection is disconnected.
class WaitingCallback final : public CQuorixConnectCallback {
 public:
  // The latest code replaces an earlier one, but a report without camera information leaves the
  // information already held. The record is copied, so the pointer is not needed after the return.
  void QUORIX_THISCALL OnConnectStatus(int32_t code, int32_t, IQuorixObject*,
                                       QuorixCameraInfo* info) override {
    const std::lock_guard lock(m_lock);
    m_code = code;
    if (info != nullptr) m_info = *info;
    m_done.notify_all();
  }
  std::optional<int32_t> WaitForCode(std::chrono::seconds limit) {
    std::unique_lock lock(m_lock);
    // The predicate is tested before the first sleep, so a report that arrived ahead of this call
    // is not missed, and a spurious wake-up goes back to waiting. When the limit passes, the
    // result is empty.
    m_done.wait_for(lock, limit, [this] { return m_code.has_value(); });
    return m_code;
  }
  QuorixCameraInfo Info() {
    const std::lock_guard lock(m_lock);
    return m_info;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_done;
  // Empty until the first report, which keeps "nothing yet" apart from a code of 0.
  std::optional<int32_t> m_code;
  QuorixCameraInfo m_info{};
};

// A fixed-width field that is filled to its end has no terminator, so the search for one stops at
// the field's size; a 16-byte field with 16 characters gives all 16.
std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Three codec values share the name MPEG-4, while the frame counts are kept by value, so a report
// can show two lines that look alike.
const char* CodecName(uint32_t codec) {
  switch (codec) {
    case kCodecH264: return "H.264";
    case kCodecH265: return "H.265";
    case kCodecJpeg: return "JPEG";
    case kCodecMpeg4:
    case kCodecMpeg40:
    case kCodecMpeg4H: return "MPEG-4";
    default: return "other";
  }
}

// The host's object callback: counts what arrives and keeps one frame that can become a picture. The
// library calls it on its own threads.
class HostCallback final : public CQuorixObjectCallback {
 public:
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) override {
    if (frame == nullptr) return;
    const std::lock_guard lock(m_lock);
    // A new combination of codec, width and height starts its own row at zero, so a camera that
    // changes its resolution during the stream shows up as two rows.
    FrameCount& count = m_frames[{frame->codec, frame->width, frame->height}];
    ++count.frames;
    // A JPEG frame is complete in itself and counts as a key frame whatever its flags say.
    const bool key = (frame->flags & kFrameKey) != 0 || frame->codec == kCodecJpeg;
    if (key) ++count.key_frames;
    // Only the first frame sets the camera number and the source; later frames just raise the
    // count. The source is read only when the frame marks it valid and the pointer is set, and
    // otherwise stays zeroed.
    if (m_frame_count++ == 0) {
      m_camera_number = frame->camera_number;
      if (frame->source_valid != 0 && frame->source != nullptr) m_source = *frame->source;
    }
    // The first suitable frame is kept and later ones are passed over. It has to be a key frame,
    // since any other needs earlier frames to decode. The bytes are copied because Report saves
    // them long after this call has returned.
    if (m_picture.empty() && key && frame->data != nullptr && frame->size > 0 && CanSave(frame->codec)) {
      m_picture.assign(frame->data, frame->data + frame->size);
      m_picture_codec = frame->codec;
    }
  }
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override {
    const std::lock_guard lock(m_lock);
    ++m_audio;
  }
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t) override {
    if (event == nullptr) return;
    // The text is built before the lock is taken, as it needs nothing but the event; the printing
    // happens under the lock, so the count and the line of one event stay together.
    const std::string line = Describe(*event);
    const std::lock_guard lock(m_lock);
    ++m_events;
    std::printf("  event %s\n", line.c_str());
    // Flushed so that an event appears when it happens even if the output goes to a pipe or a
    // file.
    std::fflush(stdout);
  }
  void QUORIX_THISCALL Extend(int32_t kind, void*, uintptr_t) override {
    const std::lock_guard lock(m_lock);
    ++m_extends[kind];
  }

  // Read once the library has been disconnected and calls no more.
  struct FrameCount {
    unsigned frames = 0, key_frames = 0;
  };
  // The order of the key sorts the rows of Report by codec value, then width, then height.
  std::map<std::tuple<uint32_t, int32_t, int32_t>, FrameCount> m_frames;
  unsigned m_frame_count = 0, m_events = 0, m_audio = 0;
  std::map<int32_t, unsigned> m_extends;
  int32_t m_camera_number = 0;
  QuorixFrameSource m_source{};
  std::vector<uint8_t> m_picture;
  uint32_t m_picture_codec = 0;

 private:
  // An attachment is read as a record only when the event's type calls for it and the size covers
  // the whole record. A motion event with a missing or short attachment therefore ends in the last
  // branch, which prints just the type and the size. Text beyond 159 characters is cut.
  static std::string Describe(const HostEventRecord& event) {
    char text[160];
    const auto* status = static_cast<const IoStatusRecord*>(event.attachment);
    const bool has_status = status != nullptr && event.attachment_size >= sizeof(IoStatusRecord);
    if (event.type == kEventMotion && has_status) {
      std::snprintf(text, sizeof text, "0x%04x motion: camera %u, %s", event.type, status->camera_index,
                    status->motion != 0 ? "motion" : "no motion");
    } else if (event.type == kEventIoStatus && has_status) {
      // The low 16 bits are the inputs and the high 16 the outputs: a mask of 0x00020005 prints
      // inputs 0x0005 and outputs 0x0002.
      std::snprintf(text, sizeof text, "0x%04x I/O status: inputs 0x%04x, outputs 0x%04x", event.type,
                    status->io_mask & 0xFFFFu, status->io_mask >> 16);
    } else if (event.type == STA_RTSP_BIND_IP && event.attachment != nullptr &&
               event.attachment_size >= sizeof(KsrBindIpEvent)) {
      const auto* bind = static_cast<const KsrBindIpEvent*>(event.attachment);
      // The address goes through Text because the field may lack a terminator; the temporary
      // string lives until snprintf has returned.
      std::snprintf(text, sizeof text, "0x%04x RTSP bind address %s", event.type,
                    Text(bind->bind_address, sizeof bind->bind_address).c_str());
    } else if (event.type == kEventAnalytics && event.attachment != nullptr &&
               event.attachment_size >= sizeof(VaEventHead)) {
      std::snprintf(text, sizeof text, "0x%04x analytics: kind %d", event.type,
                    static_cast<const VaEventHead*>(event.attachment)->kind);
    } else {
      std::snprintf(text, sizeof text, "0x%04x (%u bytes)", event.type, event.attachment_size);
    }
    return text;
  }

  // Guards the counts and the kept frame while the library's threads call in. Report reads them
  // without it, which is right only after the disconnection.
  std::mutex m_lock;
};

// The parameter is a reference to an array of exactly six bytes, so a shorter field does not
// compile. Six pairs of digits, five colons and the terminator make the 18 characters.
std::string Mac(const uint8_t (&mac)[6]) {
  char text[18];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]);
  return text;
}

void PrintFacts(const QuorixCameraInfo& info) {
  std::printf("  manufacturer  %s\n", Text(info.manufacturer, sizeof info.manufacturer).c_str());
  std::printf("  camera name   %s\n", Text(info.camera_name, sizeof info.camera_name).c_str());
  std::printf("  firmware      %u, model id %u\n", info.firmware_number, info.model_id);
  std::printf("  cameras       %u\n", info.camera_count);
  std::printf("  inputs        %u, outputs %u\n", info.input_count, info.output_count);
  std::printf("  hardware      %s %s\n", Mac(info.mac_address).c_str(), Mac(info.mac_address2).c_str());
  std::printf("  audio         %s, two-way audio %s\n", info.audio ? "yes" : "no",
              info.two_way_audio ? "yes" : "no");
  std::printf("  PTZ           %s\n", (info.capability & kCapabilityPtz) ? "yes" : "no");
}

// Turns the library's code into a message and the exit status of the process: 0 for a login, 3 for
// refused credentials, 10 for a first login and 1 for the rest. Status 2 is left to main for
// unusable arguments, so scripts can tell the cases apart.
int Explain(int32_t code, const QuorixCameraInfo& info, const Options& options) {
  switch (code) {
    case kConnectLoggedIn:
      std::printf("Logged in to %s:%d.\n", options.host.c_str(), options.port);
      PrintFacts(info);
      return 0;
    case kConnectFailed:
      // A system error means that the connection itself failed; without one, the camera was
      // reached and a later request went wrong.
      if (info.socket_error != 0) {
        std::printf("Cannot reach %s:%d: the connection failed (system error %u).\n", options.host.c_str(),
                    options.port, info.socket_error);
      } else {
        std::printf(
            "%s:%d answered, but it does not work as an ONVIF camera here (a request it needs failed).\n",
            options.host.c_str(), options.port);
      }
      return 1;
    case kConnectNotAuthorised:
      std::printf("The camera refused user \"%s\": the name or the password is wrong.\n",
                  options.user.c_str());
      return 3;
    case kConnectFirstLogin:
      std::printf("The camera asks for its first login, or it is not activated yet.\n");
      return 10;
    default: std::printf("The library reported code %d.\n", static_cast<int>(code)); return 1;
  }
}

// Returns nothing when the arguments do not fit, and main then prints the usage. A switch that
// takes a value matches only if another argument follows; as the last argument after HOST and USER
// it counts as a third positional one and the parse fails.
std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  // The default library lies beside the program's own folder, not in it: a program at
  // /opt/q/bin/quorix-host looks in /opt/q/Protocol.
  const auto stage = std::filesystem::path(platform::HostProgramPath()).parent_path().parent_path();
  options.library = (stage / "Protocol" / ("ONVIF" + std::string(platform::LibrarySuffix()))).string();
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc) {
      options.library = argv[++i];
    } else if (arg == "--timeout" && i + 1 < argc) {
      options.timeout_seconds = std::atoi(argv[++i]);
    } else if (arg == "--stream" && i + 1 < argc) {
      options.stream_seconds = std::atoi(argv[++i]);
    } else if (arg == "--dialog") {
      options.dialog = true;
    } else if (arg == "--picture" && i + 1 < argc) {
      options.picture = argv[++i];
    } else if (arg == "--cameras" && i + 1 < argc) {
      options.cameras = std::atoi(argv[++i]);
    } else if (positional == 0) {
      const auto colon = arg.rfind(':');
      // Only a single colon separates a port: "cam:8080" gives host "cam" and port 8080, while
      // "fe80::1" stays whole and keeps port 80.
      const bool has_port = colon != std::string::npos && arg.find(':') == colon;  // not an IPv6 address
      options.host = has_port ? arg.substr(0, colon) : arg;
      if (has_port) options.port = std::atoi(arg.c_str() + colon + 1);
      ++positional;
    } else if (positional == 1) {
      options.user = arg;
      ++positional;
    } else {
      return std::nullopt;
    }
  }
  // The length limits leave room for a terminator in fields of 256 and 64 characters. The last of
  // the consecutive ports must still be a port: 6 cameras from 65530 end at 65535 and pass, 7 do
  // not. Streaming is refused with several cameras because ConnectMany never streams.
  if (positional != 2 || options.host.empty() || options.host.size() >= 256 || options.user.size() >= 64 ||
      options.stream_seconds < 0 || options.stream_seconds > 3600 || options.cameras < 1 ||
      options.cameras > kMostCameras || (options.cameras > 1 && options.stream_seconds > 0) ||
      options.port + options.cameras - 1 > 65535) {
    return std::nullopt;
  }
  return options;
}

// Where the camera points, in the host's scale of 0 to 1000 for pan, tilt and zoom.
std::optional<std::array<int, 3>> PtzPosition(IQuorixPTZ& ptz) {
  constexpr uint8_t kWhere[] = {0, 51, 0, 0};
  PtzCommandRecord record{};
  ptz.SetPTZAction(0, kWhere, sizeof kWhere, &record);
  // Three axes of two bytes each make six; a shorter answer means that no position is known.
  if (record.answer_length < 6) return std::nullopt;
  std::array<int, 3> position{};
  for (std::size_t axis = 0; axis < position.size(); ++axis) {
    // Low byte first. The casts to unsigned keep a byte of 0x80 or more from turning negative:
    // 0xE8 followed by 0x03 gives 1000.
    position[axis] = static_cast<uint8_t>(record.answer[2 * axis]) |
                     static_cast<uint8_t>(record.answer[2 * axis + 1]) << 8;
  }
  return position;
}

// Writes the position in the byte order that PtzPosition reads: 500 is 0x01F4 and goes out as
// 0xF4, 0x01. No answer is asked for, so a caller learns the effect only by reading the position
// again.
void PtzGoTo(IQuorixPTZ& ptz, const std::array<int, 3>& position) {
  uint8_t go[9] = {0, 52, 0};
  for (std::size_t axis = 0; axis < position.size(); ++axis) {
    go[3 + 2 * axis] = static_cast<uint8_t>(position[axis] & 0xFF);
    go[4 + 2 * axis] = static_cast<uint8_t>(position[axis] >> 8);
  }
  ptz.SetPTZAction(0, go, sizeof go, nullptr);
}

// A PTZ camera shows that it moves: to another position and back to where it was.
void MovePtz(IQuorixObject& object) {
  IQuorixPTZ* ptz = object.interfaces.ptz;
  // Covers both a camera object without a PTZ interface and one that gives no position. Without a
  // known start there is no way back, so the camera is then not moved at all.
  const auto start = ptz != nullptr ? PtzPosition(*ptz) : std::nullopt;
  if (!start) {
    std::printf("PTZ: the camera tells no position.\n");
    return;
  }
  // The remainder keeps pan and tilt inside the scale: 300 becomes 550, and 800 wraps round to 50.
  // Zoom stays as it is.
  const std::array<int, 3> target = {((*start)[0] + 250) % 1000, ((*start)[1] + 250) % 1000, (*start)[2]};
  PtzGoTo(*ptz, target);
  const auto moved = PtzPosition(*ptz);
  PtzGoTo(*ptz, *start);
  const auto back = PtzPosition(*ptz);
  const auto text = [](const std::optional<std::array<int, 3>>& p) {
    return p ? "pan " + std::to_string((*p)[0]) + " tilt " + std::to_string((*p)[1]) + " zoom " +
                   std::to_string((*p)[2])
             : std::string("unknown");
  };
  std::printf("PTZ: at %s, moved to %s, back at %s (of 1000)\n", text(start).c_str(), text(moved).c_str(),
              text(back).c_str());
}

// Switches the video on for the given time; the callback counts and prints meanwhile.
bool Stream(IQuorixObject* object, HostCallback& host, const Options& options) {
  // The callback is set before the video is switched on, so that the first frames and events are
  // already counted. The checks run in this order because each later one uses the object.
  if (object == nullptr || !object->SetEventCallback(&host) || object->interfaces.video == nullptr) {
    std::printf("The camera object took no object callback, or has no video interface.\n");
    return false;
  }
  IQuorixVideo* video = object->interfaces.video;
  std::printf("Streaming for %d s:\n", options.stream_seconds);
  std::fflush(stdout);
  if (!video->EnableVideo(1, 0, 0)) {
    std::printf("The camera object did not start the video.\n");
    return false;
  }
  std::this_thread::sleep_for(std::chrono::seconds(options.stream_seconds));
  // The camera moves while the video is still on, so what the movement causes can still reach the
  // callback.
  MovePtz(*object);
  video->EnableVideo(0, 0, 0);
  return true;
}

// What arrived, after the disconnection; 0 only when frames and events both came.
int Report(const HostCallback& host, const Options& options) {
  std::printf("Received:\n");
  for (const auto& [key, count] : host.m_frames) {
    const auto& [codec, width, height] = key;
    std::printf("  frames        %s %dx%d: %u (%u key frames)\n", CodecName(codec), width, height,
                count.frames, count.key_frames);
  }
  if (host.m_frame_count > 0) {
    std::printf("  stamped       camera %d, brand id %u, hardware %s %s\n", host.m_camera_number,
                host.m_source.brand_id, Mac(host.m_source.mac_address).c_str(),
                Mac(host.m_source.mac_address2).c_str());
  }
  std::printf("  events        %u\n", host.m_events);
  for (const auto& [kind, count] : host.m_extends) std::printf("  stream data   kind %d: %u\n", kind, count);
  if (host.m_audio > 0) std::printf("  audio frames  %u\n", host.m_audio);
  if (!options.picture.empty()) {
    // A folder that cannot be made is not reported here; the result of SavePicture decides what is
    // printed.
    std::error_code ignored;
    const auto folder = std::filesystem::path(options.picture).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (SavePicture(host.m_picture_codec, host.m_picture, options.picture)) {
      std::printf("  picture       %s (from a %s frame)\n", options.picture.c_str(),
                  CodecName(host.m_picture_codec));
    } else {
      std::printf("  picture       none saved: no frame that this build can turn into a picture\n");
    }
  }
  if (host.m_frame_count == 0) std::printf("No frame came.\n");
  if (host.m_events == 0) std::printf("No event came.\n");
  // A picture that was not saved does not change the status.
  return host.m_frame_count > 0 && host.m_events > 0 ? 0 : 1;
}

// The profile selection dialog, as the host opens it; 0 when the library showed it and it ended with OK.
int EditProfiles(platform::DynamicLibrary& library, const Options& options, const std::string& password) {
  // Both functions are looked up before either is used, since a result that cannot be released
  // should not be asked for.
  auto edit = reinterpret_cast<ProfileEditDlgFunc>(library.Symbol("ProfileEditDlg"));
  auto release = reinterpret_cast<ReleaseDlgResFunc>(library.Symbol("ReleaseDlgRes"));
  if (edit == nullptr || release == nullptr) {
    std::printf("The library %s lacks the dialog functions.\n", options.library.c_str());
    return 1;
  }
  // Zeroed first, because the copies below bring no terminator along; Parse and main have limited
  // the lengths of the three texts.
  WebCfgDlgParam camera{};
  camera.channel = 1;
  std::memcpy(camera.host, options.host.data(), options.host.size());
  camera.port = options.port;
  std::memcpy(camera.user_name, options.user.data(), options.user.size());
  std::memcpy(camera.password, password.data(), password.size());
  ProfileEditParam result{};  // no profile to select first
  const bool shown = edit(&camera, &result);
  std::memset(camera.password, 0, sizeof camera.password);
  // Either text may be null, and a null pointer must not reach a %s.
  const auto text = [](const char* t) { return t != nullptr ? std::string(t) : std::string("(none)"); };
  std::printf("ProfileEditDlg returned %s: result %u, value %d, stream 1 \"%s\", stream 2 \"%s\"\n",
              shown ? "true" : "false", result.result, static_cast<int>(result.value),
              text(result.first_text).c_str(), text(result.second_text).c_str());
  // Released only after the texts are printed, as the result's pointers are not to be used after
  // this.
  release(&result);
  return shown && result.result == 1 ? 0 : 1;
}

// Fills one record for both the single and the multiple connection; the port is a parameter of its
// own because ConnectMany counts it up. Zeroing the record terminates the copied texts. The caller
// overwrites the password when done with it.
QuorixConnectInfo ConnectRecord(const Options& options, int port, const std::string& password) {
  QuorixConnectInfo record{};
  std::memcpy(record.host, options.host.data(), options.host.size());
  record.port = port;
  std::memcpy(record.user_name, options.user.data(), options.user.size());
  std::memcpy(record.password, password.data(), password.size());
  record.Timeout = options.timeout_seconds;
  return record;
}

// Counts the reports of many connections, and keeps when the first and the last came.
class CountingCallback final : public CQuorixConnectCallback {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CountingCallback(int expected) : m_expected(expected) {}
  void QUORIX_THISCALL OnConnectStatus(int32_t code, int32_t, IQuorixObject*, QuorixCameraInfo*) override {
    const std::lock_guard lock(m_lock);
    // Counts reports, not cameras: two reports from one connection count twice.
    ++m_codes[code];
    m_last = Clock::now();
    if (m_reported++ == 0) m_first = m_last;
    // Wakes the waiter once, at the expected number; WaitForAll tests for at least that many, so
    // further reports do no harm.
    if (m_reported == m_expected) m_done.notify_all();
  }
  // How many reported within the limit.
  int WaitForAll(std::chrono::seconds limit) {
    std::unique_lock lock(m_lock);
    m_done.wait_for(lock, limit, [this] { return m_reported >= m_expected; });
    return m_reported;
  }
  std::map<int32_t, unsigned> Codes() {
    const std::lock_guard lock(m_lock);
    return m_codes;
  }
  // Both times are meaningless until a report has come, so the caller looks at the number of
  // reports first.
  std::pair<Clock::time_point, Clock::time_point> FirstAndLast() {
    const std::lock_guard lock(m_lock);
    return {m_first, m_last};
  }

 private:
  const int m_expected;
  std::mutex m_lock;
  std::condition_variable m_done;
  int m_reported = 0;
  std::map<int32_t, unsigned> m_codes;
  Clock::time_point m_first, m_last;
};

double Seconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double>(span).count();
}

void PrintMemory(const char* moment, const host::ProcessMemory& memory) {
  std::printf("  %-13s resident %llu KiB (peak %llu KiB), address space %llu KiB", moment,
              static_cast<unsigned long long>(memory.resident_kib),
              static_cast<unsigned long long>(memory.peak_resident_kib),
              static_cast<unsigned long long>(memory.address_space_kib));
  // A limit of 0 means that there is none to show.
  if (memory.address_limit_kib > 0) {
    std::printf(" of %llu KiB", static_cast<unsigned long long>(memory.address_limit_kib));
  }
  std::printf("\n");
}

// Connects options.cameras cameras at once, on consecutive ports; 0 when every one of them logged in.
int ConnectMany(QuorixConnectFunc connect, QuorixDisconnectFunc disconnect, const Options& options,
                const std::string& password) {
  std::printf("Connecting %d cameras at %s, ports %d to %d:\n", options.cameras, options.host.c_str(),
              options.port, options.port + options.cameras - 1);
  // Measured with the library already loaded, so the growth printed later is that of the
  // connections and not of loading.
  const host::ProcessMemory before = host::ProcessMemoryNow();
  // One callback serves all the connections. Every started one is disconnected before this
  // function returns and the callback goes away.
  CountingCallback callback(options.cameras);
  std::vector<int32_t> slots;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < options.cameras; ++i) {
    // With port 8000 and three cameras, the records carry ports 8000 to 8002 and camera numbers 0
    // to 2.
    QuorixConnectInfo record = ConnectRecord(options, options.port + i, password);
    record.CamNum = i;
    IQuorixObject* object = nullptr;
    const int32_t slot = connect(&record, &callback, &object);
    std::memset(record.password, 0, sizeof record.password);
    // A negative slot is a connection that did not start; it must not be passed to disconnect.
    if (slot >= 0) slots.push_back(slot);
  }
  // Returns early when all have reported; a single silent camera makes it last the full limit.
  const int reported = callback.WaitForAll(std::chrono::seconds(options.timeout_seconds * 4 + 10));
  const host::ProcessMemory connected = host::ProcessMemoryNow();
  const auto [first, last] = callback.FirstAndLast();
  std::printf("  started       %zu of %d connections\n", slots.size(), options.cameras);
  std::printf("  reported      %d of %d, the first after %.2f s, the last after %.2f s\n", reported,
              options.cameras, reported > 0 ? Seconds(first - started) : 0.0,
              reported > 0 ? Seconds(last - started) : 0.0);
  const auto codes = callback.Codes();
  for (const auto& [code, count] : codes) std::printf("  code %-8d  %u\n", static_cast<int>(code), count);
  PrintMemory("loaded", before);
  PrintMemory("connected", connected);
  // The values are unsigned, so a process that shrank gives 0 instead of a huge number. Growth
  // from 10000 to 18000 KiB with 4 cameras gives 2000 each. The divisor is the number asked for,
  // including those that did not start.
  const auto per_camera = [&](uint64_t now, uint64_t then) {
    return now > then ? static_cast<unsigned long long>((now - then) / static_cast<uint64_t>(options.cameras))
                      : 0ULL;
  };
  std::printf("  per camera    resident %llu KiB, address space %llu KiB\n",
              per_camera(connected.resident_kib, before.resident_kib),
              per_camera(connected.address_space_kib, before.address_space_kib));
  const auto leaving = std::chrono::steady_clock::now();
  for (const int32_t slot : slots) disconnect(slot);
  std::printf("  disconnected  all in %.2f s\n", Seconds(std::chrono::steady_clock::now() - leaving));
  PrintMemory("after", host::ProcessMemoryNow());
  const auto logged_in = codes.find(kConnectLoggedIn);
  // The codes were copied before the disconnections, so reports made while leaving do not count
  // here.
  return logged_in != codes.end() && logged_in->second == static_cast<unsigned>(options.cameras) ? 0 : 1;
}

}  // namespace

// Takes one of three paths after the library is loaded: the dialog, many connections, or one
// connection with an optional stream. The result is the exit status, 2 meaning that the arguments
// or the password cannot be used.
int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: quorix-host [--library PATH] [--timeout SECONDS] [--stream SECONDS [--picture FILE]]\n"
        "                   HOST[:PORT] USER\n"
        "       quorix-host [--library PATH] --dialog HOST[:PORT] USER\n"
        "       quorix-host [--library PATH] [--timeout SECONDS] --cameras N HOST:PORT USER\n"
        "The password comes from QUORIX_CAMERA_PASSWORD, else from a prompt.\n");
    return 2;
  }
  // A variable that is set wins even when it is empty; the prompt appears only when it is not set
  // at all.
  const char* from_environment = std::getenv("QUORIX_CAMERA_PASSWORD");
  const std::string password = from_environment != nullptr
                                   ? from_environment
                                   : platform::ReadSecretLine("Password for " + options->user + ": ");
  if (password.size() >= 64) {
    std::fprintf(stderr, "The password is longer than the host's 63 characters.\n");
    return 2;
  }

  // Has to outlive every call through the functions looked up below. Being declared before the
  // callbacks, it is also destroyed after them.
  auto library =
      platform::DynamicLibrary::Load(options->library, platform::DynamicLibrary::Search::kStandard);
  if (!library.IsLoaded()) {
    std::printf("The library %s did not load (is its RTSP client library beside it?).\n",
                options->library.c_str());
    return 1;
  }
  // Comes before the connection functions are looked up, so the dialog does not need them; the
  // stream and camera count switches have no effect here.
  if (options->dialog) return EditProfiles(library, *options, password);
  auto connect = reinterpret_cast<QuorixConnectFunc>(library.Symbol("QuorixConnect"));
  auto disconnect = reinterpret_cast<QuorixDisconnectFunc>(library.Symbol("QuorixDisconnect"));
  if (connect == nullptr || disconnect == nullptr) {
    std::printf("The library %s lacks the host's functions.\n", options->library.c_str());
    return 1;
  }

  if (options->cameras > 1) return ConnectMany(connect, disconnect, *options, password);
  QuorixConnectInfo record = ConnectRecord(*options, options->port, password);
  WaitingCallback callback;
  // Filled in by connect and used only after the camera has reported a login.
  IQuorixObject* object = nullptr;
  const int32_t slot = connect(&record, &callback, &object);
  if (slot < 0) {
    std::printf("The library could not start the connection.\n");
    return 1;
  }
  const auto code = callback.WaitForCode(std::chrono::seconds(options->timeout_seconds * 4 + 10));
  int status = code ? Explain(*code, callback.Info(), *options) : 1;
  if (!code) std::printf("The camera did not answer in time.\n");
  // Declared outside Stream because the library may call it until disconnect returns, and Report
  // reads it after that.
  HostCallback host;
  // The order of the conditions matters: Stream runs only after a login and only when a duration
  // was given.
  const bool streamed = status == 0 && options->stream_seconds > 0 && Stream(object, host, *options);
  // Also done when the camera never answered, since the connection was started. It must come
  // before Report, which reads the counts without a lock.
  disconnect(slot);
  std::memset(record.password, 0, sizeof record.password);
  // After a stream, Report decides the status; a login whose stream could not start becomes 1, and
  // a plain connection keeps the status from Explain.
  if (streamed)
    status = Report(host, *options);
  else if (status == 0 && options->stream_seconds > 0)
    status = 1;
  return status;
}
