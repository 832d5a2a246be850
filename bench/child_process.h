// A program started with its words as they stand (no shell), its standard output on a pipe.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quorix::bench {

struct ChildProcess {
  pid_t pid = -1;   // -1: it did not start
  int output = -1;  // the read end of its standard output
};

ChildProcess StartChild(const std::vector<std::string>& words);
// Its exit status, or -1 when it did not exit by itself.
int WaitChild(pid_t pid);

}  // namespace quorix::bench
