#include "connections.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

namespace quorix::sim {
namespace {

int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// A connected socket whose local port is `local_port` and, unless it is -1, whose peer's port is
// `remote_port`.
bool Joins(int fd, int local_port, int remote_port) {
  sockaddr_storage local{}, remote{};
  socklen_t local_size = sizeof local, remote_size = sizeof remote;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0) return false;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remote_size) != 0) return false;
  return PortOf(local) == local_port && (remote_port < 0 || PortOf(remote) == remote_port);
}

std::vector<int> OpenDescriptors() {
  std::vector<int> descriptors;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string name = entry.path().filename().string();
    int fd = -1;
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec == std::errc())
      descriptors.push_back(fd);
  }
  return descriptors;
}

}  // namespace

bool ResetConnection(int local_port, int remote_port) {
  for (const int fd : OpenDescriptors()) {
    if (!Joins(fd, local_port, remote_port)) continue;
    // A zero linger turns the close into a reset; dup2 closes the socket and leaves /dev/null under its
    // number, so the server's own later close cannot hit a descriptor that another thread has opened since.
    const linger abort_on_close{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
    const int stand_in = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (stand_in < 0) {
      shutdown(fd, SHUT_RDWR);
      return true;
    }
    dup2(stand_in, fd);
    close(stand_in);
    return true;
  }
  return false;
}

// Runs while the server stops and its workers close connections. Shutdown never frees a descriptor, so the
// worst a descriptor closed and reused between the check and the shutdown could suffer is an ended
// connection.
void ShutDownConnections(int local_port) {
  for (const int fd : OpenDescriptors()) {
    if (Joins(fd, local_port, -1)) shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace quorix::sim
