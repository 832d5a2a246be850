// The device-IO service: digital inputs, and the relay outputs that it shares with the device service.
#include "../namespaces.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

// The service description names the device service's elements for its relay operations.
constexpr Operation kOperations[] = {
    {ns::kDeviceIo, "GetDigitalInputs", GetDigitalInputs},
    {ns::kDevice, "GetRelayOutputs", GetRelayOutputs},
    {ns::kDevice, "SetRelayOutputState", SetRelayOutputState},
};

}  // namespace

std::optional<SoapFault> GetDigitalInputs(Call& call) {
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
