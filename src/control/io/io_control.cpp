#include "control/io/io_control.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "control/io/relay_service.h"
#include "onvif/soap_call.h"
#include "soapDeviceBindingProxy.h"
#include "soapDeviceIOBindingProxy.h"

namespace quorix::control {
namespace {

// The host's record and its count words describe at most this many inputs and outputs.
constexpr size_t kRecordPins = 16;
// A count word holds the number of relays in its low half and a bit per relay in its high half.
constexpr unsigned kFirstRelayBit = 16;
constexpr size_t kRelayBits = 16;
constexpr uint32_t kFilledDetailWord = 0x0FFFFFFF;
constexpr uint32_t kResetDetailWord = 0xFFFF0000;
constexpr LONG64 kMillisecondsPerSecond = 1000;
constexpr LONG64 kMaxDelaySeconds = 255;  // what a delay byte holds
// A monostable relay whose delay the host left at 0 gets this one.
constexpr LONG64 kDefaultMonostableDelayMs = 5000;
// The delay that the change lines show until a monostable relay has been given one.
constexpr int kUnchangedDelayShownMs = 1000;
// Cameras whose lines report neither inputs nor relays need not be asked for their relays.
constexpr std::string_view kNoRelayQueryLine = "KESTRAVON_7";

// A relay output as the camera listed it.
struct Relay {
  std::string token;
  bool described = false;  // the camera sent its settings
  tt__RelayMode mode = tt__RelayMode::Monostable;
  LONG64 delay_ms = 0;
  tt__RelayIdleState idle = tt__RelayIdleState::closed;

