// The RTSP server of a build without GStreamer's RTSP server: it never starts.
#include "rtsp_server.h"

namespace quorix::sim {

struct RtspServer::Impl {};

RtspServer::RtspServer(RtspSettings, std::string, StateReader) {}
RtspServer::~RtspServer() = default;
bool RtspServer::Start() { return false; }
void RtspServer::Stop() {}
int RtspServer::Port() const { return 0; }
void RtspServer::PublishMotion(bool) {}
size_t RtspServer::MetadataStreams() const { return 0; }
std::vector<uint8_t> RtspServer::BackChannelBytes() const { return {}; }
bool RtspServer::WaitForBackChannelBytes(size_t, std::chrono::milliseconds) const { return false; }

}  // namespace quorix::sim
