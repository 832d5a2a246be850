// Every way a host reaches a camera, as one table: the exports, and each slot and numbered command of the
// connected camera object's interfaces. Each row says how to call it and what it gives when the camera fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "quorix/abi.h"

class IQuorixObject;

namespace quorix::sweeps {

// The exports that a row may call besides the camera object's slots.
struct Exports {
  int32_t(QUORIX_CDECL* set_info)(int32_t, void*) = nullptr;
  int32_t(QUORIX_CDECL* onvif_set_info)(int32_t, int32_t, int32_t, void*, void*) = nullptr;
};

// What a row is called with: the connected object (null for rows of the exports alone), the camera's
// address and login, and a zeroed scratch area for the records the call fills.
struct HostCall {
  IQuorixObject* object;
  const Exports& exports;
  int port;
  const char* user;
  const char* password;
  std::span<std::byte> scratch;
  std::function<int32_t()> connect;  // a connection of its own; the code of its report, then disconnected
  std::function<bool()> still_connected;  // false once the host has begun to disconnect `object`
};

enum class Failure {
  kFalse,  // the call answers false (0)
  // As kFalse, but an HTTP 200 that carries no whole SOAP answer counts as done, since cameras answer
  // some requests so
  kFalseUnlessBare200,
  kHarmless,  // its answer does not say whether the camera failed; it must only end
};

struct HostCommand {
  std::string name;
  bool connected;  // needs a connected camera object
  Failure failure;
  int32_t (*call)(HostCall&, int32_t argument);
  int32_t argument = 0;  // a command number, for rows that share one call
};

// The whole table, the connection set-up included.
const std::vector<HostCommand>& HostCommands();

}  // namespace quorix::sweeps
