// quorix-camera: serves one or more simulated cameras on loopback until interrupted.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "event_ticker.h"
#include "makers/maker_page.h"
#include "rtsp/rtsp_server.h"
#include "simulated_camera.h"
#include "strict_camera.h"

namespace {

using quorix::sim::CameraSettings;
using quorix::sim::EncoderOptions;
using quorix::sim::Fault;
using quorix::sim::SimulatedCamera;

// The program runs for hours; its record of requests keeps only the latest.
constexpr size_t kRecordedRequests = 1000;
// The usage text below promises two seconds, so the two must change together.
constexpr std::chrono::seconds kPullMotionInterval{2};

// Plain text, not built from the settings: a default or a list of choices that changes in the code
// must be changed here too.
constexpr char kUsage[] =
    "usage: quorix-camera [options]\n"
    "  --port N                 port of the first camera (default 0: any free port)\n"
    "  --cameras N              how many cameras; with --port they take consecutive ports\n"
    "  --workers N              connections each camera serves at once (default 288)\n"
    "  --user NAME              the camera's administrator (default admin)\n"
    "  --password TEXT          its password (or QUORIX_CAMERA_PASSWORD in the environment)\n"
    "  --maker TEXT --model TEXT --firmware TEXT\n"
    "  --media KIND             media, media2 (default) or media2-only\n"
    "  --sources N              video sources (default 1)\n"
    "  --profiles N             profiles per source (default 2)\n"
    "  --no-ptz                 no PTZ service\n"
    "  --plus                   the maker's plus service, with H.265 on every encoder\n"
    "  --no-imaging             no imaging service at all\n"
    "  --own-preset-tokens      presets get tokens of the camera's own (PresetToken_N); an empty token is\n"
    "                           refused\n"
    "  --soap11-only            refuse SOAP 1.2 envelopes\n"
    "  --replay FOLDER          answer from FOLDER/SERVICE/OPERATION.xml\n"
    "  --clock-offset SECONDS   the camera's clock against the real UTC\n"
    "  --token-window SECONDS   how old or new a token may be (default 300)\n"
    "  --first-login            play a camera that waits for its first set-up\n"
    "  --http-401               answer protected operations with HTTP 401 only\n"
    "  --open OPERATION         let OPERATION through without a token (repeatable)\n"
    "  --fault OPERATION=FAULT  delay:MS stall reset truncate:BYTES drip:BYTES garbage http:STATUS fault:REASON\n"
    "                           refuse[:REASON]; OPERATION * for all (repeatable)\n"
    "  --advertise HOST[:PORT]  the address that the camera names in its answers\n"
    "  --pull-motion            motion on, then off, every two seconds on the event pull point\n"
    "  --rtsp PORT              serve the profiles' streams over RTSP on PORT (0: any free port)\n"
    "  --rtsp-motion SECONDS    motion on, then off, each SECONDS on the streams' metadata\n"
    "  --snapshot FILE          serve FILE as every profile's snapshot (a JPEG picture)\n"
    "  --verbose                print a line per request\n"
    "Signals: SIGUSR1 lets stalled requests go on, SIGUSR2 stops or resumes listening, SIGINT or SIGTERM ends.\n";

// What the command line asks for. The settings are copied for each camera; the other fields are
// applied by main around them, the faults and the snapshot before a camera starts.
struct Options {
  CameraSettings settings;
  int cameras = 1;
  std::vector<std::pair<std::string, Fault>> faults;
  bool verbose = false;
  bool pull_motion = false;
  std::string snapshot;  // the picture behind the snapshot addresses; empty: none
};

// The profiles' snapshot addresses, answered with one picture for all.
class SnapshotPage final : public quorix::sim::MakerPage {
 public:
  explicit SnapshotPage(std::string picture) : m_picture(std::move(picture)) {}
  // No value means that the request is not for this page. Whatever follows the prefix is ignored,
  // so each profile's address gets the same picture.
  std::optional<quorix::sim::MakerReply> Answer(const quorix::sim::MakerCall& call) override {
    if (call.method != "GET" || !call.path.starts_with("/onvif/snapshot/")) return std::nullopt;
    return quorix::sim::MakerReply{.body = m_picture, .content_type = "image/jpeg"};
  }

 private:
  std::string m_picture;
};

// Opened as binary so that the bytes arrive unchanged. Only a file that cannot be opened gives no
// value; an empty one gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Takes a whole decimal number or nothing: "12x" and an empty text are refused. The bounds keep
// the value within an int before the cast, and they also catch strtol's result for a number too
// large for a long.
std::optional<int> Number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < -1000000000L || value > 1000000000L) return std::nullopt;
  return static_cast<int>(value);
}

