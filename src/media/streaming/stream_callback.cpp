#include "media/streaming/stream_callback.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "media/events/event_xml.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/module_path.h"
#include "quorix/rtsp_client.h"

namespace quorix::media {
namespace {

constexpr std::array<std::string_view, 2> kAnrModuleNames = {"ONVIF.dll", "KV_ONVIF.dll"};
constexpr char kAnrInfoFile[] = "ANR_INFO.ini";
constexpr char kAnrInfoSection[] = "INFO";
constexpr std::string_view kBoschLine = "BOSCH";
constexpr char kMissingHost[] = "CQuorix_ONIVF::g_pCallbackCtrl is NULL\n";

uint64_t PackMac(const std::array<uint8_t, 6>& mac) {
  uint64_t packed = 0;
  for (std::size_t i = 0; i < mac.size(); ++i) packed |= static_cast<uint64_t>(mac[i]) << (8 * i);
  return packed;
}

void UnpackMac(uint64_t packed, uint8_t (&mac)[6]) {
  for (std::size_t i = 0; i < 6; ++i) mac[i] = static_cast<uint8_t>(packed >> (8 * i));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// The bind address as the receiver wrote it, within its field, up to its first line break.
std::string_view BindAddressOf(const KsrBindIpEvent& event) {
  const char* text = event.bind_address;
  std::string_view address(text, strnlen(text, sizeof(event.bind_address)));
  return address.substr(0, address.find_first_of("\r\n"));
}

constexpr int64_t kMillisecondsPerSecond = 1000;

QuorixSystemTime LocalNow() {
  QuorixSystemTime now = LocalSystemTime(platform::Clock().UtcNow());
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  now.milliseconds = static_cast<uint16_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % kMillisecondsPerSecond);
  return now;
}

// Reads the number before `separator` from `cursor`, and moves past the separator.
std::optional<uint16_t> TakeField(std::string_view& cursor, char separator) {
  const auto at = cursor.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  int value = 0;
  for (char c : cursor.substr(0, at)) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 0xFFFF);
  }
  cursor.remove_prefix(at + 1);
  return static_cast<uint16_t>(value);
}

// The metadata's UtcTime, "YYYY-MM-DDThh:mm:ss[.mmm]Z", over the local time; each missing separator logs its
// line and gives nothing.
std::optional<QuorixSystemTime> MessageTime(std::string_view text, const std::string& device_service) {
  QuorixSystemTime time = LocalNow();
  std::string_view cursor = text;
  const auto year = TakeField(cursor, '-');
  if (!year) {
    Log("<ONVIF_META> IP(%s) constTime is Null2 \n", device_service.c_str());
    return std::nullopt;
  }
  struct Step {
    uint16_t QuorixSystemTime::*field;
    char separator;
    const char* failure;
  };
  static constexpr Step kSteps[] = {
      {&QuorixSystemTime::month, '-', "[ONVIF EVENT] time month format err\n"},
      {&QuorixSystemTime::day, 'T', "[ONVIF EVENT] time day format err\n"},
      {&QuorixSystemTime::hour, ':', "[ONVIF EVENT] time hour format err\n"},
      {&QuorixSystemTime::minute, ':', "[ONVIF EVENT] time sec format err\n"},
  };
  time.year = *year;
  for (const Step& step : kSteps) {
    const auto value = TakeField(cursor, step.separator);
    if (!value) {
      Log("%s", step.failure);
      return std::nullopt;
    }
    time.*step.field = *value;
  }
  // Seconds end at the fraction when there is one, and the fraction at the Z; else the local millisecond
  // stays.
  if (cursor.find('.') != std::string_view::npos) {
    const auto second = TakeField(cursor, '.');
    const auto millisecond = TakeField(cursor, 'Z');
    if (!millisecond) {
      Log("[ONVIF EVENT] time msec format err\n");
      return std::nullopt;
    }
    time.second = *second;
    time.milliseconds = *millisecond;
    return time;
  }
  const auto second = TakeField(cursor, 'Z');
  if (!second) {
    Log("[ONVIF EVENT] time msec format err\n");
    return std::nullopt;
  }
  time.second = *second;
  return time;
}

bool IsOn(const char* value) {
  const std::string_view text(value);
  return text == "1" || text == "true" || text == "TRUE";
}

bool HoldsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

}  // namespace

std::string AnrInfoFolder() { return platform::LoadedModuleFolder(kAnrModuleNames); }

