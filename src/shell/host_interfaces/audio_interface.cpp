#include "shell/host_interfaces/audio_interface.h"

#include "quorix/rtsp_client.h"
#include "shell/extend/audio_extend.h"

namespace quorix {
namespace {

// Two slots the host reads as values: they write 0 and still answer false.
bool WriteZeroAndRefuse(CameraOperations* owner, uint16_t* out) {
  if (owner != nullptr && out != nullptr) *out = 0;
  return false;
}

}  // namespace

bool CKes_Audio::Extend(int32_t id, void* data, int32_t /*data_size*/) {
  return OnOwner("CKes_Audio::Extend",
                 [&](CameraOperations& owner) { return extend::AudioExtend(owner, id, data); });
}

bool CKes_Audio::Reserved2(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }
bool CKes_Audio::Reserved3(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_Audio::Reserved4(int32_t flag, int32_t /*unused2*/, int32_t /*unused3*/) { return flag != 0; }

bool CKes_Audio::IsReady(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) {
  return Owner() != nullptr;
}

bool CKes_Audio::EnableAudio(int32_t flag, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_Audio::EnableAudio", [&](CameraOperations& owner) {
    // Without a receiver there is nothing to switch yet; the host still hears that it worked.
    owner.ReceiverEnableAudio(flag);
    return true;
  });
}

bool CKes_Audio::Reserved7(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }
bool CKes_Audio::Reserved8(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_Audio::Enable2WayAudio(uint8_t mode, int32_t /*unused2*/, int32_t /*unused3*/) {
  return OnOwner("CKes_Audio::Enable2WayAudio",
                 [&](CameraOperations& owner) { return owner.Aud2WayEnable(mode); });
}

// The answer says that the block was taken, whether or not it could be converted.
bool CKes_Audio::Send2WayAudio(QuorixAudioData* audio, int32_t /*unused2*/) {
  return OnOwner("CKes_Audio::Send2WayAudio", [&](CameraOperations& owner) {
    if (audio == nullptr) return false;
    owner.Convert2WayAudioData(audio);
    return true;
  });
}

bool CKes_Audio::Reserved11(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/,
                            int32_t /*unused4*/, int32_t /*unused5*/, int32_t /*unused6*/,
                            int32_t /*unused7*/, int32_t /*unused8*/, int32_t /*unused9*/) {
  return false;
}

bool CKes_Audio::Reserved12(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }
bool CKes_Audio::Reserved13(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }
bool CKes_Audio::Reserved14(int32_t /*unused1*/, int32_t /*unused2*/, int32_t /*unused3*/) { return false; }

bool CKes_Audio::Reserved15(uint16_t* out, int32_t /*unused2*/, int32_t /*unused3*/) {
  return WriteZeroAndRefuse(Owner().get(), out);
}

bool CKes_Audio::Reserved16(uint16_t* out, int32_t /*unused2*/, int32_t /*unused3*/) {
  return WriteZeroAndRefuse(Owner().get(), out);
}

bool CKes_Audio::IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) {
  return IsReady(unused1, unused2, unused3);
}

}  // namespace quorix
