// The scripted receiver and the registry that records every one of them and serves ScriptedControl.
#pragma once

#include <memory>

#include "library_receiver.h"
#include "scripted_control.h"

namespace quorix::standins {

// The registry of this library instance.
ScriptedControl& Scripted();
// Whether CreateKSR makes scripted receivers now.
bool ScriptedChosen();
std::unique_ptr<LibraryReceiver> MakeScriptedReceiver();

}  // namespace quorix::standins
