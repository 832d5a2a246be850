/*
 * Spawns a program with its standard output on a pipe whose read end goes to the caller, who must
 * close it and later pass the pid to WaitChild to reap the child.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorix::bench {

ChildProcess StartChild(const std::vector<std::string>& words) {
  // argv needs writable pointers, and this copy keeps them valid through the spawn.
  std::vector<std::string> own = words;
  std::vector<char*> argv;
  argv.reserve(own.size() + 1);
  for (auto& word : own) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipe_ends[2];
  // A size below 2 means no words, just the closing null.
  if (argv.size() < 2 || pipe(pipe_ends) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  ChildProcess child;
  const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the write end left open here, the reader would not get end of file when the child exits.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    return {};
  }
  child.output = pipe_ends[0];
  return child;
}

int WaitChild(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quorix::bench
