/*
 * Gets the stream address of the connected camera's profile, hands it with a fixed series of
 * options to one stream receiver, and starts, resumes or stops that receiver. A start runs from
 * StartStopVideo through GetStreamV2, which asks the camera, puts in the connection's host and
 * calls LoadRTSP to configure and run the receiver. Attach must come first, since a start without
 * a connection fails. The receiver pointer changes hands only under its own lock, and slow work on
 * it is done after swapping it out. The loaded flag keeps a repeated start from loading a second
 * time.
 */
#include "media/streaming/live_stream.h"

#include <utility>

#include "base/log.h"
#include "base/uri_for_log.h"
#include "base/url.h"
#include "camera/camera_link.h"
#include "camera/questions/stream_uri.h"
#include "media/streaming/stream_callback.h"
#include "platform/clock.h"

namespace quorix::media {
namespace {

// Searched for inside the manufacturer's name after it is put in capitals, so these texts must
// stay in capitals; a longer name that contains one also matches.
constexpr std::string_view kMilesightLine = "MILESIGHT";
constexpr std::string_view kAvigilonLine = "AVIGILON";
// What the receiver takes as its last Start argument for a live stream.
constexpr int32_t kLiveStartLastValue = 30;
constexpr int32_t kStartModeGetStream = 0;
constexpr int32_t kStartModeOther = 1;
// Avigilon cameras and the metadata switch of ONVIF_METADATA.ini turn the stream's metadata off with this.
constexpr int kMetadataDisabled = 1;
constexpr int kMetadataEnabled = 0;

// The transports of the ONVIF.ini override.
constexpr int32_t kForcedUdp = 0;
constexpr int32_t kForcedTcp = 1;
constexpr int32_t kForcedHttp = 2;

// Only a label for log lines: on a 64-bit build the upper half of the pointer is cut off, so it
// must not be turned back into a pointer.
unsigned ObjectId(const void* object) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object)); }

uint32_t Now() { return platform::Clock().TickCountMs(); }
// The unsigned subtraction stays right when the tick counter wraps: started at 4294967290 and read
// at 10, it gives 16 ms.
int Since(uint32_t started) { return static_cast<int>(Now() - started); }

// One GetStreamUri request of the Media service, with the words its log lines name it by.
struct MediaAttempt {
  // What the camera is asked for and what the receiver is told are kept apart because they can
  // differ: the first Media attempt asks for kRtsp and tells the receiver TCP, and the forced HTTP
  // one asks for kHttp and tells it UDP.
  camera::MediaTransport transport_asked;
  int32_t transport;  // what the receiver is told
  const char* label;
  const char* none_label;
};

constexpr MediaAttempt kForcedTcpAttempt = {camera::MediaTransport::kTcp, kKsrTransportTcp,
                                            "GetStreamUri Force TCP", "GetStreamUri Force TCP URL is NULL!!"};
constexpr MediaAttempt kForcedUdpAttempt = {camera::MediaTransport::kUdp, kKsrTransportUdp,
                                            "GetStreamUri Force UDP", "GetStreamUri Force UDP URL is NULL!!"};
constexpr MediaAttempt kForcedHttpAttempt = {camera::MediaTransport::kHttp, kKsrTransportUdp,
                                             "GetStreamUri Force HTTP",
                                             "GetStreamUri Force HTTP URL is NULL!!"};

// Cameras that answer no address for one transport often have one for the next.
constexpr MediaAttempt kMediaAttempts[] = {
    {camera::MediaTransport::kRtsp, kKsrTransportTcp, "Media1 GetStreamUri RTSP",
     "Media1 GetStreamUri RTSP URL is NULL!!"},
    {camera::MediaTransport::kTcp, kKsrTransportTcp, "Media1 GetStreamUri TCP",
     "Media1 GetStreamUri TCP URL is NULL!!"},
    {camera::MediaTransport::kUdp, kKsrTransportUdp, "Media1 GetStreamUri UDP",
     "Media1 GetStreamUri FAIL!! OK"},
};

// Brand options of the receiver: the first rule that holds gives its byte option.
struct BrandOption {
  // A plain function pointer keeps the table constexpr, so a rule written as a lambda can't
  // capture anything.
  bool (*holds)(const camera::BrandRules& rules);
  KsrSetInfoCode code;
};

