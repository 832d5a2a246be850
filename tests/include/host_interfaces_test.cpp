// The host calls interface slots by number: every named slot must sit where the host expects it, and no
// interface may carry a C++ virtual destructor, which would take two slots under our compiler.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "quorix/connect.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"
#include "quorix/web.h"

namespace {

// Compares the vtable position of each listed member function with a number written by hand, and
// stops the build if a listed interface has a virtual destructor. SLOT pairs a function's name and
// expected number with what SlotOf reads out of its member pointer, and ExpectSlots reports by
// name each row that differs. Reading slots rests on one ABI, so elsewhere the two tests are
// skipped while the destructor check still holds.
template <typename... Interfaces>
constexpr bool NoneHasVirtualDestructor() {
  // The trait also sees a virtual destructor inherited from a base, and one such type turns the
  // whole fold false.
  return (!std::has_virtual_destructor_v<Interfaces> && ...);
}
static_assert(NoneHasVirtualDestructor<
              IQuorixObject, IQuorixExtend, IQuorixConnection, IQuorixVideo, IQuorixAudio, IQuorixIOCtrl,
              IQuorixMotion, IQuorixPTZ, IQuorixNetwork, IQuorixAccount, IQuorixRS485, CQuorixConnectCallback,
              CQuorixObjectCallback, WebInterface, WebInterfaceCallBack, COnvifDlgCallBack, KsrReceiver>());

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
constexpr bool kCanReadSlots = true;

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of its slot.
template <typename Member>
size_t SlotOf(Member member) {
  // A member pointer cannot be cast to an integer, so its two words are copied out as bytes; the
  // size check stops the build where it has another shape.
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof(member) == sizeof(raw));
  std::memcpy(&raw, &member, sizeof(raw));
  // Slot 3 on a 64-bit target is held as 1 + 3 * 8 = 25, and (25 - 1) / 8 gives 3 again; on a
  // 32-bit one it is 13, and (13 - 1) / 4 is 3. A function that is not virtual holds its code
  // address instead, which gives no slot number.
  return (raw.pointer - 1) / sizeof(void*);
}
#else
constexpr bool kCanReadSlots = false;
// Lets SLOT compile here too; the 0 is never compared, as ExpectSlots returns before its loop.
template <typename Member>
size_t SlotOf(Member) {
  return 0;
}
#endif

struct Slot {
  const char* name;
  size_t expected;
  size_t actual;
};

