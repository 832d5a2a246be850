// Ends a connection that the HTTP server is serving on this thread with a TCP reset, for the faults that
// must look like a dropped line. The server keeps a harmless descriptor in its place and closes that.
#pragma once

namespace quorix::sim {

// The connection is the one between our local port and the peer's port; false when none is open.
bool ResetConnection(int local_port, int remote_port);

}  // namespace quorix::sim
