// Keeps the bytes that the process sends through send() while capturing, so that the bench can replay
// the library's own request on a bare socket.
#pragma once

#include <string>

namespace quorix::bench::wire {

void StartCapture();
// What was sent since StartCapture, on every socket.
std::string StopCapture();

}  // namespace quorix::bench::wire