// The order decides for a camera that meets more than one rule, because Configure stops at the
// first match: one that is both Kestravon 9 and Uniview gets option 18 and not option 10.
constexpr BrandOption kBrandOptions[] = {
    {[](const camera::BrandRules& r) {
       return r.IsKestravon7() || r.ManufacturerInCapitals().find(kMilesightLine) != std::string::npos;
     },
     KsrSetInfoCode::kBrandOption15},
    {[](const camera::BrandRules& r) { return r.IsKestravon9(); }, KsrSetInfoCode::kBrandOption18},
    {[](const camera::BrandRules& r) { return r.IsKestravon2(); }, KsrSetInfoCode::kBrandOption10},
    {[](const camera::BrandRules& r) { return r.IsUniview(); }, KsrSetInfoCode::kBrandOption10},
};

}  // namespace

void FixStreamUriHost(std::string& uri, const std::string& host) {
  // An empty host is found at position 0 of any text, so a connection without a host leaves the
  // address alone instead of blanking its host.
  if (uri.empty() || uri.find(host) != std::string::npos) return;
  auto parts = SplitUrl(uri);
  // What the splitter cannot read keeps the camera's own address, which is still usable.
  if (!parts) return;
  parts->host = host;
  uri = parts->ToString();
}

LiveStream::LiveStream(CreateKSRFunc create, ReleaseKSRFunc release, CEventCallBack& callback)
    : m_create(create), m_release(release), m_callback(callback) {}

// The receiver was handed pointers to m_callback and into m_optionValues, so it has to be stopped
// before the members are destroyed.
LiveStream::~LiveStream() { Release(); }

// The link, object and profile token inside are borrowed pointers and must stay valid until
// Detach. A receiver that is already running isn't touched; the new values count from the next
// start.
void LiveStream::Attach(StreamConnection connection) { m_connection = std::move(connection); }

// The receiver goes first, while the connection it was configured from still exists. Of the
// receiver options only the buffer time is dropped here; the disable mask, strict mode, external
// SEI and stream value carry over to the next connection.
void LiveStream::Detach() {
  Release();
  m_connection.reset();
  m_streamUri.clear();
  m_getStream = 0;
  m_secondSwitch = 0;
  m_bufferTime.reset();
}

bool LiveStream::StartStopVideo(uint8_t start) {
  const std::string host = m_connection ? m_connection->host : std::string();
  Log("<SET_VIDEO> IP(%s) Start(%d) useFlag2(%d)  \n", host.c_str(), start,
      m_connection ? m_connection->use_flag2 : 0);
  if (start == 0) return GetStreaming();
  // Resuming skips the camera altogether. The lock is held across Decode so that a Release on
  // another thread can't free the receiver in the middle of the call; the answer is true even if
  // the receiver has already gone.
  if (m_loaded && m_secondSwitch != 0) {
    const LockGuard guard(m_receiverLock);
    if (m_receiver != nullptr) m_receiver->Decode();
    return true;
  }
  m_callback.ClearBindAddressRecorded();
  return GetStreamV2();
}

bool LiveStream::GetStreamV2() {
  const uint32_t started = Now();
  m_streamUri.clear();
  if (!m_connection) return false;
  const StreamConnection& c = *m_connection;
  const unsigned object = ObjectId(c.object);
  Log("<GetStreamV2> Bf Object(%x) ip=%s:%d Enable(%d)\n", object, c.host.c_str(), c.port, 1);
  // The token can also be empty because an earlier start cleared it after a refusal. Starts then
  // end here, without a question to the camera, until the connection's token is filled again.
  if (c.profile_token == nullptr || c.profile_token->empty()) {
    Log("<GetStreamV2> ProfieToken is NULL Object(%x) ip=%s:%d Enable(%d)\n", object, c.host.c_str(), c.port,
        1);
    Log("<GET_PROFILE> ProfieToken is NULL  IP(%s) Port(%d) SetIndex(%d) \n", c.host.c_str(), c.port,
        c.set_index);
    return false;
  }
  if (c.link == nullptr) return false;
  // This default stands when the address comes through Media2 or the override value is unknown;
  // the other paths overwrite it.
  int32_t transport = kKsrTransportTcp;
  if (!ObtainAddress(started, transport)) return false;
  FixStreamUriHost(m_streamUri, c.host);
  const std::string token = *c.profile_token;
  // A repeated start has asked the camera and stored the new address by now, but the receiver is
  // left as it is. Returning here also means that the event pull isn't requested again.
  if (m_loaded) {
    Log("<GetStreamV2> Get GetStreamV2 Twice!! Tick(%d) profile=(%s) Object(%x) ip=(%s) \n", Since(started),
        token.c_str(), object, c.host.c_str());
    return true;
  }
  // Set before the load because LoadRTSP clears it on its failure paths; set afterwards, it would
  // mark a failed load as loaded and block the next try.
  m_loaded = true;
  const uint32_t load_started = Now();
  Log("<GetStreamV2> Bf LoadRTSP Object(%x) ip=(%s) type(%d)\n", object, c.host.c_str(), transport);
  const bool loaded = LoadRTSP(transport);
  Log("<GetStreamV2> Af LoadRTSP Tick(%d) profile=(%s) Object(%x) ip=(%s) Ret(%d) Type(%d)\n",
      Since(load_started), token.c_str(), object, c.host.c_str(), loaded ? 1 : 0, transport);
  StartEventPull(Now());
  return loaded;
}

