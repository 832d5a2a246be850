// The host's records of the LAPI maintenance commands that the library reads and writes itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// connection_extend LAPI_PASS_THROUGH: one request of the host's own to a LAPI camera. The host owns the
// record and both buffers; the record may run further than these fields.
struct LapiPassThroughParam {
  int32_t kind;   // kLapiPassThroughUpload posts `data`; any other value GETs `url`
  char url[324];  // absolute, address and port included
  char user[128];
  char password[128];
  uint32_t answer_size;
  char* answer;
  uint32_t answer_length;  // out: bytes stored; 0 after an upload; untouched on failure
  int32_t result;          // out: 1 success, 0 failure
  const char* data;
  uint32_t data_length;
};

inline constexpr int32_t kLapiPassThroughUpload = 3;

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(LapiPassThroughParam) == 608);
static_assert(offsetof(LapiPassThroughParam, url) == 4);
static_assert(offsetof(LapiPassThroughParam, user) == 328);
static_assert(offsetof(LapiPassThroughParam, password) == 456);
static_assert(offsetof(LapiPassThroughParam, answer_size) == 584);
static_assert(offsetof(LapiPassThroughParam, answer) == 588);
static_assert(offsetof(LapiPassThroughParam, answer_length) == 592);
static_assert(offsetof(LapiPassThroughParam, result) == 596);
static_assert(offsetof(LapiPassThroughParam, data) == 600);
static_assert(offsetof(LapiPassThroughParam, data_length) == 604);
#endif
