// Where a camera's relay outputs answer: the questions' RelayService (camera/questions/io_questions.h), named
// here for the callers that reach the relays through the I/O component's folder.
#pragma once

#include "camera/questions/io_questions.h"

namespace quorix::control {

using camera::RelayService;

}  // namespace quorix::control
