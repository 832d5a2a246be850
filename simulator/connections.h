// Ends connections that the HTTP server is serving: one with a TCP reset, for the faults that must look like
// a dropped line, or all of a port's at once, so that a stop need not wait for idle keep-alive connections.
#pragma once

namespace quorix::sim {

// The connection between our local port and the peer's port; the server keeps a harmless descriptor in its
// place and closes that. False when no such connection is open.
bool ResetConnection(int local_port, int remote_port);

// Shuts down (without closing) every connected socket of this process whose local port is this one.
void ShutDownConnections(int local_port);

}  // namespace quorix::sim
