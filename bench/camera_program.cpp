/*
 * Starts the camera program through StartChild and blocks in the constructor until each camera's
 * address line has been read or the output ends. A detached thread then drains the pipe for the
 * rest of the program's life. The destructor ends the program and waits for it, which also brings
 * that thread to its end of file.
 */
#include "camera_program.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "bench.h"
#include "child_process.h"

namespace quorix::bench {
namespace {

// "camera 3: http://127.0.0.1:40123/onvif/device_service" gives 40123.
int PortOf(std::string_view line) {
  constexpr std::string_view kHost = "http://127.0.0.1:";
  const auto at = line.find(kHost);
  // Other lines give 0, which ReadAddresses skips.
  if (line.rfind("camera ", 0) != 0 || at == std::string_view::npos) return 0;
  return std::atoi(std::string(line.substr(at + kHost.size())).c_str());
}

}  // namespace

CameraProgram::CameraProgram(const std::filesystem::path& program, int cameras,
                             const std::vector<std::string>& options) {
  std::vector<std::string> words = {program.string(), "--cameras",  std::to_string(cameras), "--user",
                                    kCameraUser,      "--password", kCameraPassword};
  words.insert(words.end(), options.begin(), options.end());
  const ChildProcess child = StartChild(words);
  m_pid = child.pid;
  m_output = child.output;
  if (m_pid <= 0) return;
  ReadAddresses(cameras);
}

void CameraProgram::ReadAddresses(int cameras) {
  FILE* output = fdopen(m_output, "r");
  if (output == nullptr) return;
  // The stream owns the descriptor from here, so the destructor must not close it again.
  m_output = -1;
  std::vector<int> ports;
  char line[512];
  while (static_cast<int>(ports.size()) < cameras && std::fgets(line, sizeof line, output) != nullptr) {
    if (const int port = PortOf(line); port > 0) ports.push_back(port);
  }
  // The program prints nothing more; a closed pipe would only make its later prints fail.
  std::thread([output] {
    // The thread holds the stream and nothing of the object, so it may outlive the CameraProgram.
    char rest[512];
    while (std::fgets(rest, sizeof rest, output) != nullptr) {
    }
    std::fclose(output);
  }).detach();
  // All or nothing: with 255 of 256 ports m_ports stays empty and Running() is false.
  if (static_cast<int>(ports.size()) == cameras)
    m_ports = std::move(ports);
  else
    Note("the camera program named %zu of %d cameras\n", ports.size(), cameras);
}

void CameraProgram::ToggleListening() const {
  // The check matters, as kill with -1 would signal every process the user may reach.
  if (m_pid > 0) kill(m_pid, SIGUSR2);
}

CameraProgram::~CameraProgram() {
  if (m_output >= 0) close(m_output);
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  WaitChild(m_pid);
}

}  // namespace quorix::bench
