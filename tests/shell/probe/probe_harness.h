// A simulated camera, a connection to it and the probe's surroundings: the host's record, the library's
// folder for ONVIF.ini, an I/O component that records what it is asked, and the log.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "shell/probe/probe.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"

namespace quorix::test {

// Puts a simulated camera, a connection and the probe's other inputs together, and keeps what a
// test looks at afterwards. ProbeHarness owns the folder, the camera and the link; a test adjusts
// the camera or the public record, env and io, calls Probe, and then reads the outcome, the
// recorded requests and the link's addresses. The camera runs on between probes while each Probe
// call makes a new link, so camera state and requests carry over. RecordingIo answers the I/O
// questions and LogLines gathers log text while it lives.
inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

class RecordingIo final : public IoDetailSource {
 public:
  void LoadIoTokens() override { ++loads; }
  // The record is filled even when answer is false, and a null time is kept as an empty string, so
  // times has one entry per call.
  bool getiodetail(IoDetailInfo* record, const char* camera_time) override {
    ++details;
    times.emplace_back(camera_time != nullptr ? camera_time : "");
    *record = answer_record;
    return answer;
  }

  int loads = 0;
  int details = 0;
  std::vector<std::string> times;
  IoDetailInfo answer_record{};
  bool answer = true;
};

class LogLines {
 public:
  LogLines() {
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_lock);
      m_lines.emplace_back(line);
    });
  }
  // The watcher's lambda holds this object's address, so it must not outlive the object.
  ~LogLines() { SetLogWatcher(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int Count(const std::string& part) {
    const std::lock_guard guard(m_lock);
    int count = 0;
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    for (const std::string& line : m_lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }
  std::string All() {
    const std::lock_guard guard(m_lock);
    std::string all;
    for (const std::string& line : m_lines) all += line;
    return all;
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_lines;
};

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> next{0};
    // One random number per process and a counter per folder keep the names of parallel runs and
    // of tests within a run apart.
    static const unsigned run = std::random_device{}();
    m_path = std::filesystem::temp_directory_path() /
             ("quorix-probe-" + std::to_string(run) + "-" + std::to_string(next++));
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // With an error code remove_all reports a file system error instead of throwing out of a
    // destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((m_path / relative).parent_path());
    std::ofstream(m_path / relative, std::ios::binary) << text;
  }

 private:
  std::filesystem::path m_path;
};

class ProbeHarness {
 public:
  explicit ProbeHarness(sim::CameraSettings settings = {}) {
    if (settings.users.empty()) settings.users = {{kUser, kPassword}};
    settings.worker_threads = 8;
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    record.Timeout = 5;
    env.folders = {.library = m_folder.Path().string(),
                   .host = m_folder.Path().string(),
                   .system = m_folder.Path().string()};
  }

  sim::SimulatedCamera& Camera() { return *m_camera; }
  // Starts the camera before the first probe, for tests that change it once it listens.
  void Start() {
    // ASSERT_TRUE returns at a failure, so m_started stays false and Probe tries to start the
    // camera again.
    ASSERT_TRUE(m_camera->Start());
    m_started = true;
  }
  const TempFolder& Folder() const { return m_folder; }
  // Valid only after the first Probe, and the next Probe replaces the object behind the reference.
  camera::CameraLink& Link() { return *m_link; }

  probe::ProbeOutcome Probe(const std::string& password = kPassword) {
    if (!m_started) {
      EXPECT_TRUE(m_camera->Start());
    }
    m_started = true;
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = password},
        [] { return true; });
    return probe::RunProbe(*m_link, record, env, io);
  }

  // The requests of one operation, in order of arrival.
  std::vector<sim::RecordedRequest> RequestsOf(std::string_view operation) const {
    std::vector<sim::RecordedRequest> found;
    for (auto& request : m_camera->Requests()) {
      if (request.operation == operation) found.push_back(std::move(request));
    }
    return found;
  }

  QuorixConnectInfo record{};
  probe::ProbeEnvironment env;
  RecordingIo io;

 private:
  // Declared before the camera and the link, so it is destroyed after both.
  TempFolder m_folder;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  bool m_started = false;
};

// The text of a request's element, for asserting what the camera received.
inline std::string ElementText(const std::string& body, const std::string& local_name) {
  // In "<a:Token>T1</a:Token>" the match is ":Token>"; skipping 5 + 2 characters leads to "T1",
  // which ends at the next '<'. An element without a prefix or with attributes is not found.
  const auto open = body.find(":" + local_name + ">");
  if (open == std::string::npos) return {};
  const auto start = open + local_name.size() + 2;
  const auto end = body.find('<', start);
  return body.substr(start, end - start);
}

}  // namespace quorix::test
