// The simulated camera program in a process of its own, as a real camera would be: started with its
// options, read until every camera has named its address, and ended with SIGTERM.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorix::bench {

inline constexpr char kCameraUser[] = "admin";
inline constexpr char kCameraPassword[] = "Bench-Pass1";

class CameraProgram {
 public:
  // `cameras` cameras on free ports, with the bench's login and the further options.
  CameraProgram(const std::filesystem::path& program, int cameras, const std::vector<std::string>& options);
  ~CameraProgram();
  CameraProgram(const CameraProgram&) = delete;
  CameraProgram& operator=(const CameraProgram&) = delete;

  // False when the program did not start or did not name every camera.
  bool Running() const { return m_pid > 0 && !m_ports.empty(); }
  const std::vector<int>& Ports() const { return m_ports; }
  pid_t Pid() const { return m_pid; }
  // SIGUSR2: stops listening, or listens again.
  void ToggleListening() const;

 private:
  void ReadAddresses(int cameras);

  pid_t m_pid = -1;
  int m_output = -1;
  std::vector<int> m_ports;
};

}  // namespace quorix::bench
