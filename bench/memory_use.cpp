// Resident memory: what one connected camera costs (256 of them, events on, the scripted receiver
// streaming nothing), and how much the process grows over 10,000 mixed host commands and 1,000
// reconnections once warm. Readings are taken after the allocator has returned what it holds free.
#include <thread>

#include "bench.h"
#include "bench_host.h"
#include "camera_fleet.h"
#include "camera_program.h"
#include "process_meter.h"
#include "quorix/camera_info.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"

namespace quorix::bench {
namespace {

constexpr double kLimitPerCamera = 512;
constexpr double kLimitGrowth = 1024;
constexpr std::chrono::seconds kSettle{3};
constexpr int kCommands = 10000;
constexpr int kReconnections = 1000;
constexpr int kWarmUpCommands = 1000;
constexpr int kWarmUpReconnections = 100;

bool Reconnect(BenchHost& host, std::vector<HostCamera>& cameras, const std::vector<int>& ports,
               HostSink& sink) {
  host.DisconnectAll(cameras);
  // The stand-in's scripted receiver keeps a record of every receiver it made, about 4.6 KiB each, for tests
  // to read after the fact; no RTSP client library of an installation does. These jobs read none, so they
  // let the released ones go with each reconnection, and what grows is the library's alone.
  host.Scripted().Reset();
  ReportBoard board;
  if (!host.ConnectAll(cameras, ports, board)) return false;
  for (auto& camera : cameras) host.StartStream(camera, sink);
  return true;
}

// One host command of a mix that reaches the camera (moves, stops, position questions) and that does not.
void MixedCommand(HostCamera& camera, int turn) {
  IQuorixObject& object = *camera.object;
  constexpr uint8_t kMove[] = {0, 0, 24};
  constexpr uint8_t kStop[] = {0, 0, 0};
  constexpr uint8_t kWhere[] = {0, 51, 0, 0};
  switch (turn % 6) {
    case 0: object.interfaces.ptz->SetPTZAction(0, kMove, sizeof kMove, nullptr); break;
    case 1: object.interfaces.ptz->SetPTZAction(0, kStop, sizeof kStop, nullptr); break;
    case 2: {
      PtzCommandRecord record{};
      object.interfaces.ptz->SetPTZAction(0, kWhere, sizeof kWhere, &record);
      break;
    }
    case 3: {
      QuorixCameraInfo info{};
      object.interfaces.connection->GetCameraInfo(&info, 0);
      break;
    }
    case 4: {
      int32_t value = 0;
      object.interfaces.video->GetStreamValue(0, 0, &value, 0);
      break;
    }
    default:
      object.interfaces.video->EnableVideo(0, 0, 0);
      object.interfaces.video->EnableVideo(1, 0, 0);
      break;
  }
}

bool Exercise(BenchHost& host, std::vector<HostCamera>& cameras, const std::vector<int>& ports,
              HostSink& sink, int commands, int reconnections) {
  const int per_reconnection = commands / reconnections;
  for (int i = 0; i < reconnections; ++i) {
    for (int turn = 0; turn < per_reconnection; ++turn) MixedCommand(cameras[turn % cameras.size()], turn);
    if (!Reconnect(host, cameras, ports, sink)) return false;
  }
  return true;
}

}  // namespace

std::vector<Figure> ResidentMemory(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", kFleetSize, FleetOptions());
  BenchHost host(settings.stage, {});
  if (!camera.Running() || !host.Loaded()) return {};
  HostSink sink;
  // One camera first, so that what the runtime sets up once is in the base.
  std::vector<HostCamera> one(1);
  const std::vector<int> first(camera.Ports().begin(), camera.Ports().begin() + 1);
  if (!Reconnect(host, one, first, sink)) return {};
  std::this_thread::sleep_for(kSettle);
  host.DisconnectAll(one);
  const double base = TrimmedResidentKiB();

  std::vector<HostCamera> cameras(kFleetSize);
  if (!Reconnect(host, cameras, camera.Ports(), sink)) return {};
  std::this_thread::sleep_for(kSettle);
  const double connected = TrimmedResidentKiB();
  Note("memory: %.0f KiB before, %.0f KiB with %d cameras connected, events on\n", base, connected,
       kFleetSize);
  host.DisconnectAll(cameras);
  return {{"kib_per_camera", (connected - base) / kFleetSize, kLimitPerCamera}};
}

std::vector<Figure> MemoryGrowth(const JobSettings& settings) {
  constexpr int kCameras = 4;
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", kCameras, FleetOptions());
  BenchHost host(settings.stage, {});
  if (!camera.Running() || !host.Loaded()) return {};
  HostSink sink;
  std::vector<HostCamera> cameras(kCameras);
  if (!Reconnect(host, cameras, camera.Ports(), sink) ||
      !Exercise(host, cameras, camera.Ports(), sink, kWarmUpCommands, kWarmUpReconnections)) {
    return {};
  }
  const double warm = TrimmedResidentKiB();
  const auto start = std::chrono::steady_clock::now();
  if (!Exercise(host, cameras, camera.Ports(), sink, kCommands, kReconnections)) return {};
  const double after = TrimmedResidentKiB();
  Note("growth: %.0f KiB warm, %.0f KiB after %d commands and %d reconnections (%.1f s)\n", warm, after,
       kCommands, kReconnections, SecondsSince(start));
  host.DisconnectAll(cameras);
  return {{"kib_growth", after - warm, kLimitGrowth}};
}

}  // namespace quorix::bench
