/*
 * Points the process's standard error at a temporary file while a LogCapture lives, working on the
 * descriptor so that output from separately loaded libraries is caught too. Text can read the file
 * at any time; the destructor restores the old descriptor, then passes the text on to the suite's
 * log.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/log_capture.h"

namespace quorix::test {

namespace {

// Under tests/support/run-with-log the captured lines join the rest of the program's log, which the
// suite's last test reads.
void KeepForTheSuite(const std::string& text) {
  const char* path = std::getenv("QUORIX_TEST_LOG");
  if (path == nullptr) return;
  const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) return;
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(file, text.data() + at, text.size() - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  close(file);
}

}  // namespace

struct LogCapture::Impl {
  int saved_stderr = -1;
  int file = -1;
  bool had_variable = false;
};

LogCapture::LogCapture() : m_impl(std::make_unique<Impl>()) {
  m_impl->had_variable = std::getenv("QUORIX_LOG") != nullptr;
  setenv("QUORIX_LOG", "1", 1);
  char name[] = "/tmp/quorix-log-XXXXXX";
  m_impl->file = mkstemp(name);
  // The file has no name from here on and disappears once its last descriptor is closed.
  unlink(name);
  // Text still buffered from before the capture must reach the old target.
  std::fflush(stderr);
  m_impl->saved_stderr = dup(STDERR_FILENO);
  dup2(m_impl->file, STDERR_FILENO);
}

LogCapture::~LogCapture() {
  dup2(m_impl->saved_stderr, STDERR_FILENO);
  close(m_impl->saved_stderr);
  KeepForTheSuite(Text());
  close(m_impl->file);
  if (!m_impl->had_variable) unsetenv("QUORIX_LOG");
}

std::string LogCapture::Text() {
  std::string text;
  char buffer[4096];
  // pread leaves the file offset alone, which the redirected standard error shares and writes at.
  for (off_t at = 0;; at += static_cast<off_t>(sizeof buffer)) {
    const ssize_t n = pread(m_impl->file, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace quorix::test
