// How long 256 cameras take until all have reported, over how long one camera takes, when every answer of
// every camera takes 20 ms. Rounds alternate one camera and all of them.
#include "bench.h"
#include "bench_host.h"
#include "camera_fleet.h"
#include "camera_program.h"
#include "process_meter.h"

namespace quorix::bench {
namespace {

constexpr double kLimit = 2.0;
constexpr char kAnswerDelay[] = "*=delay:20";

// Seconds until every camera reported; a negative value when one did not log in.
double TimeToReport(BenchHost& host, std::vector<HostCamera>& cameras, const std::vector<int>& ports) {
  ReportBoard board;
  const auto start = std::chrono::steady_clock::now();
  const bool all = host.ConnectAll(cameras, ports, board);
  const double seconds = SecondsSince(start);
  host.DisconnectAll(cameras);
  return all ? seconds : -1;
}

}  // namespace

std::vector<Figure> ConnectTime(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", kFleetSize,
                       FleetOptions({"--fault", kAnswerDelay}));
  BenchHost host(settings.stage, {});
  if (!camera.Running() || !host.Loaded()) return {};
  const std::vector<int> first(camera.Ports().begin(), camera.Ports().begin() + 1);
  std::vector<HostCamera> one(1);
  std::vector<HostCamera> all(kFleetSize);
  std::vector<double> ratios;
  for (int round = 0; round < settings.rounds; ++round) {
    const double single = TimeToReport(host, one, first);
    const double fleet = TimeToReport(host, all, camera.Ports());
    Note("connect round %d: one camera %.3f s, %d cameras %.3f s\n", round + 1, single, kFleetSize, fleet);
    if (single <= 0 || fleet <= 0) return {};
    ratios.push_back(fleet / single);
  }
  return {{"connect_256_vs_1", Median(ratios), kLimit}};
}

}  // namespace quorix::bench
