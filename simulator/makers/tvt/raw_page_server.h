// One maker page on a port of its own over a plain socket, handing the page every request body exactly as
// it came. The firmware slices are multipart forms, whose bytes the page must see whole; the shared
// server takes such forms apart before a page sees them.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

class RawPageServer {
 public:
  explicit RawPageServer(std::shared_ptr<MakerPage> page);
  ~RawPageServer();
  RawPageServer(const RawPageServer&) = delete;
  RawPageServer& operator=(const RawPageServer&) = delete;

  // Listens on 127.0.0.1 at a free port.
  bool Start();
  void Stop();
  int Port() const { return m_port; }

 private:
  void Serve(int peer);

  std::shared_ptr<MakerPage> m_page;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};

}  // namespace quorix::sim
