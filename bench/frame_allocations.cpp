// Heap allocations of the library per frame on the way from the receiver to the host: the scripted
// receiver delivers frames on its thread, and every allocation on that thread with the library on its call
// stack counts.
#include <vector>

#include "allocation_meter.h"
#include "bench.h"
#include "bench_host.h"
#include "camera_program.h"
#include "quorix/camera_info.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"

namespace quorix::bench {
namespace {

constexpr double kLimit = 0;
constexpr int kWarmUpFrames = 200;
constexpr int kFrames = 20000;
constexpr uint32_t kDeliveryTimeoutMs = 60000;
constexpr std::size_t kFrameBytes = 8000;

standins::ScriptedDelivery Frames(const std::vector<uint8_t>& picture, int count) {
  standins::ScriptedDelivery frames;
  frames.count = count;
  frames.data = picture.data();
  frames.size = static_cast<uint32_t>(picture.size());
  frames.codec = kCodecH264;
  frames.flags = kFrameKey;
  frames.width = 1920;
  frames.height = 1080;
  return frames;
}

}  // namespace

std::vector<Figure> FrameAllocations(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", 1, {});
  BenchHost host(settings.stage, {});
  std::vector<HostCamera> one(1);
  ReportBoard board;
  HostSink sink;
  if (!camera.Running() || !host.Loaded() || !host.ConnectAll(one, camera.Ports(), board) ||
      !host.StartStream(one[0], sink) || !allocations::WatchLibrary(host.LibrarySymbol("QuorixConnect"))) {
    return {};
  }
  // The meter must see what it is to count: a host command that sends a request allocates.
  allocations::WatchThread(pthread_self());
  allocations::Arm();
  QuorixCameraInfo info{};
  one[0].object->interfaces.connection->GetCameraInfo(&info, 0);
  const uint8_t where[] = {0, 51, 0, 0};
  PtzCommandRecord position{};
  if (one[0].object->interfaces.ptz != nullptr)
    one[0].object->interfaces.ptz->SetPTZAction(0, where, sizeof where, &position);
  allocations::Disarm();
  if (allocations::Counted() == 0) {
    Note("frames: the allocation meter saw nothing of a command that sends a request\n");
    return {};
  }

  standins::ScriptedControl& receiver = host.Scripted();
  const int32_t index = receiver.CreatedCount() - 1;
  const std::vector<uint8_t> picture(kFrameBytes, 0x41);
  const auto warm_up = Frames(picture, kWarmUpFrames);
  if (!receiver.Deliver(index, &warm_up) || !receiver.WaitDelivered(index, kDeliveryTimeoutMs)) return {};
  allocations::WatchThread(sink.FrameThread());
  const long before = sink.frames.load();
  allocations::Arm();
  const auto measured = Frames(picture, kFrames);
  const bool delivered =
      receiver.Deliver(index, &measured) && receiver.WaitDelivered(index, kDeliveryTimeoutMs);
  allocations::Disarm();
  const long passed = sink.frames.load() - before;
  Note("frames: %ld of %d reached the host, %llu allocations in the library\n", passed, kFrames,
       static_cast<unsigned long long>(allocations::Counted()));
  host.DisconnectAll(one);
  if (!delivered || passed <= 0) return {};
  return {{"allocations_per_frame", static_cast<double>(allocations::Counted()) / static_cast<double>(passed),
           kLimit}};
}

}  // namespace quorix::bench
