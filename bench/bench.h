// The benchmark's figures and the jobs that measure them. Each job runs in a process of its own, so that
// one job's connections, threads and heap never colour another's figures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorix::bench {

struct Figure {
  std::string key;
  double value = 0;
  double limit = 0;  // the figure holds while value <= limit
};

struct JobSettings {
  std::filesystem::path stage;  // the build folder: Protocol/, KesCodecLib/ and bin/quorix-camera
  int rounds = 5;               // alternating rounds of the ratio figures
};

using JobFunction = std::vector<Figure> (*)(const JobSettings&);

struct Job {
  const char* name;
  JobFunction run;
};

std::vector<Figure> ExchangeCpu(const JobSettings& settings);
std::vector<Figure> ConnectTime(const JobSettings& settings);
std::vector<Figure> DisconnectTime(const JobSettings& settings);
std::vector<Figure> ResidentMemory(const JobSettings& settings);
std::vector<Figure> MemoryGrowth(const JobSettings& settings);
std::vector<Figure> FrameAllocations(const JobSettings& settings);
std::vector<Figure> IdleCpu(const JobSettings& settings);

// Progress for whoever watches; the figures themselves go to standard output.
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quorix::bench
