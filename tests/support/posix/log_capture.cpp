#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/log_capture.h"

namespace quorix::test {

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
  unlink(name);
  std::fflush(stderr);
  m_impl->saved_stderr = dup(STDERR_FILENO);
  dup2(m_impl->file, STDERR_FILENO);
}

LogCapture::~LogCapture() {
  dup2(m_impl->saved_stderr, STDERR_FILENO);
  close(m_impl->saved_stderr);
  close(m_impl->file);
  if (!m_impl->had_variable) unsetenv("QUORIX_LOG");
}

std::string LogCapture::Text() {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;; at += static_cast<off_t>(sizeof buffer)) {
    const ssize_t n = pread(m_impl->file, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace quorix::test
