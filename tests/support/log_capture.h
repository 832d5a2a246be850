// Captures the lines that a loaded copy of the library writes to its log sink (standard error with QUORIX_LOG
// on Linux, the debugger output on Windows), so tests of the real library can assert its log.
#pragma once

#include <memory>
#include <string>

namespace quorix::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Everything written since construction.
  std::string Text();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace quorix::test
