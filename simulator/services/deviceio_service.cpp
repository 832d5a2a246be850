// The device-IO service: digital inputs, and the relay outputs that it shares with the device service.
#include "../namespaces.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

// The relay settings, given as a whole RelayOutput: its token and its Properties.
std::optional<SoapFault> SetRelayOutputSettings(Call& call) {
  const auto relay = xml::Child(call.request, "RelayOutput");
  auto fault =
      SetRelaySettings(call.state, relay.attribute("token").value(), xml::Child(relay, "Properties"));
  if (fault) return fault;
  xml::Add(call.answer, "tmd:SetRelayOutputSettingsResponse");
  return {};
}

// The service description names the device service's elements for two of its relay operations.
constexpr Operation kOperations[] = {
    {ns::kDeviceIo, "GetDigitalInputs", GetDigitalInputs},
    {ns::kDevice, "GetRelayOutputs", GetRelayOutputs},
    {ns::kDevice, "SetRelayOutputState", SetRelayOutputState},
    {ns::kDeviceIo, "SetRelayOutputSettings", SetRelayOutputSettings},
};

}  // namespace

std::optional<SoapFault> GetDigitalInputs(Call& call) {
  if (IoHiddenHere(call)) return NotSupported();
  auto r = xml::Add(call.answer, "tmd:GetDigitalInputsResponse");
  for (const auto& input : call.state.inputs) {
    auto i = xml::Add(r, "tmd:DigitalInputs");
    xml::SetAttribute(i, "token", input.token);
    xml::SetAttribute(i, "IdleState", input.idle_state);
  }
  return {};
}

std::span<const Operation> DeviceIoOperations() { return kOperations; }

}  // namespace quorix::sim
