// Builds without a media framework have scripted receivers only.
#include "library_receiver.h"

namespace quorix::standins {

bool HasNetworkReceiver() { return false; }
std::unique_ptr<LibraryReceiver> MakeNetworkReceiver() { return nullptr; }

}  // namespace quorix::standins
