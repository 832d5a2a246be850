// The questions and commands of a camera's relay outputs and digital inputs, at the device service or the
// device-IO service, in plain values; and RelayService, which knows where the relays of a connection answer
// and keeps a listed answer whole for the writers that copy whole documents.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "onvif/soap_call.h"

class _tds__GetRelayOutputsResponse;
class tt__RelayOutputSettings;
struct soap;

namespace quorix::camera {

class CameraLink;

// Where an I/O request goes: the request of which service, at which of the link's addresses.
enum class IoService : uint8_t {
  kDevice,            // the device service's request, at its address
  kDeviceIo,          // the device-IO service's request, at its address
  kDeviceIoAtDevice,  // the device-IO service's request at the device service's address, which most cameras
                      // answer for all their services
};

enum class RelayMode : uint8_t { kMonostable, kBistable };
enum class RelayIdleState : uint8_t { kClosed, kOpen };

struct RelaySettingsModel {
  RelayMode mode = RelayMode::kMonostable;
  int64_t delay_ms = 0;
  RelayIdleState idle = RelayIdleState::kClosed;
};

// A relay output as the camera listed it. Its settings are kept only when their idle state is open or
// closed: an empty or unknown one, sent back, would be no state the camera knows.
struct RelayOutputModel {
  std::string token;  // empty for an empty entry, which keeps the places of the relays after it
  std::optional<RelaySettingsModel> settings;
};

struct RelayOutputsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<RelayOutputModel> relays;
};

// GetRelayOutputs.
RelayOutputsAnswer AskRelayOutputs(CameraLink& link, IoService service, const AskOptions& options = {});

struct DigitalInputsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::string> tokens;  // in the camera's order; an empty entry has an empty token
};

// The device-IO service's GetDigitalInputs (kDeviceIo or kDeviceIoAtDevice).
DigitalInputsAnswer AskDigitalInputs(CameraLink& link, IoService service, const AskOptions& options = {});

// Where the relays of a connection answer: the device service, as most cameras have them, or the device-IO
// service of cameras that list them only there. Once the device-IO service has listed them, every later
// relay request of the connection goes there (CameraLink::RelaysFound).
class RelayService {
 public:
  explicit RelayService(CameraLink& link);
  ~RelayService();
  RelayService(const RelayService&) = delete;
  RelayService& operator=(const RelayService&) = delete;

  // GetRelayOutputs where the relays were found; before that at the device service and, when it lists none
  // or fails, at the device-IO service. The answer that listed relays, else the one that listed none, stays
  // readable while this object lives; null when no service answered.
  const _tds__GetRelayOutputsResponse* List();
  // The same at the device-IO service alone, for a caller that has asked the device service itself.
  const _tds__GetRelayOutputsResponse* ListAtDeviceIo();
  // The relays of List() and ListAtDeviceIo() as plain values; nothing when no service answered.
  std::optional<std::vector<RelayOutputModel>> ListRelays();
  std::optional<std::vector<RelayOutputModel>> ListRelaysAtDeviceIo();

  // Sets one relay active or inactive, or changes its settings, where the relays are.
  onvif::SoapOutcome SetState(const std::string& token, bool active);
  // While no service has listed the relays, a refusal of the device service is asked again of the device-IO
  // service.
  onvif::SoapOutcome SetSettings(const std::string& token, tt__RelayOutputSettings* settings);
  onvif::SoapOutcome SetSettings(const std::string& token, const RelaySettingsModel& settings);

  // The context and the outcome of the list whose answer the caller got, for its fault texts.
  soap* LastContext() const;
  const onvif::SoapOutcome& LastOutcome() const { return m_lastOutcome; }

 private:
  struct Proxies;
  bool HasDeviceIo() const;
  bool AtDeviceIo() const;

  CameraLink& m_link;
  std::unique_ptr<Proxies> m_proxies;
  soap* m_last = nullptr;
  onvif::SoapOutcome m_lastOutcome;
};

}  // namespace quorix::camera
