// The host's live video of one camera object: asking the camera for the stream address of the connection's
// profile, the one stream receiver (made through the RTSP client library's factory), the options it is
// handed in their fixed order, and its start, resume and stop.
//
// The camera object holds its object lock around StartStopVideo, the switches and the option setters; this
// component takes no object lock. The receiver has a lock of its own, so that two-way audio and the host's
// audio and stream-value slots can reach it on other threads while a stop or a disconnection releases it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "base/thread_annotations.h"
#include "camera/brand_rules.h"
#include "quorix/rtsp_client.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media {

class CEventCallBack;

// What a stream start needs of the connection: its link, the connection record's values and what the probe
// learnt.
struct StreamConnection {
  camera::CameraLink* link = nullptr;
  const void* object = nullptr;  // the camera object: SetInfo kOwner, and the log lines
  std::string host;              // the connection record's host text
  int32_t port = 0;
  std::string user_name;
  std::string password;
  uint8_t use_flag = 0;
  int32_t set_index = 0;
  uint8_t use_flag2 = 0;
  bool media2 = false;
  std::string manufacturer;  // as GetDeviceInformation gave it
  std::string model;
  std::array<uint8_t, 6> mac{};   // first network interface
  int32_t forced_transport = -1;  // ONVIF.ini [PROTOCAL] type; -1 for none
  bool sei_by_manufacturer = false;
  camera::RuleFolders rule_folders;
  // The connection's profile token. A start empties it when Media2 refuses both protocols, or when Media
  // refuses RTSP and no other transport gives an address.
  std::string* profile_token = nullptr;
  std::string profile_name;
  // The camera object's event mask, and the start of its event pull thread, called when the mask is on.
  std::function<uint32_t()> event_mask;
  std::function<void()> start_event_pull;
};

// Splits the camera's stream address and puts the connection's host in place of the camera's, keeping the
// port. An empty address, or one that holds the host text anywhere, stays as it is.
void FixStreamUriHost(std::string& uri, const std::string& host);

class LiveStream {
 public:
  // `create` and `release` may be null: then no stream can be loaded.
  LiveStream(CreateKSRFunc create, ReleaseKSRFunc release, CEventCallBack& callback);
  ~LiveStream();
  LiveStream(const LiveStream&) = delete;
  LiveStream& operator=(const LiveStream&) = delete;

  // Per connection. Detach releases the receiver and clears the connection's switches and options.
  void Attach(StreamConnection connection);
  void Detach();

  // The host's video switches, stored before each StartStopVideo with the same value.
  void SetGetStream(uint8_t on) { m_getStream = on; }
  void SetSecondVideoSwitch(uint8_t on) { m_secondSwitch = on; }

  // Start (non-zero) or stop. A stop always stops and releases the receiver and answers true.
  bool StartStopVideo(uint8_t start);
  // Obtains the address and loads the receiver.
  bool GetStreamV2();
  // Creates, configures and starts the receiver; a failure releases it and clears the loaded flag.
  bool LoadRTSP(int32_t transport);
  // The stop path.
  bool GetStreaming();

  // Options for the next receiver.
  void SetStreamDisableMask(int32_t mask) { m_disableMask = mask; }
  void SetStrictMode(int32_t mode) { m_strictMode = mode; }
  void SetRtspBufferTime(int32_t milliseconds) { m_bufferTime = milliseconds; }
  void SetExternalSei(int32_t sei) { m_externalSei = sei; }
  // The host's stream value, which the host's threads set and read at any time and the next start takes.
  std::atomic<int32_t>& StreamValue() { return m_streamValue; }
  // The copy that a running receiver is handed by pointer; written under the object lock only.
  int32_t& PassedStreamValue() { return m_passedStreamValue; }

  // --- The receiver, from any thread.
  // Passes an option to the receiver; false, with `had_receiver` false, while there is none.
  bool SetReceiverInfo(KsrSetInfoCode code, void* data, bool* had_receiver = nullptr);
  // The host's audio switch; false while there is no receiver.
  bool EnableReceiverAudio(int32_t on);
  bool HasReceiver() const;
  // Stops and releases the receiver and clears the loaded flag: for disconnection and destruction.
  void Release();

  // What the last start obtained; for tests and the log.
  const std::string& StreamUri() const { return m_streamUri; }
  bool Loaded() const { return m_loaded; }

 private:
  bool ObtainAddress(uint32_t started, int32_t& transport);
  bool ForcedAddress(int32_t& transport);
  bool Media2Address(uint32_t started);
  void MediaAddress(int32_t& transport);
  void Configure(KsrReceiver& receiver);
  bool Run(KsrReceiver& receiver, int32_t transport, bool running);
  void StartEventPull(uint32_t started);

  const CreateKSRFunc m_create;
  const ReleaseKSRFunc m_release;
  CEventCallBack& m_callback;

  std::optional<StreamConnection> m_connection;
  std::string m_streamUri;
  bool m_loaded = false;
  uint8_t m_getStream = 0;
  uint8_t m_secondSwitch = 0;
  std::atomic<int32_t> m_streamValue{0};
  int32_t m_passedStreamValue = 0;
  std::optional<int32_t> m_disableMask;
  std::optional<int32_t> m_strictMode;
  std::optional<int32_t> m_bufferTime;
  int32_t m_externalSei = 0;

  // What the receiver's options point at.
  struct OptionValues {
    std::array<uint8_t, 6> mac{};
    uint8_t on = 1;
    uint8_t off = 0;
    int32_t one = 1;
    int32_t metadata_off = 4;  // Avigilon cameras and ONVIF_METADATA.ini's switch: no metadata stream
    int32_t metadata_on = 0;
  };
  OptionValues m_optionValues;

  mutable Mutex m_receiverLock;
  KsrReceiver* m_receiver GUARDED_BY(m_receiverLock) = nullptr;
};

}  // namespace quorix::media
