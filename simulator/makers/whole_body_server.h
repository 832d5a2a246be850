// One maker page on a port of its own, whose calls carry every body exactly as it was sent, form uploads
// included: MakerServer's HTTP library takes a multipart body apart before a page sees it, and the makers'
// uploads (firmware slices, configuration imports) are checked by their bytes. Plain HTTP, one request per
// connection.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

class WholeBodyServer {
 public:
  explicit WholeBodyServer(std::shared_ptr<MakerPage> page);
  ~WholeBodyServer();
  WholeBodyServer(const WholeBodyServer&) = delete;
  WholeBodyServer& operator=(const WholeBodyServer&) = delete;

  bool Start();
  void Stop();
  int Port() const { return m_port; }

 private:
  void Run();
  void Serve(int connection);

  std::shared_ptr<MakerPage> m_page;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};

}  // namespace quorix::sim
