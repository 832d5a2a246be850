#include "control/io/io_control.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/io_questions.h"
#include "onvif/soap_call.h"

namespace quorix::control {
namespace {

// The host's record and its count words describe at most this many inputs and outputs.
constexpr size_t kRecordPins = 16;
// A count word holds the number of relays in its low half and a bit per relay in its high half.
constexpr unsigned kFirstRelayBit = 16;
constexpr size_t kRelayBits = 16;
constexpr uint32_t kFilledDetailWord = 0x0FFFFFFF;
constexpr uint32_t kResetDetailWord = 0xFFFF0000;
constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int64_t kMaxDelaySeconds = 255;  // what a delay byte holds
// A monostable relay whose delay the host left at 0 gets this one.
constexpr int64_t kDefaultMonostableDelayMs = 5000;
// The delay that the change lines show until a monostable relay has been given one.
constexpr int kUnchangedDelayShownMs = 1000;
// Cameras whose lines report neither inputs nor relays need not be asked for their relays.
constexpr std::string_view kNoRelayQueryLine = "KESTRAVON_7";

using camera::RelayIdleState;
using camera::RelayMode;
using camera::RelayOutputModel;
using camera::RelayService;

bool Described(const RelayOutputModel& relay) { return relay.settings.has_value(); }
bool Bistable(const RelayOutputModel& relay) {
  return Described(relay) && relay.settings->mode == RelayMode::kBistable;
}
bool IdleOpen(const RelayOutputModel& relay) {
  return Described(relay) && relay.settings->idle == RelayIdleState::kOpen;
}
bool IdleClosed(const RelayOutputModel& relay) {
  return Described(relay) && relay.settings->idle == RelayIdleState::kClosed;
}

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

uint16_t PinCount(int64_t number) {
  return static_cast<uint16_t>(std::clamp<int64_t>(number, 0, static_cast<int64_t>(kRecordPins)));
}

uint8_t DelaySeconds(int64_t delay_ms) {
  return static_cast<uint8_t>(std::clamp<int64_t>(delay_ms / kMillisecondsPerSecond, 0, kMaxDelaySeconds));
}

// Relay i adds itself to the count and, while the word has a bit for it, sets that bit.
void AddRelay(uint32_t& word, size_t i) {
  word += 1;
  if (i < kRelayBits) word += 1u << (kFirstRelayBit + i);
}

// GetRelayOutputs at one service; nothing when the camera does not list them there.
std::optional<std::vector<RelayOutputModel>> ListRelays(camera::CameraLink& link, camera::IoService service) {
  camera::RelayOutputsAnswer answer = camera::AskRelayOutputs(link, service);
  if (!answer.outcome.Ok()) return std::nullopt;
  return std::move(answer.relays);
}

// GetDigitalInputs at one service; nothing when the camera does not list them there.
std::optional<std::vector<std::string>> ListInputs(camera::CameraLink& link, camera::IoService service) {
  camera::DigitalInputsAnswer answer = camera::AskDigitalInputs(link, service);
  if (!answer.outcome.Ok()) return std::nullopt;
  return std::move(answer.tokens);
}

// GetCapabilities of all categories; nothing when the camera answers neither success nor HTTP 200.
std::optional<IoCapabilities> IoCapabilitiesOf(camera::CameraLink& link, const char* camera_time) {
  const camera::CapabilitiesAnswer answer = camera::AskCapabilities(link, {.camera_time = camera_time});
  if (!answer.outcome.OkOr200()) return std::nullopt;
  IoCapabilities io;
  if (answer.capabilities) {
    io.inputs = answer.capabilities->input_connectors.value_or(0);
    io.relays = answer.capabilities->relay_outputs.value_or(0);
  }
  return io;
}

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

  auto inputs = ListInputs(m_link, camera::IoService::kDeviceIoAtDevice);
  if ((!inputs || inputs->empty()) && own_deviceio) {
    auto at_deviceio = ListInputs(m_link, camera::IoService::kDeviceIo);
    if (at_deviceio && (!inputs || !at_deviceio->empty())) inputs = std::move(at_deviceio);
  }
  if (inputs) {
    for (size_t i = 0; i < inputs->size(); ++i)
      Log("<ONVIF_IO> IP(%s) Input(%d) token(%s) \n", host, static_cast<int>(i), (*inputs)[i].c_str());
    m_tokens.Replace(IoKind::kInput, std::move(*inputs));
  }