// One call from the receiver: counted while it may reach the host, so that ClearHostCallback can wait for
// it to end.
class CEventCallBack::HostCall {
 public:
  explicit HostCall(CEventCallBack& owner) : m_owner(owner) {
    // A call counts in its epoch's slot; one that raced a clear's move of the epoch counts again in the new.
    for (;;) {
      const uint32_t epoch = m_owner.m_epoch.load();
      m_slot = &m_owner.m_callsUnderWay[epoch & 1];
      m_slot->fetch_add(1);
      if (m_owner.m_epoch.load() == epoch) break;
      Leave();
    }
    m_enabled = m_owner.m_enabled.load();
    m_host = m_owner.m_host.load();
  }
  ~HostCall() { Leave(); }
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  bool Enabled() const { return m_enabled; }
  // The host's callback when enabled and set.
  CQuorixObjectCallback* Host() const { return m_enabled ? m_host : nullptr; }

 private:
  void Leave() {
    if (m_slot->fetch_sub(1) == 1) m_slot->notify_all();
  }

  CEventCallBack& m_owner;
  std::atomic<int>* m_slot = nullptr;
  bool m_enabled = false;
  CQuorixObjectCallback* m_host = nullptr;
};

CEventCallBack::CEventCallBack(std::string anr_info_folder) : m_anrInfoFolder(std::move(anr_info_folder)) {}

bool CEventCallBack::SetHostCallback(CQuorixObjectCallback* callback) {
  if (callback == nullptr) {
    m_enabled.store(false);
    return false;
  }
  m_host.store(callback);
  m_enabled.store(true);
  return true;
}

void CEventCallBack::ClearHostCallback() {
  m_host.store(nullptr);
  // Calls that begin from now on see no callback; those of the old epoch may still hold it.
  std::atomic<int>& old = m_callsUnderWay[m_epoch.fetch_add(1) & 1];
  for (int calls = old.load(); calls != 0; calls = old.load()) old.wait(calls);
}

void CEventCallBack::SetIdentity(const StreamIdentity& identity) {
  m_cameraNumber.store(identity.camera_number);
  m_brandId.store(static_cast<uint32_t>(identity.brand_id));
  m_mac.store(PackMac(identity.mac));
  m_mac2.store(PackMac(identity.mac2));
  const camera::BrandRules rules(identity.manufacturer, {}, {});
  const LockGuard guard(m_textLock);
  m_texts = {.host = identity.host,
             .device_service = identity.device_service,
             .bosch = rules.ManufacturerInCapitals().find(kBoschLine) != std::string::npos,
             .kestravon9 = rules.IsKestravon9()};
}

CEventCallBack::Texts CEventCallBack::IdentityTexts() const {
  const LockGuard guard(m_textLock);
  return m_texts;
}

QuorixFishEyeInfo CEventCallBack::FishEye() const {
  const LockGuard guard(m_fishEyeLock);
  return m_fishEye;
}

// --- The slots that pass their words on unchanged.
template <class Send>
void CEventCallBack::PassOn(Send&& send) {
  try {
    const HostCall call(*this);
    if (CQuorixObjectCallback* host = call.Host()) send(*host);
  } catch (...) {
  }
}

void QUORIX_THISCALL CEventCallBack::CameraInfoCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.CameraInfoCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::AccessPermissionCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.AccessPermissionCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::GetVideoInfoCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.GetVideoInfoCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::AudioRawCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.AudioRawCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::AudioStreamCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.AudioStreamCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::GetAudioInfoCallback(uintptr_t word1, uintptr_t word2) {
  PassOn([&](CQuorixObjectCallback& host) { host.GetAudioInfoCallback(word1, word2); });
}

void QUORIX_THISCALL CEventCallBack::VideoBmpCallback(uintptr_t word1, uintptr_t word2) {
  try {
    const HostCall call(*this);
    if (!call.Enabled()) return;
    if (CQuorixObjectCallback* host = call.Host()) {
      host->VideoBmpCallback(word1, word2);
    } else {
      Log(kMissingHost);
    }
  } catch (...) {
  }
}

