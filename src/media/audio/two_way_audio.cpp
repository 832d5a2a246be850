/*
 * Feeds the back channel with mu-law audio from two sources. For the microphone, Aud2WayEnable
 * creates a CMicCapture and a sender thread, AudCalProc, which takes blocks from the capture's
 * ring buffer, encodes and sends them. For audio handed in by the host, Convert2WayAudioData sends
 * mu-law as it is and passes PCM through ConvertPcm, which keeps its own ring buffer and encoder
 * between calls. The capture lock guards starting and stopping the microphone, and the host audio
 * lock guards the PCM path, so the sources do not wait for each other's lock.
 */
#include "media/audio/two_way_audio.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/log.h"
#include "media/audio/g72x_encoder.h"

namespace quorix::media {
namespace {

constexpr uint8_t kModeOff = 0;
constexpr uint8_t kModeMicrophone = 1;
constexpr int kMuLawBits = 8;
constexpr std::size_t kBlockBytes = TwoWayAudio::kBlockBytes;
constexpr std::size_t kBlockSamples = kBlockBytes / sizeof(int16_t);
constexpr std::size_t kBlocksPerSend = 4;  // 512 ms
// Mu-law makes one byte of each two-byte sample, so 16000 bytes of input need 8000 bytes of
// output. The input must hold kBlocksPerSend blocks.
constexpr std::size_t kWorkBytes = 16000;
constexpr std::size_t kSenderOutputBytes = 8000;

}  // namespace

struct TwoWayAudio::HostAudioPath {
  G72XEncoder encoder;
  CBlockFIFO fifo;
  std::vector<int16_t> input;
  std::vector<uint8_t> output;
};

TwoWayAudio::TwoWayAudio(BackChannel& back_channel, TwoWayAudioServices services)
    : m_backChannel(back_channel), m_services(std::move(services)) {}

TwoWayAudio::~TwoWayAudio() { SwitchOff(); }

bool TwoWayAudio::Refused() const {
  const TwoWayAudioSupport support = m_services.support ? m_services.support() : TwoWayAudioSupport{};
  // Refuses only when two-way audio is denied although G.711 sample rates and bitrates are both
  // listed; if either list is empty, the request goes on.
  return !support.two_way_audio && !support.g711_sample_rates.empty() && !support.g711_bitrates.empty();
}

bool TwoWayAudio::SwitchBackChannel(uint8_t mode) {
  int32_t codec = 0;
  const bool answer = mode != kModeOff ? m_backChannel.SetInfo(KsrSetInfoCode::kBackChannelOn, &codec)
                                       : m_backChannel.SetInfo(KsrSetInfoCode::kBackChannelOff, nullptr);
  Log("Aud2WayEnable Ret(%d) Codec(%d)\n", answer ? 1 : 0, static_cast<int>(codec));
  return answer;
}

bool TwoWayAudio::Aud2WayEnable(uint8_t mode) {
  try {
    if (Refused()) return false;
    // The channel's answer is logged but does not decide the result here.
    SwitchBackChannel(mode);
    if (mode == kModeOff) {
      Log("[ONVIF QRX] Aud2WayEnable  Disable\n");
      const LockGuard hold(m_captureLock);
      StopMicrophone();
      return true;
    }
    Log("[ONVIF QRX] Aud2WayEnable  Enable\n");
    const LockGuard hold(m_captureLock);
    // A repeated request finds the capture object and starts no second one. Modes other than off
    // and microphone only switch the channel on.
    if (mode == kModeMicrophone && m_capture == nullptr) return EnableMicrophone();
    return true;
  } catch (...) {
    return false;
  }
}

// Under the capture lock.
bool TwoWayAudio::EnableMicrophone() {
  auto capture = std::make_unique<CMicCapture>(m_services.open_microphone);
  // A ring buffer without room would drop every block; that is no microphone either.
  if (!capture->Fifo().Alloc() || capture->Init(kBlockBytes, kSampleRate, kBitsPerSample) == 0) {
    Log("[ONVIF QRX] Open Mic  Fail!! \n");
    return false;
  }
  // Becomes a member only once buffer and device are ready, so a failure above leaves m_capture
  // null and the next request tries again.
  m_capture = std::move(capture);
  m_sender.Join();
  m_senderRunning = true;
  // The sender keeps this reference for its whole life. It stays valid because StopMicrophone
  // joins the thread before it releases the capture object.
  CBlockFIFO& fifo = m_capture->Fifo();
  if (!m_sender.Start([this, &fifo] { AudCalProc(fifo); })) {
    m_senderRunning = false;
    Log("[ONVIF QRX] Creat Aud Proc Fail!! \n");
    return false;
  }
  // Started after the sender, so that a reader is in place when the first block arrives.
  if (!m_capture->StartCapture()) Log("Capture Buffer Start fail\n");
  return true;
}

// Under the capture lock. The sender goes first: it reads the capture object's ring buffer.
void TwoWayAudio::StopMicrophone() {
  m_senderRunning = false;
  // The flag alone does not wake a sender that is waiting for bytes. The cancel is permanent for
  // this ring buffer, which is released below; the next microphone brings a new one.
  if (m_capture != nullptr) m_capture->Fifo().CancelWaits();
  // Joined with the capture lock held, so AudCalProc must never take that lock.
  m_sender.Join();
  if (m_capture != nullptr) {
    m_capture->StopCapture();
    m_capture.reset();
  }
}

void TwoWayAudio::SwitchOff() {
  try {
    // Without a receiver there is nobody to tell, but the microphone is stopped all the same.
    if (m_backChannel.HasReceiver()) {
      SwitchBackChannel(kModeOff);
      Log("[ONVIF QRX] Aud2WayEnable  Disable\n");
    }
    const LockGuard hold(m_captureLock);
    StopMicrophone();
  } catch (...) {
    // Nothing leaves a teardown.
  }
}

void TwoWayAudio::AudCalProc(CBlockFIFO& fifo) {
  std::vector<int16_t> work;
  std::vector<uint8_t> output;
  try {
    work.resize(kWorkBytes / sizeof(int16_t));
    output.resize(kSenderOutputBytes);
  } catch (const std::bad_alloc&) {
    Log("Can't create Microphone tmpRawData \n");
    return;
  }
  G72XEncoder encoder;
  encoder.Init(kMuLawBits);
  Log("[ONVIF QRX] Start AudCalProc\n");
  while (m_senderRunning) {
    if (!fifo.WaitForBytes(kBlockBytes)) break;
    // Counted afresh, because the capture thread may have emptied an overflowing buffer since the
    // wait ended. For the same reason no block may be left here, and Get may fail below; both lead
    // back to waiting.
    const std::size_t blocks = fifo.Held() / kBlockBytes;
    if (blocks == 0) continue;
    // With six blocks held, four are sent and two are dropped, along with any part of a seventh.
    // With four and a part, the part stays for the next round.
    const std::size_t taken = std::min(blocks, kBlocksPerSend);
    if (!fifo.Get(work.data(), taken * kBlockBytes)) continue;
    // No backlog beyond one send: the blocks behind the four taken would only add delay. They go before the
    // send, so that nothing captured while it is under way goes with them.
    if (blocks > kBlocksPerSend) fifo.Empty();
    const std::size_t encoded =
        encoder.StreamEncode(work.data(), taken * kBlockSamples, output.data(), output.size());
    if (encoded == 0) continue;
    SendBackChannelAudio(output.data(), static_cast<int32_t>(encoded));
  }
  Log("[ONVIF QRX] Stop AudCalProc\n");
}

bool TwoWayAudio::SendBackChannelAudio(const uint8_t* data, int32_t length) {
  if (data == nullptr || length <= 0) return true;
  // Points at the caller's bytes, so they must stay unchanged until SetInfo returns. Its answer is
  // not passed on: the result is true even when the channel reports failure.
  KsrAudioBlock block{data, length};
  m_backChannel.SetInfo(KsrSetInfoCode::kBackChannelAudio, &block);
  return true;
}

bool TwoWayAudio::Convert2WayAudioData(const QuorixAudioData* audio) {
  try {
    Log("[ONVIF] Convert2WayAudioData\n");
    if (audio == nullptr) return false;
    if (audio->extra_kind != kAudioExtraData1 || audio->extra == nullptr) {
      Log("[ONVIF] Convert2WayAudioData NO AUD_EXTRA_DATA1\n");
      return false;
    }
    Log("[ONVIF] Convert2WayAudioData start \n");
    // Keeps a negative length from turning into a huge size in ConvertPcm. No data with length 0
    // is let through.
    if (audio->length < 0 || (audio->data == nullptr && audio->length > 0)) return false;
    switch (audio->extra->codec) {
      case kAudioCodecMuLaw:
        Log("[ONVIF] Convert2WayAudioData codec is G711\n");
        // Already in the channel's format, so it needs neither the host audio lock nor the ring
        // buffer.
        SendBackChannelAudio(audio->data, audio->length);
        Log("<2Way> OnVif Send G711 Audio Length(%d) \n", static_cast<int>(audio->length));
        return true;
      case kAudioCodecPcm: return ConvertPcm(*audio);
      default: Log("[ONVIF] Convert2WayAudio NO support audio format\n"); return true;
    }
  } catch (...) {
    return false;
  }
}

bool TwoWayAudio::ConvertPcm(const QuorixAudioData& audio) {
  // Held until the send is done, so that blocks from several callers go out in order and
  // EnableAudioBackChannel cannot delete the path while it is in use.
  const LockGuard hold(m_hostAudioLock);
  Log("[ONVIF] Convert2WayAudioData codec is PCM\n");
  if (m_hostAudio == nullptr) {
    auto path = std::make_unique<HostAudioPath>();
    // The result is not tested here: without room, the Put below refuses any bytes and the call
    // returns false.
    path->fifo.Alloc();
    path->fifo.Empty();
    try {
      path->input.resize(kWorkBytes / sizeof(int16_t));
      path->output.resize(kWorkBytes);
    } catch (const std::bad_alloc&) {
      return false;
    }
    Log("[ONVIF] Convert2WayAudioData stream open\n");
    path->encoder.Init(kMuLawBits);
    // Stored only when complete, so a failed allocation is tried again on the next call.
    m_hostAudio = std::move(path);
  }
  HostAudioPath& path = *m_hostAudio;
  if (!path.fifo.Put(audio.data, static_cast<std::size_t>(audio.length))) return false;
  // Sends whole blocks, at most four per call, and keeps the rest. One and a half blocks send one
  // and leave half; less than one gives 0 blocks, Get succeeds with nothing to copy, and the call
  // returns true with nothing sent.
  const std::size_t blocks = std::min(path.fifo.Held() / kBlockBytes, kBlocksPerSend);
  Log("[ONVIF] Convert2WayAudioData pop from audoFifo\n");
  if (!path.fifo.Get(path.input.data(), blocks * kBlockBytes)) return false;
  Log("[ONVIF] Convert2WayAudioData G72XEncoder StreamEncode \n");
  const std::size_t encoded = path.encoder.StreamEncode(path.input.data(), blocks * kBlockSamples,
                                                        path.output.data(), path.output.size());
  if (encoded == 0) return true;
  Log("[ONVIF] Convert2WayAudio SendAudDataFromApp\n");
  SendBackChannelAudio(path.output.data(), static_cast<int32_t>(encoded));
  Log("[ONVIF] Af Input2WayAudioData  Codec(%d) InputSize(%d) EncodSize(%d) \n", kAudioCodecMuLaw,
      static_cast<int>(audio.length), static_cast<int>(encoded));
  return true;
}

bool TwoWayAudio::EnableAudioBackChannel(uint8_t on) {
  try {
    const std::string host = m_services.host_text ? m_services.host_text() : std::string();
    Log("[ONVIF QRX] IP(%s) Enable(%d) EnableAudioBackChannel\n", host.c_str(), static_cast<int>(on));
    if (Refused()) {
      Log("[ONVIF QRX] IP(%s) Enable(%d) EnableAudioBackChannel value error!! \n", host.c_str(),
          static_cast<int>(on));
      return false;
    }
    if (!m_backChannel.HasReceiver()) return false;
    if (on != 0) {
      Log("[ONVIF QRX] EnableAudioBackChannel  is enable\n");
      int32_t codec = 0;
      // Here the channel's own answer is the result, unlike in Aud2WayEnable.
      return m_backChannel.SetInfo(KsrSetInfoCode::kBackChannelOn, &codec);
    }
    Log("[ONVIF QRX] EnableAudioBackChannel  is disable\n");
    {
      const LockGuard hold(m_hostAudioLock);
      // Drops PCM still waiting, so that it is not played when the channel is next switched on.
      // The lock ends with this block and is not held during SetInfo.
      m_hostAudio.reset();
    }
    return m_backChannel.SetInfo(KsrSetInfoCode::kBackChannelOff, nullptr);
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::media
