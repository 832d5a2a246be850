// How long the host takes to disconnect all 256 cameras, one after another, while each camera holds the
// library's event pull, over the 3 s that one pull is held.
#include <thread>

#include "bench.h"
#include "bench_host.h"
#include "camera_fleet.h"
#include "camera_program.h"
#include "process_meter.h"

namespace quorix::bench {
namespace {

constexpr double kLimit = 0.5;
constexpr double kPullSeconds = 3.0;  // how long the library asks a camera to hold a pull
// After the streams start, every puller has subscribed and sent its first pull well within this.
constexpr std::chrono::seconds kSettle{2};

}  // namespace

std::vector<Figure> DisconnectTime(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", kFleetSize, FleetOptions());
  BenchHost host(settings.stage, {});
  if (!camera.Running() || !host.Loaded()) return {};
  std::vector<HostCamera> cameras(kFleetSize);
  HostSink sink;
  std::vector<double> ratios;
  for (int round = 0; round < settings.rounds; ++round) {
    ReportBoard board;
    if (!host.ConnectAll(cameras, camera.Ports(), board)) return {};
    for (auto& connected : cameras) host.StartStream(connected, sink);
    std::this_thread::sleep_for(kSettle);
    const auto start = std::chrono::steady_clock::now();
    host.DisconnectAll(cameras);
    const double seconds = SecondsSince(start);
    Note("disconnect round %d: %d cameras with a pull held, %.3f s\n", round + 1, kFleetSize, seconds);
    ratios.push_back(seconds / kPullSeconds);
  }
  return {{"disconnect_256_vs_pull", Median(ratios), kLimit}};
}

}  // namespace quorix::bench
