// The stand-in RTSP client library's exports: the two factories, and the control of its scripted receiver.
#include <memory>

#include "library_receiver.h"
#include "scripted_receiver.h"

#if !defined(QUORIX_OMIT_CREATE)
extern "C" QUORIX_DLL_EXPORT KsrReceiver* QUORIX_CDECL CreateKSR() {
  try {
    auto receiver = quorix::standins::ScriptedChosen() ? quorix::standins::MakeScriptedReceiver()
                                                       : quorix::standins::MakeNetworkReceiver();
    return receiver.release();
  } catch (...) {
    return nullptr;
  }
}
#endif

#if !defined(QUORIX_OMIT_RELEASE)
extern "C" QUORIX_DLL_EXPORT void QUORIX_CDECL ReleaseKSR(KsrReceiver* receiver) {
  // Only this library makes receivers, so each is one of its own.
  std::unique_ptr<quorix::standins::LibraryReceiver> owned(
      static_cast<quorix::standins::LibraryReceiver*>(receiver));
}
#endif

extern "C" QUORIX_DLL_EXPORT quorix::standins::ScriptedControl* QUORIX_CDECL KsrScriptedControl() {
  return &quorix::standins::Scripted();
}
