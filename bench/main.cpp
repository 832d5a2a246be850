// quorix-bench: measures the library against the limits it must keep and writes the figures as JSON.
//
//   quorix-bench [--stage BUILD_FOLDER] [--out FILE] [--rounds N] [--job NAME]
//
// Each job runs in a child process of its own (--job runs one in this process and prints its figures as
// "figure KEY VALUE LIMIT" lines). The table goes to standard output; the exit status is 0 only when every
// figure was measured and kept its limit.
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "bench.h"
#include "child_process.h"
#include "platform/module_path.h"

namespace quorix::bench {
namespace {

constexpr Job kJobs[] = {
    {"exchange", ExchangeCpu},
    {"connect", ConnectTime},
    {"disconnect", DisconnectTime},
    {"resident", ResidentMemory},
    {"growth", MemoryGrowth},
    {"frames", FrameAllocations},
    {"idle", IdleCpu},
};

// Every key in the order of the table, with its limit, whether or not its job delivered it.
constexpr std::pair<const char*, double> kKeys[] = {
    {"exchange_cpu_vs_libonvif", 1.0}, {"exchange_cpu_vs_socket", 2.0}, {"connect_256_vs_1", 2.0},
    {"disconnect_256_vs_pull", 0.5},   {"kib_per_camera", 512},         {"kib_growth", 1024},
    {"allocations_per_frame", 0},      {"idle_cpu_percent", 5},
};

struct Options {
  JobSettings job;
  std::filesystem::path out;
  std::string only;  // the one job to run in this process
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  options.job.stage = std::filesystem::path(platform::HostProgramPath()).parent_path().parent_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--stage")
      options.job.stage = argv[i + 1];
    else if (option == "--out")
      options.out = argv[i + 1];
    else if (option == "--rounds")
      options.job.rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--job")
      options.only = argv[i + 1];
    else
      return std::nullopt;
  }
  if (argc % 2 == 0) return std::nullopt;
  if (options.out.empty()) options.out = options.job.stage.parent_path() / "bench.json";
  return options;
}

int RunOne(const Options& options) {
  for (const Job& job : kJobs) {
    if (options.only != job.name) continue;
    for (const Figure& figure : job.run(options.job))
      std::printf("figure %s %.6g %.6g\n", figure.key.c_str(), figure.value, figure.limit);
    return 0;
  }
  std::fprintf(stderr, "quorix-bench: no job %s\n", options.only.c_str());
  return 2;
}

// Runs a job in a child process of this program and reads its figures.
void RunChild(const Options& options, const Job& job, std::map<std::string, double>& values) {
  const ChildProcess started =
      StartChild({platform::HostProgramPath(), "--stage", options.job.stage.string(), "--rounds",
                  std::to_string(options.job.rounds), "--job", job.name});
  FILE* child = started.pid > 0 ? fdopen(started.output, "r") : nullptr;
  if (child == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    char key[64];
    double value = 0, limit = 0;
    if (std::sscanf(line, "figure %63s %lf %lf", key, &value, &limit) == 3) values[key] = value;
  }
  std::fclose(child);
  const int status = WaitChild(started.pid);
  if (status != 0) Note("job %s ended with status %d\n", job.name, status);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(value) >= 100 ? "%.0f" : "%.3g", value);
  return text;
}

int Report(const Options& options, const std::map<std::string, double>& values) {
  std::printf("%-26s %10s %10s  %s\n", "key", "value", "at most", "");
  bool all_kept = true;
  std::ofstream json(options.out);
  json << "{\n";
  bool first = true;
  for (const auto& [key, limit] : kKeys) {
    const auto found = values.find(key);
    const bool measured = found != values.end();
    const bool kept = measured && found->second <= limit;
    all_kept = all_kept && kept;
    std::printf("%-26s %10s %10s  %s\n", key, measured ? Number(found->second).c_str() : "-",
                Number(limit).c_str(),
                !measured ? "not measured"
                : kept    ? "ok"
                          : "missed");
    if (!measured) continue;
    json << (first ? "" : ",\n") << "  \"" << key << "\": " << Number(found->second);
    first = false;
  }
  json << "\n}\n";
  std::printf("written to %s\n", options.out.string().c_str());
  return all_kept ? 0 : 1;
}

}  // namespace

void Note(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

}  // namespace quorix::bench

int main(int argc, char** argv) {
  using namespace quorix::bench;
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: quorix-bench [--stage BUILD_FOLDER] [--out FILE] [--rounds N] [--job NAME]\n");
    return 2;
  }
  if (!options->only.empty()) return RunOne(*options);
  std::map<std::string, double> values;
  for (const Job& job : kJobs) {
    Note("== %s\n", job.name);
    RunChild(*options, job, values);
  }
  return Report(*options, values);
}
