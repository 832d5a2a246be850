// A maker page whose answers to the requests that a rule picks wait until the test lets them go: a camera
// that holds an exchange open for as long as the test needs, without any time-out of its own.
//
//   auto held = std::make_shared<HeldPage>(page, [](const sim::MakerCall& call) { return call.path == p; });
//   ... start the call on another thread; held->WaitHeld(); disconnect; held->Release();
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "simulator/makers/maker_page.h"

namespace quorix::test {

class HeldPage final : public sim::MakerPage {
 public:
  using Rule = std::function<bool(const sim::MakerCall&)>;

  // Holds nothing until Hold gives it a rule, when `rule` is empty.
  explicit HeldPage(std::shared_ptr<sim::MakerPage> page, Rule rule = {})
      : m_page(std::move(page)), m_rule(std::move(rule)) {}

  std::optional<sim::MakerReply> Answer(const sim::MakerCall& call) override {
    std::optional<sim::MakerReply> reply = m_page->Answer(call);
    std::unique_lock lock(m_lock);
    if (!reply || !m_rule || !m_rule(call)) return reply;
    ++m_held;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_released; });
    return reply;
  }
  void Hold(Rule rule) {
    const std::lock_guard lock(m_lock);
    m_rule = std::move(rule);
  }
  // True once a request is held; false when none came within ten seconds.
  bool WaitHeld() {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_held > 0; });
  }
  void Release() {
    const std::lock_guard lock(m_lock);
    m_released = true;
    m_changed.notify_all();
  }

 private:
  std::shared_ptr<sim::MakerPage> m_page;
  std::mutex m_lock;
  std::condition_variable m_changed;
  Rule m_rule;
  bool m_released = false;
  int m_held = 0;
};

}  // namespace quorix::test