// Reads the options; an error text when they make no sense.
std::optional<std::string> Parse(int argc, char** argv, Options& options) {
  CameraSettings& s = options.settings;
  std::string user = "admin";
  // Read before the options, so that --password replaces the value from the environment.
  const char* password = std::getenv("QUORIX_CAMERA_PASSWORD");
  for (int i = 1; i < argc; ++i) {
    // The strict options get the first look at each argument. No value means that the option is
    // not one of theirs, an empty text that it was taken, and any other text is an error. The
    // index goes along by pointer so that an option's value can be stepped over.
    if (const auto strict = quorix::sim::ParseStrictOption(argc, argv, &i, s)) {
      if (!strict->empty()) return *strict;
      continue;
    }
    const std::string option = argv[i];
    // Options that stand alone. One that is missing from this list would swallow the next argument
    // as its value.
    const bool flag = option == "--no-ptz" || option == "--first-login" || option == "--http-401" ||
                      option == "--verbose" || option == "--help" || option == "--pull-motion" ||
                      option == "--plus";
    if (!flag && i + 1 >= argc) return option + " needs a value";
    // Moves the index past the value, so the loop does not read it as an option.
    const char* value = flag ? "" : argv[++i];
    // Tried on every value, but a failure matters only for the numeric options: "--model 210" is
    // still taken as text.
    const auto number = flag ? std::nullopt : Number(value);
    // Each option below that reads *number must be listed here, since this check is what
    // guarantees that the number exists.
    const bool numeric = option == "--port" || option == "--cameras" || option == "--sources" ||
                         option == "--profiles" || option == "--clock-offset" || option == "--token-window" ||
                         option == "--rtsp" || option == "--rtsp-motion" || option == "--workers";
    if (numeric && !number) return option + " needs a number";
    // An empty text stands for help: main then prints the usage to stdout and returns 0. It comes
    // before the password check, so --help works without a password.
    if (option == "--help") return std::string();
    if (option == "--port")
      s.port = *number;
    else if (option == "--cameras")
      options.cameras = *number;
    else if (option == "--workers")
      s.worker_threads = *number;
    else if (option == "--user")
      user = value;
    else if (option == "--password")
      password = value;
    else if (option == "--maker")
      s.manufacturer = value;
    else if (option == "--model")
      s.model = value;
    else if (option == "--firmware")
      s.firmware = value;
    else if (option == "--sources")
      s.video_sources = *number;
    else if (option == "--profiles")
      s.profiles_per_source = *number;
    else if (option == "--no-ptz")
      s.ptz = false;
    else if (option == "--plus") {
      // Replaces the encoder options with a single entry that offers H.265 beside H.264 and JPEG.
      s.plus_service = true;
      EncoderOptions h265;
      h265.encodings = {"H264", "H265", "JPEG"};
      s.encoder_options = {h265};
    } else if (option == "--replay")
      s.replay_folder = value;
    else if (option == "--clock-offset")
      s.clock_offset = std::chrono::seconds(*number);
    else if (option == "--token-window")
      s.token_window = std::chrono::seconds(*number);
    else if (option == "--first-login")
      s.auth = quorix::sim::AuthMode::kFirstLogin;
    else if (option == "--http-401")
      s.auth = quorix::sim::AuthMode::kHttp401;
    else if (option == "--open")
      s.open_operations.emplace_back(value);
    else if (option == "--snapshot")
      options.snapshot = value;
    else if (option == "--verbose")
      options.verbose = true;
    else if (option == "--pull-motion")
      options.pull_motion = true;
    else if (option == "--rtsp") {
      // Port 0 is a valid choice here, meaning any free port, so a flag of its own says that RTSP
      // is wanted.
      s.rtsp.enabled = true;
      s.rtsp.port = *number;
    } else if (option == "--rtsp-motion")
      s.rtsp.motion_interval = std::chrono::seconds(*number);
    else if (option == "--media") {
      const std::string kind = value;
      if (kind == "media")
        s.media = quorix::sim::MediaKind::kMediaOnly;
      else if (kind == "media2")
        s.media = quorix::sim::MediaKind::kMedia2;
      else if (kind == "media2-only")
        s.media = quorix::sim::MediaKind::kMedia2Only;
      else
        return "--media is media, media2 or media2-only";
    } else if (option == "--fault") {
      const std::string text = value;
      // The first equals sign splits, so a reason may contain more of them.
      // "GetProfiles=delay:250" makes GetProfiles answer after 250 milliseconds.
      const auto equals = text.find('=');
      // A missing equals sign and a fault that cannot be read end in the same error below.
      const auto fault =
          equals == std::string::npos ? std::nullopt : quorix::sim::ParseFault(text.substr(equals + 1));
      if (!fault) return "--fault needs OPERATION=FAULT";
      options.faults.emplace_back(text.substr(0, equals), *fault);
    } else if (option == "--advertise") {
      const std::string text = value;
      // The last colon splits host and port: "cam.local:8080" gives cam.local and 8080. When no
      // number follows it, the whole text is the host and the port stays 0.
      const auto colon = text.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : Number(text.substr(colon + 1).c_str());
      s.advertised_host = port ? text.substr(0, colon) : text;
      s.advertised_port = port.value_or(0);
    } else {
      return "unknown option " + option;
    }
  }
  // Checked after the loop, when both sources of the password have had their turn.
  if (password == nullptr) return std::string("a password is needed: --password or QUORIX_CAMERA_PASSWORD");
  // The ranges are checked here, on the final values, so an option given twice is judged by its
  // last value.
  if (options.cameras < 1 || options.cameras > 1024) return std::string("--cameras is 1 to 1024");
  if (s.worker_threads < 1 || s.worker_threads > 1024) return std::string("--workers is 1 to 1024");
  // Added only now because --user and --password may come in either order.
  s.users.push_back({user, password, "Administrator"});
  s.recorded_requests = kRecordedRequests;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // An error goes to stderr with exit code 2, the help to stdout with 0. A camera that cannot
  // listen ends the program with 1 further down.
  if (const auto error = Parse(argc, argv, options)) {
    if (!error->empty()) std::fprintf(stderr, "quorix-camera: %s\n", error->c_str());
    std::fputs(kUsage, error->empty() ? stdout : stderr);
    std::fputs(quorix::sim::kStrictUsage, error->empty() ? stdout : stderr);
    return error->empty() ? 0 : 2;
  }
  // Signals wait for sigwait below; every thread started from here on inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGUSR2);
  // A blocked signal stays pending until sigwait takes it, so one that arrives while the cameras
  // are still starting is not lost.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (options.verbose) {
    // Set on the shared settings before the loop below copies them, so each camera reports through
    // it. The space before the user is printed only when there is a user.
    options.settings.on_request = [](const quorix::sim::RecordedRequest& r) {
      std::printf("%s %s %s (%s%s%s)\n", r.path.c_str(), r.service.c_str(), r.operation.c_str(),
                  quorix::sim::VerdictName(r.verdict), r.user.empty() ? "" : " ", r.user.c_str());
      // Output to a pipe or a file is buffered in blocks; without the flush a line would show up
      // long after its request.
      std::fflush(stdout);
    };
  }
  std::shared_ptr<SnapshotPage> snapshot;
  if (!options.snapshot.empty()) {
    // Read once, before a camera starts, so a bad path ends the program with no port opened.
    const auto picture = ReadFile(options.snapshot);
    if (!picture) {
      std::fprintf(stderr, "quorix-camera: cannot read %s\n", options.snapshot.c_str());
      return 2;
    }
    // One page object, and so one copy of the picture, is shared by the cameras.
    snapshot = std::make_shared<SnapshotPage>(*picture);
  }
  std::vector<std::unique_ptr<SimulatedCamera>> cameras;
  for (int i = 0; i < options.cameras; ++i) {
    // Each camera gets its own copy, because the ports differ.
    CameraSettings settings = options.settings;
    // With --port 8000 and three cameras the ports are 8000, 8001 and 8002. Port 0 must stay 0,
    // since adding the index would ask for port 1 or 2 instead of any free one.
    if (settings.port > 0) settings.port += i;
    if (settings.rtsp.port > 0) settings.rtsp.port += i;
    auto camera = std::make_unique<SimulatedCamera>(settings);
    // Faults and pages are in place before Start, so that the first request already meets them.
    for (const auto& [operation, fault] : options.faults) camera->SetFault(operation, fault);
    if (snapshot) camera->AddMakerPage(snapshot);
    // One camera that cannot start ends the whole program; the return destroys those already
    // running.
    if (!camera->Start()) {
      std::fprintf(stderr, "quorix-camera: cannot listen on %s port %d\n", settings.bind_address.c_str(),
                   settings.port);
      return 1;
    }
    std::printf("camera %d: %s\n", i + 1, camera->DeviceServiceUrl().c_str());
    // There is no RTSP server unless it was asked for. The port printed is the server's own, which
    // matters when 0 was given.
    if (camera->Rtsp() != nullptr)
      std::printf("camera %d: rtsp://%s:%d/\n", i + 1, settings.bind_address.c_str(), camera->Rtsp()->Port());
    // The vector holds pointers, so a camera keeps its address when the vector grows; the ticker
    // below relies on that.
    cameras.push_back(std::move(camera));
  }
  // A script that reads the addresses through a pipe must get them now, as the program next blocks
  // on signals.
  std::fflush(stdout);
  // Declared after the cameras and so destroyed before them: its thread is joined while the
  // cameras it points to still exist.
  std::optional<quorix::sim::MotionTicker> ticker;
  if (options.pull_motion) {
    std::vector<SimulatedCamera*> served;
    served.reserve(cameras.size());
    for (auto& camera : cameras) served.push_back(camera.get());
    ticker.emplace(std::move(served), kPullMotionInterval);
  }
  // Takes one signal at a time in the main thread, so the handling below is ordinary code without
  // the limits of a signal handler. A failing sigwait ends the loop as SIGINT and SIGTERM do.
  for (int received = 0; sigwait(&signals, &received) == 0;) {
    if (received == SIGUSR1) {
      for (auto& camera : cameras) camera->ReleaseStalled();
    } else if (received == SIGUSR2) {
      for (auto& camera : cameras) {
        // Each camera is switched by its own state, so the same signal stops the listening and,
        // sent again, resumes it.
        if (camera->Listening()) {
          camera->RefuseConnections();
        } else {
          camera->AcceptConnections();
        }
      }
    } else {
      break;
    }
  }
  // Stops the cameras in the order they were started, before the locals are destroyed.
  for (auto& camera : cameras) camera->Stop();
  return 0;
}
