// The event service: its address and capabilities for now; subscriptions come with the event puller.
#include "../namespaces.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

std::optional<SoapFault> GetServiceCapabilities(Call& call) {
  auto c = xml::Add(xml::Add(call.answer, "tev:GetServiceCapabilitiesResponse"), "tev:Capabilities");
  xml::SetAttribute(c, "WSSubscriptionPolicySupport", "false");
  xml::SetAttribute(c, "WSPullPointSupport", "true");
  xml::SetAttribute(c, "WSPausableSubscriptionManagerInterfaceSupport", "false");
  return {};
}

constexpr Operation kOperations[] = {
    {ns::kEvents, "GetServiceCapabilities", GetServiceCapabilities},
};

}  // namespace

std::span<const Operation> EventOperations() { return kOperations; }

}  // namespace quorix::sim
