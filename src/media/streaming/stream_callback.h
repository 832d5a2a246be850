// The camera object's own object callback, the one that the stream receiver calls on its threads. It hands
// every call on to the host's callback while that is set and enabled, stamps the camera's number and
// identity into each video frame, records the stream's bind address once per stream in ANR_INFO.ini, and
// turns the receiver's analytics, fish-eye and metadata data into host events. One per camera object, for
// its whole life.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"
#include "media/events/event_records.h"
#include "quorix/fish_eye.h"
#include "quorix/object_callback.h"

namespace quorix::media {

// Who the connection's camera is, as its frames and events tell the host.
struct StreamIdentity {
  int32_t camera_number = 0;   // the connection record's CamNum
  std::string host;            // the connection record's host text
  std::string device_service;  // the device service address, as the log lines print it
  std::string manufacturer;    // as GetDeviceInformation gave it
  int32_t brand_id = 0;
  std::array<uint8_t, 6> mac{};   // first network interface
  std::array<uint8_t, 6> mac2{};  // second network interface
};

// The folder of the loaded ONVIF.dll, else of KV_ONVIF.dll, else the host program's: where ANR_INFO.ini
// lives.
std::string AnrInfoFolder();

class CEventCallBack final : public CQuorixObjectCallback {
 public:
  explicit CEventCallBack(std::string anr_info_folder);
  CEventCallBack(const CEventCallBack&) = delete;
  CEventCallBack& operator=(const CEventCallBack&) = delete;
  ~CEventCallBack() = default;

  // --- What the camera object calls.
  // The host's SetEventCallback: a callback is stored and enabled (true); null only disables (false), the
  // stored callback staying.
  bool SetHostCallback(CQuorixObjectCallback* callback);
  // At disconnection: forgets the host's callback and returns once no call to it is under way, so that
  // nothing reaches it afterwards. Not to be called from within a call to the host's callback.
  void ClearHostCallback();
  // At each new stream: the next bind-address event is examined again.
  void ClearBindAddressRecorded() { m_bindRecorded.store(false); }
  void SetIdentity(const StreamIdentity& identity);
  // The host's callback while one is set (enabled or not); the event puller sends through it.
  CQuorixObjectCallback* HostCallback() const { return m_host.load(); }
  bool Enabled() const { return m_enabled.load(); }
  // The last fish-eye block that the stream reported, and whether one came since construction.
  QuorixFishEyeInfo FishEye() const;
  bool FishEyeReceived() const { return m_fishEyeReceived.load(); }

  // --- CQuorixObjectCallback, called by the stream receiver. No exception leaves a slot.
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t value) override;
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AudioRawCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t value) override;
  void QUORIX_THISCALL Extend(int32_t kind, void* data, uintptr_t value) override;

  static constexpr std::size_t kMetadataBufferSize = 4096;

 private:
  class HostCall;
  struct Texts {
    std::string host;
    std::string device_service;
    bool bosch = false;
    bool kestravon9 = false;
  };

  template <class Send>
  void PassOn(Send&& send);
  Texts IdentityTexts() const;
  void RecordBindAddress(HostEventRecord* event, CQuorixObjectCallback* host, uintptr_t value);
  void HandleExtend(CQuorixObjectCallback* host, int32_t kind, void* data, uintptr_t value)
      REQUIRES(m_extendLock);
  void SendFishEye(CQuorixObjectCallback* host, const QuorixFishEyeInfo& info);
  void SendAnalytics(CQuorixObjectCallback* host, int32_t code, const KsrExtendData& block)
      REQUIRES(m_extendLock);
  void ParseMetadata(CQuorixObjectCallback* host, const KsrExtendData& block, uintptr_t value)
      REQUIRES(m_extendLock);

  const std::string m_anrInfoFolder;

  // The frame path reads these with atomics only.
  std::atomic<CQuorixObjectCallback*> m_host{nullptr};
  std::atomic<bool> m_enabled{false};
  // Calls under way, counted in the slot of the epoch in which they began: a clear moves the epoch on and
  // waits only for the slot of the calls that may still hold the old callback, so calls that keep coming
  // cannot hold it up.
  std::atomic<uint32_t> m_epoch{0};
  std::array<std::atomic<int>, 2> m_callsUnderWay{};
  std::atomic<int32_t> m_cameraNumber{0};
  std::atomic<uint32_t> m_brandId{0};
  std::atomic<uint64_t> m_mac{0};
  std::atomic<uint64_t> m_mac2{0};
  std::atomic<bool> m_bindRecorded{false};

  mutable Mutex m_textLock;  // the identity's texts
  Texts m_texts GUARDED_BY(m_textLock);

  // The receiver hands analytics and metadata one packet at a time; the lock only keeps that true.
  Mutex m_extendLock;
  VaPayloadBuffer m_payloads GUARDED_BY(m_extendLock);
  std::array<char, kMetadataBufferSize> m_metadata GUARDED_BY(m_extendLock){};

  mutable Mutex m_fishEyeLock;
  QuorixFishEyeInfo m_fishEye GUARDED_BY(m_fishEyeLock){};
  std::atomic<bool> m_fishEyeReceived{false};
};

}  // namespace quorix::media
