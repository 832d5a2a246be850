#include "shell/host_interfaces/ptz_interface.h"

#include <string>

#include "quorix/interface_records.h"

namespace quorix {
namespace {

// Byte commands of SetPTZAction: byte 1 is the command, byte 2 its value; byte 0 is never read.
constexpr uint8_t kAreaZoomIn = 'x';
constexpr uint8_t kAreaZoomOut = 'y';
constexpr int32_t kCommandWithAnswer = 100;
constexpr int32_t kCommandWithAnswer2 = 51;
constexpr int32_t kAbsoluteMove = '4';
constexpr int32_t kGotoPreset = 9;
// Presets the host may recall by number.
constexpr int32_t kPresetLimit = 16;
// The sizes of the byte commands, each of which carries its own arguments.
constexpr int32_t kCgiCommand = 2;     // the shortest: a maker CGI command of the speed dome
constexpr int32_t kValueCommand = 3;   // a command and its value
constexpr int32_t kRecordCommand = 4;  // a command and its value, answered in the host's record
constexpr int32_t kCombinedMove = 5;   // a move code with pan, tilt and zoom speeds
constexpr int32_t kLongRecordCommand = 8;
constexpr int32_t kPositionCommand = 9;  // an absolute move, its position in the bytes

int32_t Signed(uint8_t byte) { return static_cast<int8_t>(byte); }

// A zeroed record of our own that carries the host's bytes to the operation.
PtzCommandRecord CommandRecord(const uint8_t* command, int32_t size) {
  PtzCommandRecord record{};
  record.command_size = static_cast<uint32_t>(size);
  record.command = command;
  return record;
}

}  // namespace

bool CKes_PTZ::Extend(int32_t /*id*/, void* /*data*/, int32_t /*data_size*/) { return false; }

bool CKes_PTZ::GetDomeInfo(QuorixDomeInfo* dome, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_PTZ::GetDomeInfo",
                 [&](CameraOperations& owner) { return dome != nullptr && owner.GetDomeInfo(dome); });
}

bool CKes_PTZ::Reserved3(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/, int32_t /*unused4*/,
                         int32_t /*unused5*/, int32_t /*unused6*/, int32_t /*unused7*/, int32_t /*unused8*/,
                         int32_t /*unused9*/, int32_t /*unused10*/, int32_t /*unused11*/,
                         int32_t /*unused12*/, int32_t /*unused13*/, int32_t /*unused14*/,
                         int32_t /*unused15*/, int32_t /*unused16*/, int32_t /*unused17*/,
                         int32_t /*unused18*/) {
  return false;
}

bool CKes_PTZ::SetPTZAction(int32_t nIndex, const uint8_t* command, int32_t nCmdSize,
                            PtzCommandRecord* record) {
  return OnOwner("CKes_PTZ::SetPTZAction", [&](CameraOperations& owner) {
    Log("[ONVIF] SetPTZAction nIndex = %d, nCmdSize = %d\n", nIndex, nCmdSize);
    return command != nullptr && RunByteCommand(owner, nIndex, command, nCmdSize, record);
  });
}

// The first row that fits decides. Every row reads only bytes within the given size.
bool CKes_PTZ::RunByteCommand(CameraOperations& owner, int32_t index, const uint8_t* command, int32_t size,
                              PtzCommandRecord* record) {
  if (size < kCgiCommand) return false;
  const int32_t k = Signed(command[1]);
  const int32_t channel = index + 1;
  if (command[1] == kAreaZoomIn || command[1] == kAreaZoomOut) {
    PtzCommandRecord own = CommandRecord(command, size);
    return owner.AreaZoomInOut(&own);
  }
  switch (size) {
    case kValueCommand: {
      const bool answers = k == kCommandWithAnswer || k == kCommandWithAnswer2;
      return owner.SendPTZCommand(k, command[2], channel, answers ? record : nullptr);
    }
    case kCombinedMove:
      return owner.CombinedMove(k, Signed(command[2]), Signed(command[3]), Signed(command[4]));
    case kCgiCommand: {
      // The host hears whether the dome took the maker's CGI command.
      std::string reply;
      return owner.SendPTZCgi(static_cast<uint16_t>(k), &reply);
    }
    case kRecordCommand:
    case kLongRecordCommand: return owner.SendPTZCommand(k, command[2], channel, record);
    case kPositionCommand: {
      if (k != kAbsoluteMove) return false;
      PtzCommandRecord own = CommandRecord(command, size);
      return owner.SendPTZCommand(kAbsoluteMove, command[2], channel, &own);
    }
    default: return false;
  }
}

bool CKes_PTZ::PTZControl(int32_t camera_index, int32_t command, int32_t /*unused3*/, int32_t /*unused4*/,
                          int32_t /*unused5*/, int32_t value, int32_t /*unused7*/) {
  return PTZCommand(camera_index, command, value, 0);
}

bool CKes_PTZ::PTZCommand(int32_t camera_index, int32_t command, int32_t value, int32_t /*unused4*/) {
  return OnOwner("CKes_PTZ::PTZCommand", [&](CameraOperations& owner) {
    return owner.SendPTZCommand(command, value, camera_index + 1, nullptr);
  });
}

bool CKes_PTZ::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}

// The answer is false even after the camera moved, as hosts have always seen it from this slot.
bool CKes_PTZ::GotoPreset(int32_t preset, const char* name, int32_t camera_index, int32_t /*unused4*/) {
  OnOwner("CKes_PTZ::GotoPreset", [&](CameraOperations& owner) {
    if (name == nullptr || preset >= kPresetLimit) return false;
    return owner.SendPTZCommand(kGotoPreset, preset, camera_index + 1, nullptr);
  });
  return false;
}

bool CKes_PTZ::GetPresetToken(int32_t preset, char* name, int32_t /*unused3*/, int32_t /*unused4*/) {
  return OnOwner("CKes_PTZ::GetPresetToken", [&](CameraOperations& owner) {
    return name != nullptr && owner.PresetNumberToName(preset, name);
  });
}

}  // namespace quorix
