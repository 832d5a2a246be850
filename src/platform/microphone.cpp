#include "platform/microphone.h"

#include <mutex>
#include <utility>

namespace quorix::platform {
namespace {

std::mutex g_openerLock;
MicrophoneOpener g_opener;

}  // namespace

MicrophoneOpening OpenMicrophone(const MicrophoneFormat& format) {
  MicrophoneOpener opener;
  {
    std::lock_guard<std::mutex> hold(g_openerLock);
    opener = g_opener;
  }
  return opener ? opener(format) : OpenDefaultMicrophone(format);
}

void SetMicrophoneForTesting(MicrophoneOpener opener) {
  std::lock_guard<std::mutex> hold(g_openerLock);
  g_opener = std::move(opener);
}

}  // namespace quorix::platform