// The hot path: atomics only, and the source record on the stack, valid during the host's call.
void QUORIX_THISCALL CEventCallBack::VideoRawCallback(QuorixVideoFrame* frame, uintptr_t value) {
  try {
    const HostCall call(*this);
    if (!call.Enabled()) return;
    CQuorixObjectCallback* host = call.Host();
    if (host == nullptr || frame == nullptr) {
      Log(kMissingHost);
      return;
    }
    QuorixFrameSource source{};
    source.brand_id = m_brandId.load(std::memory_order_relaxed);
    UnpackMac(m_mac.load(std::memory_order_relaxed), source.mac_address);
    UnpackMac(m_mac2.load(std::memory_order_relaxed), source.mac_address2);
    frame->camera_number = m_cameraNumber.load(std::memory_order_relaxed);
    frame->source_valid = 1;
    frame->source = &source;
    host->VideoRawCallback(frame, value);
  } catch (...) {
    try {
      Log("CQuorix_ONIVF::VideoRawCallback catch error IP(%s)\n", IdentityTexts().host.c_str());
    } catch (...) {
    }
  }
}

void QUORIX_THISCALL CEventCallBack::EventCallback(HostEventRecord* event, uintptr_t value) {
  try {
    const HostCall call(*this);
    if (!call.Enabled() || event == nullptr) return;
    if (event->type == STA_RTSP_BIND_IP && !m_bindRecorded.exchange(true)) {
      RecordBindAddress(event, call.Host(), value);
      return;
    }
    if (CQuorixObjectCallback* host = call.Host()) host->EventCallback(event, value);
  } catch (...) {
  }
}

// The first bind-address event of a stream goes to ANR_INFO.ini, then on to the host; an empty one stops
// here.
void CEventCallBack::RecordBindAddress(HostEventRecord* event, CQuorixObjectCallback* host, uintptr_t value) {
  const Texts texts = IdentityTexts();
  try {
    const auto* data = static_cast<const KsrBindIpEvent*>(event->attachment);
    const std::string_view address = data != nullptr ? BindAddressOf(*data) : std::string_view();
    if (address.empty()) {
      Log("STA_RTSP_BIND_IP error!! Device IP(%s)\n", texts.host.c_str());
      return;
    }
    const std::string bind(address);
    Log("STA_RTSP_BIND_IP Device IP(%s) bindIP(%s)\n", texts.host.c_str(), bind.c_str());
    const std::string path = m_anrInfoFolder + platform::PathSeparator() + kAnrInfoFile;
    platform::IniWriteString(path, kAnrInfoSection, texts.host, bind);
  } catch (...) {
    Log("STA_RTSP_BIND_IP catch error Device IP(%s)\n", texts.host.c_str());
    return;
  }
  if (host != nullptr) host->EventCallback(event, value);
}

void QUORIX_THISCALL CEventCallBack::Extend(int32_t kind, void* data, uintptr_t value) {
  try {
    const HostCall call(*this);
    if (!call.Enabled()) return;
    CQuorixObjectCallback* host = call.Host();
    if (host == nullptr || data == nullptr) {
      Log("[ONVIF] pCallback or pExtendData is NULL\n");
      return;
    }
    // A length below zero can only be a broken packet: nobody reads it.
    if (kind != quorix::kKsrExtendFishEye && static_cast<const KsrExtendData*>(data)->payload_length < 0) {
      return;
    }
    host->Extend(kind, data, value);
    const LockGuard guard(m_extendLock);
    HandleExtend(host, kind, data, value);
  } catch (...) {
  }
}

void CEventCallBack::HandleExtend(CQuorixObjectCallback* host, int32_t kind, void* data, uintptr_t value) {
  if (kind == quorix::kKsrExtendFishEye) {
    SendFishEye(host, *static_cast<const QuorixFishEyeInfo*>(data));
    return;
  }
  const KsrExtendData& block = *static_cast<const KsrExtendData*>(data);
  const Texts texts = IdentityTexts();
  if (kind == quorix::kKsrExtendVaData) {
    if (block.sub_code == quorix::kKsrVaDataSubCode) {
      SendAnalytics(host, texts.kestravon9 ? kVaStreamDataKestravon9 : kVaStreamData, block);
      return;
    }
    Log("[ONVIF]Invalid U-brand VA RTP data\n");
  } else if (kind == quorix::kKsrExtendVaData2) {
    if (block.sub_code == quorix::kKsrVaData2SubCode) {
      SendAnalytics(host, kVaStreamData2, block);
      return;
    }
  } else {
    if (texts.bosch) {
      Log("<BOSCH> Bosch MetaData EventCallback pCtrl(%x)\n",
          static_cast<unsigned>(reinterpret_cast<uintptr_t>(host)));
    }
    SendAnalytics(host, texts.bosch ? kVaStreamMetadataBosch : kVaStreamMetadata, block);
  }
  ParseMetadata(host, block, value);
}