void LiveStream::StartEventPull(uint32_t started) {
  const StreamConnection& c = *m_connection;
  const uint32_t mask = c.event_mask ? c.event_mask() : 0;
  // A mask of 0 means that no events are wanted, so no pull is started; an event_mask callback
  // that isn't set counts as 0.
  if (mask == 0 || !c.start_event_pull) return;
  const unsigned object = ObjectId(c.object);
  if (c.profile_name.empty()) {
    Log("<GetStreamV2> Bf CreatePullThread Object(%x) ip=(%s) m_ulEventMask(%d) \n", object, c.host.c_str(),
        static_cast<int>(mask));
  } else {
    Log("<GetStreamV2> Bf CreatePullThread Object(%x) ip=(%s) m_ulEventMask(%d) profile(%s)\n", object,
        c.host.c_str(), static_cast<int>(mask), c.profile_name.c_str());
  }
  c.start_event_pull();
  Log("<GetStreamV2> Af CreatePullThread Tick(%d) profile=(%s) Object(%x) ip=(%s)\n", Since(started),
      c.profile_token->c_str(), object, c.host.c_str());
}

// The address by the override, through Media2, or through Media; false only when Media2 refused it.
bool LiveStream::ObtainAddress(uint32_t started, int32_t& transport) {
  const StreamConnection& c = *m_connection;
  // The override comes before the Media2 check, so a camera with Media2 is still asked through the
  // Media service when a transport is forced.
  if (c.forced_transport != -1) return ForcedAddress(transport);
  if (c.media2) return Media2Address(started);
  MediaAddress(transport);
  return true;
}

namespace {

camera::StreamUriAnswer AskMedia(camera::CameraLink& link, const std::string& token,
                                 const MediaAttempt& attempt, const unsigned object,
                                 const std::string& host) {
  const uint32_t started = Now();
  Log("<GetStreamV2> Bf %s Object(%x) ip=(%s)\n", attempt.label, object, host.c_str());
  camera::StreamUriAnswer answer = camera::AskMediaStreamUri(link, token, attempt.transport_asked);
  // A refusal and a missing address are logged separately, so one refused request without an
  // address writes two lines. The caller gets both facts and decides which one matters.
  if (answer.refused) {
    Log("<GetStreamV2> Af %s Fail!! Tick(%d) profile=(%s) Object(%x) ip=(%s)\n", attempt.label,
        Since(started), token.c_str(), object, host.c_str());
  }
  if (answer.uri) {
    Log("<GetStreamV2> Af %s OK Tick(%d) profile=(%s) Uri=(%s) Object(%x) ip=(%s)\n", attempt.label,
        Since(started), token.c_str(), UriForLog(*answer.uri).c_str(), object, host.c_str());
  } else {
    Log("<GetStreamV2> Af %s Tick(%d) profile=(%s) Object(%x) ip=(%s)\n", attempt.none_label, Since(started),
        token.c_str(), object, host.c_str());
  }
  return answer;
}

camera::StreamUriAnswer AskMedia2(camera::CameraLink& link, const std::string& token, const char* protocol,
                                  const unsigned object, const std::string& host) {
  const uint32_t started = Now();
  Log("<GetStreamV2> Bf GetStreamUri %s Object(%x) ip=(%s)\n", protocol, object, host.c_str());
  camera::StreamUriAnswer answer = camera::AskMedia2StreamUri(link, token, protocol);
  if (answer.refused) {
    Log("<GetStreamV2> Af GetStreamUri %s Fail!! Tick(%d) profile=(%s) Object(%x) ip=(%s)\n", protocol,
        Since(started), token.c_str(), object, host.c_str());
    return answer;
  }
  // An accepted answer without an address is logged as OK with an empty Uri, and Media2Address
  // treats it as success too.
  Log("<GetStreamV2> Af GetStreamUri %s OK Tick(%d) profile=(%s) Uri=(%s) Object(%x) ip=(%s)\n", protocol,
      Since(started), token.c_str(), UriForLog(answer.uri.value_or("")).c_str(), object, host.c_str());
  return answer;
}

}  // namespace

