// What the benchmark reads of its own process: CPU time, resident memory, and the median of some rounds.
#pragma once

#include <chrono>
#include <vector>

namespace quorix::bench {

// User and system time of every thread of the process so far.
double ProcessCpuSeconds();
// The system's part of it.
double ProcessSystemSeconds();
// Resident memory of the process, in KiB.
double ResidentKiB();
// Resident memory once the allocator has handed back what it keeps free, in KiB.
double TrimmedResidentKiB();
double Median(std::vector<double> values);
double SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace quorix::bench