// The function's name must not be overloaded, or SlotOf could not deduce its argument.
#define SLOT(type, function, index) \
  Slot { #type "::" #function, index, SlotOf(&type::function) }

void ExpectSlots(std::initializer_list<Slot> slots) {
  // GTEST_SKIP returns from this function only, so a test should not go on to use slots after
  // calling it.
  if (!kCanReadSlots) GTEST_SKIP() << "slot numbers are read through the Itanium C++ ABI";
  for (const Slot& slot : slots) EXPECT_EQ(slot.actual, slot.expected) << slot.name;
}

// Slots without a row are still held in place by later ones: one more function between Extend and
// GetCameraInfo would move GetCameraInfo from 3 to 4. The Reserved rows keep places in the same
// way, such as Reserved12 just before RequestKeyFrame at 13.
TEST(HostInterfaceSlots, CameraObjectAndItsInterfacesFollowTheHostsOrder) {
  ExpectSlots({
      SLOT(IQuorixObject, Destroy, 0),
      SLOT(IQuorixObject, SetEventCallback, 1),
      SLOT(IQuorixConnection, Destroy, 0),
      SLOT(IQuorixConnection, Extend, 1),
      SLOT(IQuorixConnection, GetCameraInfo, 3),
      SLOT(IQuorixConnection, IsConnected, 4),
      SLOT(IQuorixConnection, GetCameraAccess, 5),
      SLOT(IQuorixConnection, GetCapability, 8),
      SLOT(IQuorixConnection, GetVersion, 9),
      SLOT(IQuorixVideo, SetStreamMode, 3),
      SLOT(IQuorixVideo, EnableVideo, 5),
      SLOT(IQuorixVideo, EnableVideo2, 6),
      SLOT(IQuorixVideo, SetResolution, 7),
      SLOT(IQuorixVideo, SetCameraAttribute, 9),
      SLOT(IQuorixVideo, GetCameraAttribute, 10),
      SLOT(IQuorixVideo, Reserved12, 12),
      SLOT(IQuorixVideo, RequestKeyFrame, 13),
      SLOT(IQuorixVideo, SetStreamValue, 14),
      SLOT(IQuorixVideo, GetStreamValue, 15),
      SLOT(IQuorixAudio, IsReady, 5),
      SLOT(IQuorixAudio, EnableAudio, 6),
      SLOT(IQuorixAudio, Enable2WayAudio, 9),
      SLOT(IQuorixAudio, Send2WayAudio, 10),
      SLOT(IQuorixAudio, Reserved11, 11),
      SLOT(IQuorixAudio, Reserved16, 16),
      SLOT(IQuorixAudio, IsReady2, 17),
      SLOT(IQuorixIOCtrl, GetIOCount, 2),
      SLOT(IQuorixIOCtrl, SetOutputPinValue, 6),
      SLOT(IQuorixIOCtrl, GetIODetail, 7),
      SLOT(IQuorixIOCtrl, SetIODetail, 8),
      SLOT(IQuorixIOCtrl, RefreshIO, 10),
      SLOT(IQuorixIOCtrl, SetOutput, 12),
      SLOT(IQuorixIOCtrl, GetOutputStatus, 13),
      SLOT(IQuorixIOCtrl, IsReady2, 14),
      SLOT(IQuorixMotion, IsReady3, 4),
      SLOT(IQuorixPTZ, GetDomeInfo, 2),
      SLOT(IQuorixPTZ, SetPTZAction, 4),
      SLOT(IQuorixPTZ, PTZControl, 5),
      SLOT(IQuorixPTZ, PTZCommand, 6),
      SLOT(IQuorixPTZ, GotoPreset, 8),
      SLOT(IQuorixPTZ, GetPresetToken, 9),
      SLOT(IQuorixNetwork, Reserved3, 3),
      SLOT(IQuorixNetwork, Reserved4, 4),
      SLOT(IQuorixAccount, ClearAccountInfo, 3),
      SLOT(IQuorixAccount, Reserved4, 4),
      SLOT(IQuorixRS485, IsReady2, 5),
  });
}

// KsrReceiver's rows begin at slot 1, so losing the function in slot 0 would move all five down by
// one.
TEST(HostInterfaceSlots, CallbacksAndLoadedLibrariesFollowTheirOrder) {
  ExpectSlots({
      SLOT(CQuorixConnectCallback, OnConnectStatus, 0),
      SLOT(CQuorixObjectCallback, CameraInfoCallback, 0),
      SLOT(CQuorixObjectCallback, VideoRawCallback, 2),
      SLOT(CQuorixObjectCallback, AudioRawCallback, 5),
      SLOT(CQuorixObjectCallback, EventCallback, 8),
      SLOT(CQuorixObjectCallback, Extend, 9),
      SLOT(WebInterface, Destroy, 0),
      SLOT(WebInterface, SetCallback, 1),
      SLOT(WebInterface, Request, 2),
      SLOT(WebInterface, Reserved4, 4),
      SLOT(WebInterfaceCallBack, OnResponse, 0),
      SLOT(COnvifDlgCallBack, OnDialogRequest, 0),
      SLOT(COnvifDlgCallBack, Reserved1, 1),
      SLOT(KsrReceiver, Start, 1),
      SLOT(KsrReceiver, Decode, 2),
      SLOT(KsrReceiver, Stop, 3),
      SLOT(KsrReceiver, EnableAudio, 4),
      SLOT(KsrReceiver, SetInfo, 5),
  });
}

}  // namespace