bool LiveStream::ForcedAddress(int32_t& transport) {
  const StreamConnection& c = *m_connection;
  const MediaAttempt* attempt = nullptr;
  // An unknown value leaves both the address and the transport as the caller set them: empty and
  // TCP.
  switch (c.forced_transport) {
    case kForcedTcp: attempt = &kForcedTcpAttempt; break;
    case kForcedUdp: attempt = &kForcedUdpAttempt; break;
    case kForcedHttp: attempt = &kForcedHttpAttempt; break;
    default: return true;  // a value the setting does not know asks nothing
  }
  transport = attempt->transport;
  // Whether the camera called it a fault does not matter: only the address does.
  const camera::StreamUriAnswer result =
      AskMedia(*c.link, *c.profile_token, *attempt, ObjectId(c.object), c.host);
  if (result.uri) m_streamUri = *result.uri;
  return true;
}

bool LiveStream::Media2Address(uint32_t started) {
  const StreamConnection& c = *m_connection;
  const unsigned object = ObjectId(c.object);
  const std::string token = *c.profile_token;
  const camera::StreamUriAnswer rtsp = AskMedia2(*c.link, token, "RTSP", object, c.host);
  // Only a refusal leads to the second protocol; an accepted answer that carries no address ends
  // the search with an empty one.
  if (!rtsp.refused) {
    Log("<GET_PROFILE> Get RTSP/TCP OK IP(%s) Port(%d) SetIndex(%d) Profile(%s) Object(%x) \n",
        c.host.c_str(), c.port, c.set_index, token.c_str(), object);
    m_streamUri = rtsp.uri.value_or(std::string());
    return true;
  }
  Log("<GET_PROFILE> Get RTSP/TCP Error!! IP(%s) Port(%d) SetIndex(%d) Profile(%s) Object(%x) \n",
      c.host.c_str(), c.port, c.set_index, token.c_str(), object);
  const camera::StreamUriAnswer unicast = AskMedia2(*c.link, token, "RtspUnicast", object, c.host);
  if (!unicast.refused) {
    m_streamUri = unicast.uri.value_or(std::string());
    return true;
  }
  Log("<GetStreamV2> Af GetStreamUri Fail!! Tick(%d) profile=(%s) Object(%x) ip=(%s)\n", Since(started),
      token.c_str(), object, c.host.c_str());
  // A profile that the camera no longer streams is not asked for again until the next set-up.
  c.profile_token->clear();
  return false;
}

void LiveStream::MediaAddress(int32_t& transport) {
  const StreamConnection& c = *m_connection;
  bool rtsp_refused = false;
  bool found = false;
  for (const MediaAttempt& attempt : kMediaAttempts) {
    // Set before the answer is known, so it always matches the last attempt made: if RTSP and TCP
    // give nothing and UDP does, the receiver is told UDP. When all three give nothing it also
    // stays UDP.
    transport = attempt.transport;
    const camera::StreamUriAnswer result =
        AskMedia(*c.link, *c.profile_token, attempt, ObjectId(c.object), c.host);
    // Compares addresses, so the loop must go by reference; a copied attempt would never equal the
    // first table entry and a refusal would go unnoticed.
    if (&attempt == &kMediaAttempts[0]) rtsp_refused = result.refused;
    if (result.uri) {
      m_streamUri = *result.uri;
      found = true;
      break;
    }
  }
  // A refused RTSP request only condemns the profile when no other transport gave an address either.
  if (rtsp_refused && !found) c.profile_token->clear();
}

