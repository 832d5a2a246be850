// The host knows each interface only as a table of slots: it puts `this` in ECX, pushes the words it
// knows a slot takes, and expects the slot to pop them all. Here every slot of every interface is called
// that way, with zero words, and the stack must come out where it was. 32-bit Windows only.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/host_interfaces/host_interface_set.h"
#include "shell/host_interfaces/mock_camera_operations.h"

namespace quorix::test {
namespace {

// Calls slot `slot` of the object's table as the host does and gives how far the stack pointer moved, in
// bytes; 0 when the slot popped exactly `words` words. The stack is put back in any case.
__attribute__((noinline)) int32_t StackShiftOfCall(void* object, uint32_t slot, uint32_t words) {
  void* function = (*static_cast<void***>(object))[slot];
  uint32_t before = 0;
  uint32_t after = 0;
  // ESI and EDI survive the call (the callee must keep them); EAX, ECX and EDX do not.
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl $0\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "movl %%edx, %%ecx\n\t"
      "call *%%eax\n\t"
      "movl %%esp, %%edi\n\t"
      "movl %%esi, %%esp\n\t"
      : "=S"(before), "=D"(after), "+a"(function), "+c"(words), "+d"(object)
      :
      : "memory", "cc");
  return static_cast<int32_t>(before - after);
}

struct Interface {
  const char* name;
  void* object;
  // Words that each slot takes, from slot 0 (the destructor slot) on.
  std::initializer_list<uint32_t> words;
};

TEST(HostInterfaceSlots, EverySlotPopsExactlyTheWordsTheHostPushes) {
  FakeCamera camera;
  HostInterfaceSet set(&camera);
  const QuorixObjectInterfaces host = set.Pointers();
  const Interface interfaces[] = {
      {"IQuorixConnection", host.connection, {1, 3, 1, 2, 1, 2, 1, 1, 2, 3}},
      {"IQuorixVideo", host.video, {1, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 3, 14, 2, 4, 4}},
      {"IQuorixAudio", host.audio, {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 9, 3, 3, 3, 3, 3, 3}},
      {"IQuorixIOCtrl", host.io_ctrl, {1, 3, 5, 5, 4, 2, 4, 3, 3, 4, 3, 4, 3, 3, 4}},
      {"IQuorixMotion", host.motion, {1, 3, 3, 3, 3}},
      {"IQuorixPTZ", host.ptz, {1, 3, 3, 18, 4, 7, 4, 3, 4, 4}},
      {"IQuorixNetwork", host.network, {1, 3, 3, 70, 3}},
      {"IQuorixAccount", host.account, {1, 3, 69, 2, 3}},
      {"IQuorixRS485", host.rs485, {1, 3, 3, 5, 4, 3}},
  };
  for (const Interface& interface : interfaces) {
    // Slot 0 last: it cuts the object off from the camera.
    const uint32_t count = static_cast<uint32_t>(interface.words.size());
    for (uint32_t slot = 1; slot <= count; ++slot) {
      const uint32_t index = slot % count;
      const uint32_t words = interface.words.begin()[index];
      EXPECT_EQ(StackShiftOfCall(interface.object, index, words), 0)
          << interface.name << " slot " << index << " with " << words << " words";
    }
  }
}

}  // namespace
}  // namespace quorix::test
