// What the three Extend switches share: their row type, and safe readings of the host's texts and of the
// camera object's log fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shell/camera_operations.h"

namespace quorix::extend {

// One numbered command. A row that needs a record answers false for a null one without calling anything.
struct ExtendRow {
  int32_t id;
  bool needs_data;
  bool (*run)(CameraOperations& camera, void* data);
};

constexpr bool kNeedsData = true;
constexpr bool kNoData = false;

// Hands the host's record to an operation that takes it as it is.
template <typename Record, bool (CameraOperations::*Operation)(Record*)>
bool PassRecord(CameraOperations& camera, void* data) {
  return (camera.*Operation)(static_cast<Record*>(data));
}

// Null when no row has the id.
const ExtendRow* FindRow(std::span<const ExtendRow> rows, int32_t id);
bool RunRow(const ExtendRow& row, CameraOperations& camera, void* data);

// The text of a host field when it ends within the field, else nothing.
std::optional<std::string> TextIn(const char* field, size_t size);
template <size_t N>
std::optional<std::string> TextIn(const char (&field)[N]) {
  return TextIn(field, N);
}

// The text of one of the camera object's own fields, cut at the field's end.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return TextIn(field, N).value_or(std::string(field, N));
}

// The camera's host text and the object's address, as the switches' log lines print them.
std::string HostText(const CameraOperations& camera);
unsigned LogAddress(const CameraOperations& camera);

// Milliseconds since `start`, a reading of the tick counter.
int ElapsedMs(uint32_t start);
uint32_t TickNow();

}  // namespace quorix::extend
