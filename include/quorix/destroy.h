// The destructor slot of the interfaces that the host, a client or a loaded library may destroy.
//
// The host's compiler gives such an interface one destructor slot taking a flags word, where a C++ virtual
// destructor would take two slots under our compiler; so the slot is declared as an ordinary function.
#pragma once

#include <cstdint>

namespace quorix {

// Bit 0 of the flags word: free the object after destroying it.
constexpr uint32_t kDestroyFree = 1;

}  // namespace quorix
