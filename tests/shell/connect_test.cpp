// A host connecting cameras through the library's exports, as the real host does.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/camera_info.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "support/connect_exports.h"

namespace quorix {
namespace {

using std::chrono::seconds;
using std::chrono::steady_clock;

// What the host's callback heard.
class RecordingCallback final : public CQuorixConnectCallback {
 public:
  // Keeps no pointer from the call: of the record only the socket error is copied, with 0 standing
  // for a null record. The lock lets a report arrive while the test thread waits or reads.
  void OnConnectStatus(int32_t code, int32_t kind, IQuorixObject*, QuorixCameraInfo* info) override {
    const std::lock_guard lock(m_lock);
    m_reports.push_back({code, kind, info != nullptr ? info->socket_error : 0u});
    m_changed.notify_all();
  }
  struct Report {
    int32_t code;
    int32_t kind;
    uint32_t socket_error;
  };
  // Counts all reports since construction, as none is ever removed, so a second wait for the same
  // count returns at once. The predicate also covers a report that came before the wait began.
  // False means the limit passed first.
  bool WaitFor(std::size_t count, seconds limit) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] { return m_reports.size() >= count; });
  }
  // Hands out a copy, so the caller may index it without the lock while further reports come in.
  std::vector<Report> Reports() {
    const std::lock_guard lock(m_lock);
    return m_reports;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<Report> m_reports;
};

class ConnectTest : public test::ConnectExportsTest {
 protected:
  static QuorixConnectInfo Record(int port) {
    QuorixConnectInfo record{};
    std::strcpy(record.host, "127.0.0.1");
    record.port = port;
    std::strcpy(record.user_name, "admin");
    std::strcpy(record.password, "secret");
    record.Timeout = 5;
    return record;
  }

  // A port on which nothing listens.
  static int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 here, so bind lets the system choose a free one and getsockname then reads
    // it back. The socket is closed without ever listening, which is why a later connect to that
    // port is refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
  }
};

TEST_F(ConnectTest, ARefusingCameraIsReportedUnreachableWithTheSystemsCode) {
  RecordingCallback callback;
  QuorixConnectInfo record = Record(ClosedPort());
  IQuorixObject* object = nullptr;
  const int32_t slot = m_connect(&record, &callback, &object);
  ASSERT_GE(slot, 0);
  EXPECT_NE(object, nullptr);
  // m_connect hands back the slot and the object, while the outcome comes through the callback.
  // Without this wait front() could be called on an empty list.
  ASSERT_TRUE(callback.WaitFor(1, seconds(10)));
  const auto report = callback.Reports().front();
  EXPECT_EQ(report.code, kConnectFailed);
  EXPECT_EQ(report.kind, kConnectKindCamera);
  EXPECT_EQ(report.socket_error, static_cast<uint32_t>(ECONNREFUSED));
  m_disconnect(slot);

  // The freed slot and its object serve the next connection.
  IQuorixObject* again = nullptr;
  EXPECT_EQ(m_connect(&record, &callback, &again), slot);
  EXPECT_EQ(again, object);
  m_disconnect(slot);
}

TEST_F(ConnectTest, TheTableHoldsTwoHundredFiftySixAndTheNextHearsCodeEight) {
  RecordingCallback callback;
  QuorixConnectInfo record = Record(ClosedPort());
  std::vector<int32_t> slots;
  // No slot is released in between, so the indices must run from 0 to 255 in order. A refused
  // connect must leave its slot taken until m_disconnect, or a later call would get a lower index
  // again.
  for (int i = 0; i < 256; ++i) {
    IQuorixObject* object = nullptr;
    slots.push_back(m_connect(&record, &callback, &object));
    ASSERT_EQ(slots.back(), i);
  }
  RecordingCallback overflow;
  // A non-null marker, compared but never dereferenced: starting from nullptr could not tell an
  // output left alone from one set to null.
  IQuorixObject* untouched = reinterpret_cast<IQuorixObject*>(&overflow);
  EXPECT_EQ(m_connect(&record, &overflow, &untouched), -1);
  EXPECT_EQ(untouched, reinterpret_cast<IQuorixObject*>(&overflow));
  // Read without WaitFor: the report of a full table must have been made before m_connect
  // returned.
  ASSERT_EQ(overflow.Reports().size(), 1u);
  EXPECT_EQ(overflow.Reports()[0].code, kConnectNoFreeSlot);
  EXPECT_EQ(overflow.Reports()[0].kind, kConnectKindTable);
  for (const int32_t slot : slots) m_disconnect(slot);
}

TEST_F(ConnectTest, ANullCallbackOrRecordGivesMinusOneAndFreesTheSlot) {
  QuorixConnectInfo record = Record(ClosedPort());
  IQuorixObject* object = nullptr;
  EXPECT_EQ(m_connect(&record, nullptr, &object), -1);
  RecordingCallback callback;
  EXPECT_EQ(m_connect(nullptr, &callback, &object), -1);
  const int32_t slot = m_connect(&record, &callback, &object);
  EXPECT_EQ(slot, 0) << "the failed connections left the first slot free";
  m_disconnect(slot);
  m_disconnect(-1);
  m_disconnect(300);
}

TEST_F(ConnectTest, DisconnectEndsAPendingConnectAtOnce) {
  // A listener that never accepts and whose queue is full: further connects wait for the time-out.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, so connect returns at once and the unfinished attempts fill the listener's
    // queue instead of holding up the test.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    (void)connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);  // left pending on purpose
    fillers.push_back(fd);
  }

  RecordingCallback callback;
  QuorixConnectInfo record = Record(ntohs(address.sin_port));
  // Raised from the helper's 5, so that the attempt is still pending when m_disconnect is called
  // and does not end by itself within the bound checked below.
  record.Timeout = 60;
  IQuorixObject* object = nullptr;
  const int32_t slot = m_connect(&record, &callback, &object);
  ASSERT_GE(slot, 0);
  // Taken after m_connect has returned, so the bound covers the disconnection alone.
  const auto started = steady_clock::now();
  m_disconnect(slot);
  EXPECT_LT(steady_clock::now() - started, seconds(5)) << "disconnection sat out the connect";
  for (const int fd : fillers) close(fd);
  close(listener);
}

}  // namespace
}  // namespace quorix