void CEventCallBack::SendFishEye(CQuorixObjectCallback* host, const QuorixFishEyeInfo& info) {
  QuorixFishEyeInfo copy = info;
  {
    const LockGuard guard(m_fishEyeLock);
    m_fishEye = copy;
  }
  m_fishEyeReceived.store(true);
  Log("<FISHEYE> Onvif RTSP Call Back update fiseye info IP(%s) cur_w(%d) cur_h(%d) cur_cy(%d) cur_cx(%d)  \n",
      IdentityTexts().host.c_str(), copy.view_width, copy.view_height, copy.centre_y, copy.centre_x);
  HostEventRecord record =
      MakeEventRecord(0, kEventFishEye, &copy, static_cast<uint32_t>(sizeof(copy)), LocalNow());
  host->EventCallback(&record, 0);
}

void CEventCallBack::SendAnalytics(CQuorixObjectCallback* host, int32_t code, const KsrExtendData& block) {
  HostEventRecord record{};
  if (m_payloads.MakeVaPayloadEvent(code, &record, block.payload_length, block.payload, &block)) {
    host->EventCallback(&record, 0);
  }
}

// The stream's metadata document: only motion becomes a host event here.
void CEventCallBack::ParseMetadata(CQuorixObjectCallback* host, const KsrExtendData& block, uintptr_t value) {
  if (block.payload == nullptr) return;
  const auto length = static_cast<std::size_t>(block.payload_length);
  std::vector<char> large;
  char* text = m_metadata.data();
  if (length >= kMetadataBufferSize) {
    large.resize(length + 1);
    text = large.data();
  }
  std::memcpy(text, block.payload, length);
  text[length] = '\0';

  const Texts texts = IdentityTexts();
  const char* device = texts.device_service.c_str();
  const EventXmlDoc document = ParseEventXml(text);
  const char* utc = GetEventMessage(document);
  if (utc == nullptr || *utc == '\0') {
    Log("<ONVIF_META> IP(%s) constTime is Null \n", device);
    return;
  }
  const auto time = MessageTime(utc, texts.device_service);
  if (!time) return;
  const char* raw_topic = GetEventTopic(document);
  if (raw_topic == nullptr || *raw_topic == '\0') return;
  const std::string topic = Lower(raw_topic);
  Log("<ONVIF META> Bf Parser Motion IP(%s) topic(%s)\n", device, topic.c_str());

  if (topic.find("motion") != std::string::npos) {
    Log("<ONVIF_MOTION> motion ip(%s) \n", device);
    const char* item = GetMessageSimpleItemValue(document);
    if (item == nullptr || *item == '\0') {
      Log("<ONVIF_MOTION> motion value is Null ip(%s) \n", device);
      return;
    }
    const bool trigger = IsOn(item);
    if (trigger) {
      Log("<ONVIF MOTION> : IP(%s) value(%d) Motion Detect  from rtsp\n", device, 1);
    } else {
      Log("<ONVIF MOTION> : IP(%s) None Motion from rtsp\n", device);
    }
    // A message time that is no date still gives the host a usable one.
    const uint32_t seconds = SecondsOf(*time).value_or(static_cast<uint32_t>(platform::Clock().UtcNow()));
    IoStatusRecord status = BuildMotionRecord(seconds, 0, trigger);
    HostEventRecord record = MakeEventRecord(0, kEventMotion, &status, sizeof(status), *time);
    const auto callback = static_cast<unsigned>(reinterpret_cast<uintptr_t>(host));
    Log("<ONVIF_MOTION>BF IP(%s) Trigger(%d) CallBack(%x) Cam(%d)\n", device, trigger ? 1 : 0, callback, 0);
    host->EventCallback(&record, value);
    Log("<ONVIF_MOTION> From RTSP IP(%s) Trigger(%d) CallBack(%x) Cam(%d)\n", device, trigger ? 1 : 0,
        callback, 0);
    return;
  }
  if (HoldsAny(topic, {"digitalinput", "io/port", "alarmin", "relay"})) return;
  if (topic.find("crossed") != std::string::npos) {
    Log("ONVIF Event : Cross line trigger from rtsp\n");
    const char* item = GetMessageSimpleItemValue(document);
    if (item == nullptr || *item == '\0') Log("<ONVIF_ERR> crossed is NULL!! \n");
  }
}

}  // namespace quorix::media