bool LiveStream::LoadRTSP(int32_t transport) {
  if (!m_connection) return false;
  KsrReceiver* receiver = nullptr;
  {
    // The receiver is worked on outside the lock, out of reach of the other threads until it runs.
    const LockGuard guard(m_receiverLock);
    std::swap(receiver, m_receiver);
  }
  // A receiver that was already there is configured again and reused, not created anew. While it
  // is swapped out, HasReceiver, SetReceiverInfo and EnableReceiverAudio answer as if there were
  // none.
  const bool running = receiver != nullptr;
  // Both factory functions are required before anything is created, which is why the release calls
  // here and in Release need no null check.
  if (!running && m_create != nullptr && m_release != nullptr) receiver = m_create();
  if (receiver == nullptr) {
    m_loaded = false;
    return false;
  }
  Configure(*receiver);
  if (!Run(*receiver, transport, running)) {
    // A stream that did not open is not kept, so the next start tries again.
    receiver->Stop();
    m_release(receiver);
    m_loaded = false;
    return false;
  }
  const LockGuard guard(m_receiverLock);
  m_receiver = receiver;
  return true;
}

void LiveStream::Configure(KsrReceiver& receiver) {
  const StreamConnection& c = *m_connection;
  const camera::BrandRules rules(c.manufacturer, c.model, c.rule_folders);
  // The values stay in this object for the receiver's whole life, in case it reads them later.
  OptionValues& v = m_optionValues;
  v.mac = c.mac;
  receiver.SetInfo(KsrSetInfoCode::kMacAddress, v.mac.data());
  // Each rule passes the same byte, 1, under its own option code; a camera that matches no rule
  // gets no brand option.
  for (const BrandOption& option : kBrandOptions) {
    if (option.holds(rules)) {
      receiver.SetInfo(option.code, &v.on);
      break;
    }
  }
  if (rules.Is2WayUdpModel(rules.ModelInCapitals())) {
    receiver.SetInfo(KsrSetInfoCode::kTwoWayAudioUdp, &v.one);
  }
  receiver.SetInfo(KsrSetInfoCode::kOwner, const_cast<void*>(c.object));

  const std::string uri = UriForLog(m_streamUri);
  const unsigned object = ObjectId(c.object);
  // The disable mask can be sent up to three times, in this order: the host's value, the Avigilon
  // one, then the metadata switch. An Avigilon camera with metadata switched on gets 4 and then 0,
  // so changing the order changes what the receiver hears last.
  if (m_disableMask) {
    receiver.SetInfo(KsrSetInfoCode::kStreamDisableMask, &*m_disableMask);
    Log("<ONVIF>IP(%s) Set RTSP Stream disable mask(%x)\n", uri.c_str(),
        static_cast<unsigned>(*m_disableMask));
  }
  if (rules.ManufacturerInCapitals().find(kAvigilonLine) != std::string::npos) {
    receiver.SetInfo(KsrSetInfoCode::kStreamDisableMask, &v.metadata_off);
  }
  // A result other than these two values sends no mask and leaves the earlier ones standing.
  const int metadata = rules.GetMetadataDisable(rules.ManufacturerInCapitals());
  if (metadata == kMetadataDisabled) receiver.SetInfo(KsrSetInfoCode::kStreamDisableMask, &v.metadata_off);
  if (metadata == kMetadataEnabled) receiver.SetInfo(KsrSetInfoCode::kStreamDisableMask, &v.metadata_on);
  if (m_strictMode) {
    receiver.SetInfo(KsrSetInfoCode::kStrictMode, &*m_strictMode);
    Log("<ONVIF>IP(%s) Set RTSP Strict Mode(%d)\n", uri.c_str(), *m_strictMode);
  }
  if (m_bufferTime) {
    receiver.SetInfo(KsrSetInfoCode::kBufferTime, &*m_bufferTime);
    Log("<BUFF> IP(%s) Set to RTSP Buffer Tm(%d) Objcet(%x) Profile(%s)\n", uri.c_str(), *m_bufferTime,
        object, c.profile_name.c_str());
  }
  // Either source is enough to turn SEI on. The off value is sent explicitly, so a reused receiver
  // doesn't keep an earlier on.
  if (c.sei_by_manufacturer || m_externalSei != 0) {
    receiver.SetInfo(KsrSetInfoCode::kSei, &v.on);
    Log("<ONVIF>IP(%s) Set RTSP SET_ENABLE_SEI Mode(%d)  Object(%x) ExtSEI(%d)\n", uri.c_str(), 1, object,
        m_externalSei);
  } else {
    receiver.SetInfo(KsrSetInfoCode::kSei, &v.off);
    Log("<ONVIF>IP(%s) Set RTSP SET_ENABLE_SEI Object(%x) Mode(%d)\n", uri.c_str(), object, 0);
  }
}