  auto relays = ListRelays(m_link, camera::IoService::kDeviceIoAtDevice);
  if (relays && !relays->empty()) m_link.SetRelaysFound(camera::RelayPlace::kDevice);
  if (!relays || relays->empty()) {
    RelayService service(m_link);
    if (auto listed = service.ListRelaysAtDeviceIo()) {
      if (!relays || !listed->empty()) relays = std::move(listed);
    }
  }
  if (relays) {
    std::vector<std::string> tokens;
    tokens.reserve(relays->size());
    for (const RelayOutputModel& relay : *relays) {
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
  const auto relays = service.ListRelays();
  if (!relays || pin >= relays->size()) return false;
  const RelayOutputModel& relay = (*relays)[pin];
  if (!service.SetState(relay.token, trigger == 1).Ok()) {
    Log("<ONVIF> SetRelayState Pin(%d) Trigger(%d) Fail\n", static_cast<int>(pin), trigger);
    return false;
  }
  // The relay's mode as the camera listed it; -1 when it sent no settings.
  const int mode = Described(relay) ? static_cast<int>(relay.settings->mode) : -1;
  Log("<ONVIF> SetRelayState Pin(%d) Trigger(%d) Mode(%d) succeeded\n", static_cast<int>(pin), trigger, mode);
  return true;
}

bool IoControl::GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open) {
  if (relays == nullptr || idle_open == nullptr) return false;
  RelayService service(m_link);
  const auto listed = service.ListRelays();
  if (!listed) return false;
  for (size_t i = 0; i < listed->size(); ++i) {
    AddRelay(*relays, i);
    if (IdleOpen((*listed)[i])) AddRelay(*idle_open, i);
  }
  return true;
}

bool IoControl::GetOutputStatus(QuorixOutputStatus* status) {
  if (status == nullptr) return false;
  RelayService service(m_link);
  const auto listed = service.ListRelays();
  status->value = 0;
  status->reserved_4 = 0;
  if (!listed) return false;
  for (size_t i = 0; i < listed->size(); ++i) {
    if (IdleOpen((*listed)[i])) AddRelay(status->value, i);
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

  const auto io = IoCapabilitiesOf(m_link, camera_time);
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
  const auto relays = service.ListRelays();
  if (!relays) {
    for (uint16_t i = 0; i < outputs; ++i)
      CopyText(record->output_names[i], "Output" + std::to_string(i + 1));
    KeepCounts(inputs, outputs);
    Log("[ONVIF RELAY] IP(%s) GetRelayOutput fail in(%d) out(%d) \n", host, static_cast<int>(inputs),
        static_cast<int>(outputs));
    return true;
  }

  const uint16_t listed = PinCount(static_cast<int64_t>(relays->size()));
  record->output_count = listed;
  uint32_t bistable_mask = 0;
  for (uint16_t i = 0; i < listed; ++i) {
    const RelayOutputModel& relay = (*relays)[i];
    record->relay_mode = Bistable(relay) ? 1 : 0;
    record->relay_delay_seconds[i] = DelaySeconds(Described(relay) ? relay.settings->delay_ms : 0);
    record->relay_idle_closed[i] = IdleClosed(relay) ? 1 : 0;
    CopyText(record->output_names[i], relay.token);
    if (Bistable(relay)) bistable_mask |= 1u << i;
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
  const auto relays = service.ListRelays();
  if (!relays) return false;

  bool all_accepted = true;
  int delay_shown_ms = kUnchangedDelayShownMs;
  const size_t count = std::min(relays->size(), kRecordPins);
  for (size_t i = 0; i < count; ++i) {
    const RelayOutputModel& relay = (*relays)[i];
    camera::RelaySettingsModel settings = relay.settings.value_or(camera::RelaySettingsModel{});
    settings.mode = (record->output_mode_mask >> i) & 1u ? RelayMode::kBistable : RelayMode::kMonostable;
    if (settings.mode == RelayMode::kMonostable) {
      const uint8_t seconds = record->relay_delay_seconds[i];
      settings.delay_ms = seconds == 0 ? kDefaultMonostableDelayMs : seconds * kMillisecondsPerSecond;
      delay_shown_ms = static_cast<int>(settings.delay_ms);
    }
    // Without the camera's settings the idle state is unknown, and sending a guess could flip the relay.
    const bool accepted = Described(relay) && service.SetSettings(relay.token, settings).Ok();
    Log(accepted ? "<ONVIF> SetIODetail Output Pin(%d) Mode(%d) Time(%d) succeeded \n"
                 : "<ONVIF> SetIODetail Output Pin(%d) Mode(%d) Time(%d) Error!! \n",
        static_cast<int>(i), static_cast<int>(settings.mode), delay_shown_ms);
    all_accepted = all_accepted && accepted;
  }
  return all_accepted;
}

void IoControl::KeepCounts(uint16_t inputs, uint16_t outputs) {
  m_inputCount = inputs;
  m_outputCount = outputs;
}

}  // namespace quorix::control
