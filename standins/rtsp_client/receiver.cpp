// The stand-in RTSP client library: its two factory functions, over a receiver that plays a script.
#include <memory>

#include "quorix/abi.h"

class KsrReceiver {
 public:
  virtual ~KsrReceiver() = default;
};

namespace {
class ScriptedReceiver final : public KsrReceiver {};
}  // namespace

#if !defined(QUORIX_OMIT_CREATE)
extern "C" QUORIX_DLL_EXPORT KsrReceiver* QUORIX_CDECL CreateKSR() {
  return std::make_unique<ScriptedReceiver>().release();
}
#endif

#if !defined(QUORIX_OMIT_RELEASE)
extern "C" QUORIX_DLL_EXPORT void QUORIX_CDECL ReleaseKSR(KsrReceiver* receiver) {
  std::unique_ptr<KsrReceiver> owned(receiver);
}
#endif
