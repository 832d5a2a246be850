// The stand-in RTSP client library: its two factory functions over a receiver that opens no stream yet.
#include <memory>

#include "quorix/rtsp_client.h"

namespace {

class ScriptedReceiver final : public KsrReceiver {
 public:
  void QUORIX_THISCALL Destroy(uint32_t /*flags*/) override {}
  bool QUORIX_THISCALL Start(const char* /*uri*/, const char* /*user_name*/, const char* /*password*/,
                             int32_t /*transport*/, int32_t /*stream_value*/, int32_t /*mode*/,
                             CQuorixObjectCallback* /*callback*/, int32_t /*last_value*/) override {
    return false;
  }
  void QUORIX_THISCALL Decode() override {}
  void QUORIX_THISCALL Stop() override {}
  void QUORIX_THISCALL EnableAudio(int32_t /*on*/) override {}
  bool QUORIX_THISCALL SetInfo(KsrSetInfoCode /*code*/, void* /*data*/) override { return true; }
};

}  // namespace

#if !defined(QUORIX_OMIT_CREATE)
extern "C" QUORIX_DLL_EXPORT KsrReceiver* QUORIX_CDECL CreateKSR() {
  return std::make_unique<ScriptedReceiver>().release();
}
#endif

#if !defined(QUORIX_OMIT_RELEASE)
extern "C" QUORIX_DLL_EXPORT void QUORIX_CDECL ReleaseKSR(KsrReceiver* receiver) {
  // Only this library makes receivers, so each is one of its own.
  std::unique_ptr<ScriptedReceiver> owned(static_cast<ScriptedReceiver*>(receiver));
}
#endif
