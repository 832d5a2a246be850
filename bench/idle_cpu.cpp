// CPU of the whole process, as a share of one core, while 256 cameras are connected with their events on
// and nothing arrives: what remains is the library's own keeping up of the connections and pulls.
#include <thread>

#include "bench.h"
#include "bench_host.h"
#include "camera_fleet.h"
#include "camera_program.h"
#include "process_meter.h"

namespace quorix::bench {
namespace {

constexpr double kLimit = 5;
constexpr std::chrono::seconds kSettle{5};
constexpr std::chrono::seconds kWatched{12};  // four pull periods

}  // namespace

std::vector<Figure> IdleCpu(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", kFleetSize, FleetOptions());
  BenchHost host(settings.stage, {});
  std::vector<HostCamera> cameras(kFleetSize);
  ReportBoard board;
  HostSink sink;
  if (!camera.Running() || !host.Loaded() || !host.ConnectAll(cameras, camera.Ports(), board)) return {};
  for (auto& connected : cameras) host.StartStream(connected, sink);
  std::this_thread::sleep_for(kSettle);
  const double cpu = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kWatched);
  const double percent = 100 * (ProcessCpuSeconds() - cpu) / SecondsSince(start);
  Note("idle: %.2f %% of a core, %ld events\n", percent, sink.events.load());
  host.DisconnectAll(cameras);
  return {{"idle_cpu_percent", percent, kLimit}};
}

}  // namespace quorix::bench
