#include "shell/extend/extend_fields.h"

#include <cstring>

#include "platform/clock.h"
#include "quorix/connect.h"

namespace quorix::extend {

const ExtendRow* FindRow(std::span<const ExtendRow> rows, int32_t id) {
  for (const ExtendRow& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

bool RunRow(const ExtendRow& row, CameraOperations& camera, void* data) {
  if (row.needs_data && data == nullptr) return false;
  return row.run(camera, data);
}

std::optional<std::string> TextIn(const char* field, size_t size) {
  if (field == nullptr) return std::nullopt;
  const auto* end = static_cast<const char*>(std::memchr(field, '\0', size));
  if (end == nullptr) return std::nullopt;
  return std::string(field, end);
}

std::string HostText(const CameraOperations& camera) { return FieldText(camera.ConnectionRecord().host); }

// The log prints the low 32 bits, all there is of an address in the host's process.
unsigned LogAddress(const CameraOperations& camera) {
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(camera.ObjectAddress()));
}

uint32_t TickNow() { return platform::Clock().TickCountMs(); }

int ElapsedMs(uint32_t start) { return static_cast<int>(TickNow() - start); }

}  // namespace quorix::extend
