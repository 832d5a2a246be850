// The benchmark's fleet: the simulated camera program with as many cameras as the host table holds, each
// camera served by a few workers (one per open connection is all the library ever needs).
#pragma once

#include <string>
#include <vector>

namespace quorix::bench {

inline constexpr int kFleetSize = 256;
inline constexpr char kFleetWorkers[] = "8";

inline std::vector<std::string> FleetOptions(std::vector<std::string> more = {}) {
  more.insert(more.begin(), {"--workers", kFleetWorkers});
  return more;
}

}  // namespace quorix::bench
