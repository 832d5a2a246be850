// Two-way audio of one camera: sound from the computer's microphone, or blocks of audio from the host, goes
// to the camera's loudspeaker over the back channel of its RTSP stream as G.711 mu-law at 8000 Hz. The
// microphone path has a capture thread, which fills a ring buffer every 128 ms, and a sender thread, which
// waits for whole 2048-byte blocks and sends at most four at a time; host PCM goes through a ring buffer of
// its own on the host's thread; host G.711 passes unchanged. The camera object owns one and hands it the
// back channel, what the connection knows of the camera's audio, the microphone and the host's text.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/thread_annotations.h"
#include "media/audio/block_fifo.h"
#include "media/audio/mic_capture.h"
#include "platform/library_thread.h"
#include "platform/microphone.h"
#include "quorix/interface_records.h"
#include "quorix/rtsp_client.h"

namespace quorix::media {

// The back channel of the camera's stream. The stream may release its receiver at any moment, so every use
// goes through here and nobody keeps the receiver. Called from the host's threads and the sender thread.
class BackChannel {
 public:
  virtual bool HasReceiver() = 0;
  // The receiver's answer; false without a receiver.
  virtual bool SetInfo(KsrSetInfoCode code, void* data) = 0;

 protected:
  ~BackChannel() = default;
};

// What the connection's probe learnt of the camera's audio.
struct TwoWayAudioSupport {
  bool two_way_audio = false;
  std::vector<int> g711_bitrates;
  std::vector<int> g711_sample_rates;
};

struct TwoWayAudioServices {
  // Called on the host's threads; it must be safe to call from any of them.
  std::function<TwoWayAudioSupport()> support;
  std::function<std::string()> host_text;
  platform::MicrophoneOpener open_microphone = platform::OpenMicrophone;
};

class TwoWayAudio {
 public:
  static constexpr int kBlockBytes = 2048;  // 1024 samples, 128 ms
  static constexpr int kSampleRate = 8000;
  static constexpr int kBitsPerSample = 16;

  // `back_channel` must outlive the object.
  TwoWayAudio(BackChannel& back_channel, TwoWayAudioServices services);
  TwoWayAudio(const TwoWayAudio&) = delete;
  TwoWayAudio& operator=(const TwoWayAudio&) = delete;
  // Switches everything off and joins both threads.
  ~TwoWayAudio();

  // Mode 0: off; 1: the microphone; any other: host audio only. False when the camera declared G.711
  // decoding without two-way support, when the microphone cannot be opened, and when the sender cannot
  // start.
  bool Aud2WayEnable(uint8_t mode);
  // One block of host audio: PCM is encoded in whole blocks (at most four a call, the rest kept), G.711 is
  // sent as it is. False for a record without its codec, a bad length, and PCM that does not fit.
  bool Convert2WayAudioData(const QuorixAudioData* audio);
  // The back channel alone; switching it off drops the host-audio path. False when refused as above and
  // without a receiver, else the receiver's answer.
  bool EnableAudioBackChannel(uint8_t on);
  // One encoded block to the receiver, when there is one. True.
  bool SendBackChannelAudio(const uint8_t* data, int32_t length);

  // For disconnection and destruction: the microphone path off, and the back channel too while a receiver
  // is there, whatever the camera declared.
  void SwitchOff();

 private:
  struct HostAudioPath;

  bool Refused() const;
  bool SwitchBackChannel(uint8_t mode);
  bool EnableMicrophone() REQUIRES(m_captureLock);
  void StopMicrophone() REQUIRES(m_captureLock);
  bool ConvertPcm(const QuorixAudioData& audio);
  void AudCalProc(CBlockFIFO& fifo);

  BackChannel& m_backChannel;
  const TwoWayAudioServices m_services;

  Mutex m_captureLock;  // the capture object and the sender thread
  std::unique_ptr<CMicCapture> m_capture GUARDED_BY(m_captureLock);
  std::atomic<bool> m_senderRunning{false};
  platform::LibraryThread m_sender GUARDED_BY(m_captureLock);

  Mutex m_hostAudioLock;
  std::unique_ptr<HostAudioPath> m_hostAudio GUARDED_BY(m_hostAudioLock);
};

}  // namespace quorix::media