bool LiveStream::Run(KsrReceiver& receiver, int32_t transport, bool running) {
  const StreamConnection& c = *m_connection;
  const unsigned object = ObjectId(c.object);
  const char* host = c.host.c_str();
  const uint32_t started = Now();
  // Only a receiver that has a stream can resume it; a new one must open its stream first.
  if (running && m_getStream != 0 && m_secondSwitch != 0) {
    Log("<GetStreamV2> Bf RTSP_Decode Object(%x) ip=(%s)\n", object, host);
    receiver.Decode();
    Log("\n<GetStreamV2> Af RTSP_Decode Tick(%d) Object(%x) ip=(%s)\n", Since(started), object, host);
    return true;
  }
  const std::string uri = UriForLog(m_streamUri);
  const bool get_stream = m_getStream != 0;
  if (get_stream) {
    Log("<GetStreamV2> Bf RTSP_Start bGetStream Object(%x) ip=(%s) Url(%s)\n", object, host, uri.c_str());
  } else {
    Log("<GetStreamV2> Bf RTSP_Start  Object(%x) ip=(%s) Url(%s)\n", object, host, uri.c_str());
  }
  // The stream value is read once, here; a change made by a host thread after this isn't part of
  // this start. The start mode is 0 with the GetStream switch on and 1 otherwise.
  const bool started_ok = receiver.Start(
      m_streamUri.c_str(), c.user_name.c_str(), c.password.c_str(), transport, m_streamValue.load(),
      get_stream ? kStartModeGetStream : kStartModeOther, &m_callback, kLiveStartLastValue);
  if (get_stream) {
    Log("\n<GetStreamV2> Af RTSP_Start bGetStream Tick(%d) Object(%x) ip=(%s) Url(%s) Type(%d) Ret(%d)\n",
        Since(started), object, host, uri.c_str(), transport, started_ok ? 1 : 0);
  } else {
    Log("\n<GetStreamV2> Af RTSP_Start Tick(%d) Object(%x) ip=(%s) Url(%s) Type(%d) Ret(%d)\n",
        Since(started), object, host, uri.c_str(), transport, started_ok ? 1 : 0);
  }
  return started_ok;
}

// The connection stays attached, so a later start can ask for a new address. Stopping when nothing
// runs is harmless and also answers true.
bool LiveStream::GetStreaming() {
  Log("[ONVIF] GetStreaming V1 Start(%d)\n", 0);
  m_streamUri.clear();
  Log("[ONVIF QRX] useFlag=%d, index=%d\n", m_connection ? m_connection->use_flag : 0,
      m_connection ? m_connection->set_index : 0);
  Log("[ONVIF] GetStreaming V1 Start end\n");
  Release();
  Log("[ONVIF] GetStreaming V1 Start end 2\n");
  return true;
}

bool LiveStream::SetReceiverInfo(KsrSetInfoCode code, void* data, bool* had_receiver) {
  const LockGuard guard(m_receiverLock);
  // Lets the caller tell a missing receiver from one that turned the option down, since both
  // return false. The lock is held through SetInfo, so the receiver can't be released during the
  // call.
  if (had_receiver != nullptr) *had_receiver = m_receiver != nullptr;
  return m_receiver != nullptr && m_receiver->SetInfo(code, data);
}

bool LiveStream::EnableReceiverAudio(int32_t on) {
  const LockGuard guard(m_receiverLock);
  if (m_receiver == nullptr) return false;
  m_receiver->EnableAudio(on);
  return true;
}

// True only for the moment of asking: another thread may release the receiver as soon as the lock
// is dropped.
bool LiveStream::HasReceiver() const {
  const LockGuard guard(m_receiverLock);
  return m_receiver != nullptr;
}

void LiveStream::Release() {
  KsrReceiver* receiver = nullptr;
  {
    const LockGuard guard(m_receiverLock);
    // The swap lets just one of several callers obtain the pointer, so the receiver is released
    // once. Stop then runs outside the lock, and threads that use the receiver methods aren't held
    // up by it.
    std::swap(receiver, m_receiver);
  }
  m_loaded = false;
  if (receiver == nullptr) return;
  receiver->Stop();
  m_release(receiver);
}

}  // namespace quorix::media
