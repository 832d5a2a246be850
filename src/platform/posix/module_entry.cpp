// On Linux a load cannot be refused; the library's own load hook decides whether its exports work.
#include "platform/module_entry.h"

namespace {

// A failed load is ended at once, as Windows does, and leaves every export with its failure result.
__attribute__((constructor)) void LibraryLoaded() {
  if (!quorix::platform::OnLibraryLoad()) quorix::platform::OnLibraryUnload();
}
__attribute__((destructor)) void LibraryUnloading() { quorix::platform::OnLibraryUnload(); }

}  // namespace