  bool Bistable() const { return described && mode == tt__RelayMode::Bistable; }
  bool IdleOpen() const { return described && idle == tt__RelayIdleState::open; }
  bool IdleClosed() const { return described && idle == tt__RelayIdleState::closed; }
};

struct IoCapabilities {
  int inputs = 0;
  int relays = 0;
};

template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  const size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  std::fill(field + length, field + N, '\0');
}

uint16_t PinCount(LONG64 number) {
  return static_cast<uint16_t>(std::clamp<LONG64>(number, 0, static_cast<LONG64>(kRecordPins)));
}

uint8_t DelaySeconds(LONG64 delay_ms) {
  return static_cast<uint8_t>(std::clamp<LONG64>(delay_ms / kMillisecondsPerSecond, 0, kMaxDelaySeconds));
}

// Relay i adds itself to the count and, while the word has a bit for it, sets that bit.
void AddRelay(uint32_t& word, size_t i) {
  word += 1;
  if (i < kRelayBits) word += 1u << (kFirstRelayBit + i);
}

std::vector<Relay> RelaysOf(const _tds__GetRelayOutputsResponse& response) {
  std::vector<Relay> relays;
  relays.reserve(response.RelayOutputs.size());
  for (const tt__RelayOutput* output : response.RelayOutputs) {
    Relay& relay = relays.emplace_back();
    if (output == nullptr) continue;  // keeps the places of the relays after it
    relay.token = output->token;
    const tt__RelayOutputSettings* settings = output->Properties;
    // An idle state that is neither open nor closed (an empty or unknown value) leaves the relay undescribed:
    // sent back, it would be no state the camera knows.
    if (settings != nullptr && (settings->IdleState == tt__RelayIdleState::open ||
                                settings->IdleState == tt__RelayIdleState::closed)) {
      relay.described = true;
      relay.mode = settings->Mode;
      relay.delay_ms = settings->DelayTime;
      relay.idle = settings->IdleState;
    }
  }
  return relays;
}

// GetRelayOutputs on a device-IO proxy; nothing when the camera does not list them.
std::optional<std::vector<Relay>> ListRelays(camera::CameraLink& link, DeviceIOBindingProxy& proxy,
                                             const std::string& endpoint) {
  const onvif::AnswerScope answer(proxy.soap);
  _tds__GetRelayOutputs request;
  _tds__GetRelayOutputsResponse response;
  const auto outcome = link.Call(proxy.soap, endpoint, [&] {
    return proxy.GetRelayOutputs(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome.Ok()) return std::nullopt;
  return RelaysOf(response);
}

// The relays where the camera answers for them; nothing when no service listed them.
std::optional<std::vector<Relay>> ListRelays(RelayService& relays) {
  const _tds__GetRelayOutputsResponse* listed = relays.List();
  if (listed == nullptr) return std::nullopt;
  return RelaysOf(*listed);
}

// GetDigitalInputs at one address; nothing when the camera does not list them there.
std::optional<std::vector<std::string>> ListInputs(camera::CameraLink& link, const std::string& endpoint) {
  DeviceIOBindingProxy proxy(endpoint.c_str());
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  _tmd__GetDigitalInputs request;
  _tmd__GetDigitalInputsResponse response;
  if (!link.Call(proxy.soap, endpoint,
                 [&] { return proxy.GetDigitalInputs(endpoint.c_str(), nullptr, &request, response); })
           .Ok()) {
    return std::nullopt;
  }
  std::vector<std::string> inputs;
  inputs.reserve(response.DigitalInputs.size());
  for (const tt__DigitalInput* input : response.DigitalInputs) inputs.push_back(input ? input->token : "");
  return inputs;
}

// The device service for one operation: its proxy is made for the operation and gone with it.
class DeviceCalls {
 public:
  explicit DeviceCalls(camera::CameraLink& link)
      : m_link(link), m_endpoint(link.Addresses().device), m_proxy(m_endpoint.c_str()) {
    onvif::PrepareSoapContext(m_proxy.soap);
  }

  // GetCapabilities of all categories; nothing when the camera answers neither success nor HTTP 200.
  std::optional<IoCapabilities> Capabilities(const char* camera_time) {
    const onvif::AnswerScope answer(m_proxy.soap);
    _tds__GetCapabilities request;
    _tds__GetCapabilitiesResponse response;
    const auto outcome = m_link.Call(
        m_proxy.soap, m_endpoint,
        [&] { return m_proxy.GetCapabilities(m_endpoint.c_str(), nullptr, &request, response); },
        camera_time);
    if (!outcome.OkOr200()) return std::nullopt;
    IoCapabilities io;
    const tt__Capabilities* capabilities = response.Capabilities;
    const tt__IOCapabilities* found =
        capabilities && capabilities->Device ? capabilities->Device->IO : nullptr;
    if (found && found->InputConnectors) io.inputs = *found->InputConnectors;
    if (found && found->RelayOutputs) io.relays = *found->RelayOutputs;
    return io;
  }

 private:
  camera::CameraLink& m_link;
  const std::string m_endpoint;  // the proxy keeps only its pointer
  DeviceBindingProxy m_proxy;
};

}  // namespace

void ResetIoDetail(IoDetailInfo& record) {
  record = IoDetailInfo{};
  record.mask_04 = kResetDetailWord;
}

IoControl::IoControl(camera::CameraLink& link, IoCameraFacts facts)
    : m_link(link), m_facts(std::move(facts)) {}

bool IoControl::ClearIoTokens() {
  m_tokens.Clear();
  return true;
}

bool IoControl::LoadIoTokens() {
  // Device-IO requests go to the device service's address first, which most cameras answer for all their
  // services; a camera that lists nothing there is asked at its device-IO address.
  const camera::ServiceAddresses& addresses = m_link.Addresses();
  const std::string endpoint = addresses.device;
  const bool own_deviceio = !addresses.deviceio.empty() && addresses.deviceio != endpoint;
  const char* host = m_link.Settings().host.c_str();

  auto inputs = ListInputs(m_link, endpoint);
  if ((!inputs || inputs->empty()) && own_deviceio) {
    auto at_deviceio = ListInputs(m_link, addresses.deviceio);
    if (at_deviceio && (!inputs || !at_deviceio->empty())) inputs = std::move(at_deviceio);
  }
  if (inputs) {
    for (size_t i = 0; i < inputs->size(); ++i)
      Log("<ONVIF_IO> IP(%s) Input(%d) token(%s) \n", host, static_cast<int>(i), (*inputs)[i].c_str());
    m_tokens.Replace(IoKind::kInput, std::move(*inputs));
  }

  DeviceIOBindingProxy proxy(endpoint.c_str());
  onvif::PrepareSoapContext(proxy.soap);
  auto relays = ListRelays(m_link, proxy, endpoint);
  if (relays && !relays->empty()) m_link.SetRelaysFound(camera::RelayPlace::kDevice);
  if (!relays || relays->empty()) {
    RelayService service(m_link);
    if (const _tds__GetRelayOutputsResponse* listed = service.ListAtDeviceIo()) {
      if (!relays || !listed->RelayOutputs.empty()) relays = RelaysOf(*listed);
    }
  }
  if (relays) {
    std::vector<std::string> tokens;
    tokens.reserve(relays->size());
    for (const Relay& relay : *relays) {
      tokens.push_back(relay.token);
      Log("<ONVIF_IO> IP(%s) Output(%d) token(%s) \n", host, static_cast<int>(tokens.size() - 1),
          relay.token.c_str());
    }
    m_tokens.Replace(IoKind::kRelay, std::move(tokens));
  }
  return true;
}

bool IoControl::FindInputToken(const char* token, int32_t* index) const {
  if (token == nullptr || index == nullptr) return false;
  const auto found = m_tokens.Find(IoKind::kInput, token);
  if (found) *index = *found;
  return found.has_value();
}

bool IoControl::FindRelayToken(const char* token, int32_t* index) const {
  if (token == nullptr || index == nullptr) return false;
  const auto found = m_tokens.Find(IoKind::kRelay, token);
  if (found) *index = *found;
  return found.has_value();
}

bool IoControl::SetRelayState(uint32_t pin, int32_t trigger) {
  RelayService service(m_link);
  const auto relays = ListRelays(service);
  if (!relays || pin >= relays->size()) return false;
  const Relay& relay = (*relays)[pin];
  if (!service.SetState(relay.token, trigger == 1).Ok()) {
    Log("<ONVIF> SetRelayState Pin(%d) Trigger(%d) Fail\n", static_cast<int>(pin), trigger);
    return false;
  }
  // The relay's mode as the camera listed it; -1 when it sent no settings.
  const int mode = relay.described ? static_cast<int>(relay.mode) : -1;
  Log("<ONVIF> SetRelayState Pin(%d) Trigger(%d) Mode(%d) succeeded\n", static_cast<int>(pin), trigger, mode);
  return true;
}

bool IoControl::GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open) {
  if (relays == nullptr || idle_open == nullptr) return false;
  RelayService service(m_link);
  const auto listed = ListRelays(service);
  if (!listed) return false;
  for (size_t i = 0; i < listed->size(); ++i) {
    AddRelay(*relays, i);
    if ((*listed)[i].IdleOpen()) AddRelay(*idle_open, i);
  }
  return true;
}

bool IoControl::GetOutputStatus(QuorixOutputStatus* status) {
  if (status == nullptr) return false;
  RelayService service(m_link);
  const auto listed = ListRelays(service);
  status->value = 0;
  status->reserved_4 = 0;
  if (!listed) return false;
  for (size_t i = 0; i < listed->size(); ++i) {
    if ((*listed)[i].IdleOpen()) AddRelay(status->value, i);
  }
  return true;
}

bool IoControl::getiodetail(IoDetailInfo* record, const char* camera_time) {
  if (record == nullptr) {
    KeepCounts(0, 0);
    return false;
  }
  *record = IoDetailInfo{};
  if (!m_facts.query_io) return false;

  DeviceCalls device(m_link);
  const auto io = device.Capabilities(camera_time);
  if (!io) return false;
  const uint16_t inputs = PinCount(io->inputs);
  const uint16_t outputs = PinCount(io->relays);
  record->input_count = inputs;
  for (uint16_t i = 0; i < inputs; ++i) CopyText(record->input_names[i], "Input " + std::to_string(i + 1));
  record->output_count = outputs;
  record->mask_04 = kFilledDetailWord;

  if (camera::ToCapitals(m_facts.manufacturer) == kNoRelayQueryLine && io->inputs == 0 && io->relays == 0) {
    KeepCounts(0, 0);
    return true;
  }

  const char* host = m_link.Settings().host.c_str();
  RelayService service(m_link);
  const auto relays = ListRelays(service);
  if (!relays) {
    for (uint16_t i = 0; i < outputs; ++i)
      CopyText(record->output_names[i], "Output" + std::to_string(i + 1));
    KeepCounts(inputs, outputs);
    Log("[ONVIF RELAY] IP(%s) GetRelayOutput fail in(%d) out(%d) \n", host, static_cast<int>(inputs),
        static_cast<int>(outputs));
    return true;
  }

  const uint16_t listed = PinCount(static_cast<LONG64>(relays->size()));
  record->output_count = listed;
  uint32_t bistable_mask = 0;
  for (uint16_t i = 0; i < listed; ++i) {
    const Relay& relay = (*relays)[i];
    record->relay_mode = relay.Bistable() ? 1 : 0;
    record->relay_delay_seconds[i] = DelaySeconds(relay.delay_ms);
    record->relay_idle_closed[i] = relay.IdleClosed() ? 1 : 0;
    CopyText(record->output_names[i], relay.token);
    if (relay.Bistable()) bistable_mask |= 1u << i;
  }
  record->output_mode_mask = bistable_mask;
  Log("[ONVIF RELAY] getiodetail ip(%s) out(%d) output relay mode(%x) \n", host, static_cast<int>(listed),
      bistable_mask);
  KeepCounts(inputs, listed);
  return true;
}

bool IoControl::SetIODetail(const IoDetailInfo* record) {
  if (record == nullptr) return false;
  RelayService service(m_link);
  const auto relays = ListRelays(service);
  if (!relays) return false;

  bool all_accepted = true;
  int delay_shown_ms = kUnchangedDelayShownMs;
  const size_t count = std::min(relays->size(), kRecordPins);
  for (size_t i = 0; i < count; ++i) {
    const Relay& relay = (*relays)[i];
    tt__RelayOutputSettings settings;
    settings.Mode =
        (record->output_mode_mask >> i) & 1u ? tt__RelayMode::Bistable : tt__RelayMode::Monostable;
    settings.DelayTime = relay.delay_ms;
    settings.IdleState = relay.idle;
    if (settings.Mode == tt__RelayMode::Monostable) {
      const uint8_t seconds = record->relay_delay_seconds[i];
      settings.DelayTime = seconds == 0 ? kDefaultMonostableDelayMs : seconds * kMillisecondsPerSecond;
      delay_shown_ms = static_cast<int>(settings.DelayTime);
    }
    // Without the camera's settings the idle state is unknown, and sending a guess could flip the relay.
    const bool accepted = relay.described && service.SetSettings(relay.token, &settings).Ok();
    Log(accepted ? "<ONVIF> SetIODetail Output Pin(%d) Mode(%d) Time(%d) succeeded \n"
                 : "<ONVIF> SetIODetail Output Pin(%d) Mode(%d) Time(%d) Error!! \n",
        static_cast<int>(i), static_cast<int>(settings.Mode), delay_shown_ms);
    all_accepted = all_accepted && accepted;
  }
  return all_accepted;
}

void IoControl::KeepCounts(uint16_t inputs, uint16_t outputs) {
  m_inputCount = inputs;
  m_outputCount = outputs;
}

}  // namespace quorix::control
