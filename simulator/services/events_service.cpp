// The event service: a pull point whose PullMessages holds until an event is raised or its Timeout ends, as
// real cameras' do, with the SubscriptionId reference parameter of some makers as a switch of the state.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "../namespaces.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

constexpr char kAxisEvents[] = "http://www.axis.com/2009/event";
constexpr char kTopicDialect[] = "http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet";
constexpr char kTopics[] = "http://www.onvif.org/ver10/topics";
// The subscription id follows directly, as in "subscription_7". Addressed later looks the
// subscription up by this whole address, taken from the wsa5:To header.
constexpr char kSubscriptionPath[] = "/onvif/events/subscription_";
// A stricter camera's pull points: one path, the subscription named by the query.
constexpr char kPullPointPath[] = "/onvif/pull_point";
// CreatePullPointSubscription writes this text and AtItsAddress searches for it, so both must go
// on using the same constant.
constexpr std::string_view kPullPointQuery = "?sub=";
constexpr size_t kMaxMessages = 100;

SoapFault UnknownSubscription() {
  return {true, "ter:InvalidArgVal", "The subscription is unknown or has expired"};
}

// What a stricter camera answers for a pull point at an address that is none.
SoapFault ResourceUnknown() { return {true, "wsrf-rw:ResourceUnknownFault", "No such resource"}; }

SoapFault TooManySubscriptions() {
  return {false, "ter:Action", "The camera holds as many subscriptions as it can"};
}

// xs:duration as "PT3S", "PT00H00M03S" or "PT1.5S"; nothing for other forms (days, months, years).
std::optional<std::chrono::milliseconds> ParseDuration(std::string_view text) {
  // An absent or empty element fails here too, so each caller's own default applies to it.
  if (text.substr(0, 2) != "PT") return std::nullopt;
  text.remove_prefix(2);
  double seconds = 0;
  while (!text.empty()) {
    size_t length = 0;
    while (length < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[length])) || text[length] == '.'))
      ++length;
    // A unit without a number, or a number without a unit, rejects the whole text, even when
    // earlier parts were readable.
    if (length == 0 || length == text.size()) return std::nullopt;
    // strtod needs a terminated string, which a piece of a string_view is not, hence the copy.
    const double value = std::strtod(std::string(text.substr(0, length)).c_str(), nullptr);
    switch (text[length]) {
      case 'H': seconds += value * 3600; break;
      case 'M': seconds += value * 60; break;
      case 'S': seconds += value; break;
      default: return std::nullopt;
    }
    text.remove_prefix(length + 1);
  }
  // "PT1M30S" adds 60 and 30 and gives 90000 ms; "PT1.5S" gives 1500 ms.
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

// The request is the operation element, so its parent is the Body and the next one up the
// Envelope, whose Header is wanted.
pugi::xml_node HeaderOf(const Call& call) { return xml::Child(call.request.parent().parent(), "Header"); }

void AddItems(pugi::xml_node parent, const char* name, const std::vector<EventItem>& items) {
  if (items.empty()) return;
  auto group = xml::Add(parent, name);
  for (const auto& [item, value] : items) {
    auto simple = xml::Add(group, "tt:SimpleItem");
    xml::SetAttribute(simple, "Name", item);
    xml::SetAttribute(simple, "Value", value);
  }
}

void AddNotification(pugi::xml_node parent, const CameraEvent& event) {
  auto holder = xml::Add(parent, "wsnt:NotificationMessage");
  auto topic = xml::Leaf(holder, "wsnt:Topic", event.topic);
  xml::SetAttribute(topic, "Dialect", kTopicDialect);
  // The prefix is used inside the topic's text and not in an element name, so it is declared right
  // on the element that holds the text.
  xml::SetAttribute(topic, "xmlns:tns1", kTopics);
  auto message = xml::Add(xml::Add(holder, "wsnt:Message"), "tt:Message");
  // This is the time stored with the event, which can be well before the pull that delivers it.
  xml::SetAttribute(message, "UtcTime", FormatXsdDateTime(event.utc_time));
  xml::SetAttribute(message, "PropertyOperation", event.property_operation);
  AddItems(message, "tt:Source", event.source);
  AddItems(message, "tt:Key", event.key);
  AddItems(message, "tt:Data", event.data);
}

std::optional<SoapFault> GetServiceCapabilities(Call& call) {
  auto c = xml::Add(xml::Add(call.answer, "tev:GetServiceCapabilitiesResponse"), "tev:Capabilities");
  xml::SetAttribute(c, "WSSubscriptionPolicySupport", "false");
  xml::SetAttribute(c, "WSPullPointSupport", "true");
  xml::SetAttribute(c, "WSPausableSubscriptionManagerInterfaceSupport", "false");
  return {};
}

std::optional<SoapFault> CreatePullPointSubscription(Call& call) {
  EventState& events = call.state.events;
  const TimePoint now = call.state.clock.Now();
  // A limit of zero or less means no limit. The check comes before Subscribe, so with a limit of 2
  // and two live subscriptions the third is refused and nothing is stored.
  if (events.subscription_limit > 0 &&
      events.LiveCount(now) >= static_cast<size_t>(events.subscription_limit)) {
    return TooManySubscriptions();
  }
  std::chrono::seconds lifetime = events.default_termination;
  if (const auto asked = ParseDuration(xml::ChildText(call.request, "InitialTerminationTime"))) {
    // The cast drops fractions: "PT2.9S" becomes 2 seconds, and "PT0.5S" becomes 0 and is then
    // raised to 1. An absolute date is not parsed and leaves the default lifetime.
    lifetime = std::max(std::chrono::duration_cast<std::chrono::seconds>(*asked), std::chrono::seconds(1));
  }
  Subscription& subscription = events.Subscribe("", now, lifetime);
  // Cameras that hand out a SubscriptionId name their service itself; the others a place of its own.
  const std::string number = std::to_string(subscription.id);
  // The address can only be set once Subscribe has given the id, since two of the three forms
  // contain it. The pull point form wins when both switches are on.
  subscription.address = events.pull_point_at_subscription
                             ? call.endpoint.Url(kPullPointPath + std::string(kPullPointQuery) + number)
                         : events.hand_out_subscription_id ? call.endpoint.Url(FindService("events")->path)
                                                           : call.endpoint.Url(kSubscriptionPath + number);

  auto r = xml::Add(call.answer, "tev:CreatePullPointSubscriptionResponse");
  auto reference = xml::Add(r, "tev:SubscriptionReference");
  xml::Leaf(reference, "wsa5:Address", subscription.address);
  // Tested apart from the address form, so a reference can carry both a query address and a
  // SubscriptionId.
  if (events.hand_out_subscription_id) {
    auto id = xml::Leaf(xml::Add(reference, "wsa5:ReferenceParameters"), "dom0:SubscriptionId",
                        std::to_string(subscription.id));
    xml::SetAttribute(id, "xmlns:dom0", kAxisEvents);
  }
  xml::Leaf(r, "wsnt:CurrentTime", FormatXsdDateTime(now));
  xml::Leaf(r, "wsnt:TerminationTime", FormatXsdDateTime(subscription.termination));
  return {};
}

// The subscription that a PullMessages names: by its SubscriptionId header where the camera hands one out,
// else by its wsa5:To.
Subscription* Addressed(Call& call) {
  EventState& events = call.state.events;
  const pugi::xml_node header = HeaderOf(call);
  const TimePoint now = call.state.clock.Now();
  if (!events.hand_out_subscription_id) return events.FindByAddress(xml::ChildText(header, "To"), now);
  const pugi::xml_node id = xml::Child(header, "SubscriptionId");
  int number = 0;
  const std::string text = xml::Text(id);
  // The element must be in the same namespace that CreatePullPointSubscription declared for it; a
  // SubscriptionId from another namespace counts as no subscription.
  if (!id || xml::NamespaceOf(id) != kAxisEvents ||
      std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) {
    return nullptr;
  }
  return events.Find(number, now);
}

// The subscription of a stricter camera's pull point, by the number in the address's query.
Subscription* AtItsAddress(Call& call) {
  const std::string_view target = call.target;
  const size_t query = target.find(kPullPointQuery);
  if (query == std::string_view::npos) return nullptr;
  const std::string_view text = target.substr(query + kPullPointQuery.size());
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the rest of the target: "?sub=7" finds 7, while "?sub=", "?sub=7&x=1" and
  // a number too large for an int find nothing.
  if (error != std::errc() || end != text.data() + text.size()) return nullptr;
  return call.state.events.Find(number, call.state.clock.Now());
}

std::optional<SoapFault> Pull(Call& call, Subscription* subscription) {
  EventState& events = call.state.events;
  if (subscription == nullptr) return UnknownSubscription();
  // The id is copied because the pointer may not outlive the wait below, where other requests can
  // change the subscriptions; the loop finds the subscription again by this id.
  const int id = subscription->id;
  const auto timeout =
      ParseDuration(xml::ChildText(call.request, "Timeout")).value_or(std::chrono::seconds(0));
  // Clamped as a double before the cast, so negative or huge values never reach size_t. A missing
  // limit or 0 gives 1, and 500 gives 100.
  const auto limit = static_cast<size_t>(std::clamp(
      xml::ChildNumber(call.request, "MessageLimit").value_or(1), 1.0, static_cast<double>(kMaxMessages)));

  // Held until an event comes, the Timeout ends, or the subscription goes (a reboot); the camera's lock is
  // let go meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::min(timeout, events.longest_hold);
  // A change of this counter during the hold ends it early, and the pull is then answered
  // normally, even with no messages.
  const unsigned releases = events.releases;
  ++events.pulls_held;
  while (subscription != nullptr && subscription->pending.empty() && events.releases == releases) {
    // Read under the lock, which the wait lets go atomically, so an event raised just before the
    // wait begins is not missed.
    const unsigned seen = events.generation;
    // A copy, so this wait keeps to the same object even if events.wake is replaced while the lock
    // is free.
    const auto wake = events.wake;
    if (!wake->wait_until(*call.lock, deadline, [&] { return events.generation != seen; })) break;
    // The generation is shared by all subscriptions, so the wake may concern another one. The loop
    // then sees its own queue still empty and waits on towards the same deadline.
    subscription = events.Find(id, call.state.clock.Now());
  }
  --events.pulls_held;
  if (subscription == nullptr) return UnknownSubscription();

  // Read again because the hold may have lasted long.
  const TimePoint now = call.state.clock.Now();
  // A pull extends the lifetime but never shortens it: with a default of 60 seconds, 10 seconds
  // left become 60, while 600 stay 600.
  subscription->termination = std::max(subscription->termination, now + events.default_termination);
  auto r = xml::Add(call.answer, "tev:PullMessagesResponse");
  xml::Leaf(r, "tev:CurrentTime", FormatXsdDateTime(now));
  xml::Leaf(r, "tev:TerminationTime", FormatXsdDateTime(subscription->termination));
  // Oldest first, and what exceeds the limit stays for the next pull: five pending events with a
  // limit of 2 go out as 2, 2 and 1.
  for (size_t sent = 0; sent < limit && !subscription->pending.empty(); ++sent) {
    AddNotification(r, subscription->pending.front());
    subscription->pending.pop_front();
  }
  return {};
}

std::optional<SoapFault> Unsubscribe(Call& call, Subscription* subscription) {
  // The null test must come first, as the id is read through the pointer. An expired subscription
  // and one already removed give the same fault.
  if (subscription == nullptr || !call.state.events.Unsubscribe(subscription->id))
    return UnknownSubscription();
  xml::Add(call.answer, "wsnt:UnsubscribeResponse");
  return {};
}

// At the event service address: a stricter camera has no pull point there.
std::optional<SoapFault> PullMessages(Call& call) {
  if (call.state.events.pull_point_at_subscription) return ResourceUnknown();
  return Pull(call, Addressed(call));
}

std::optional<SoapFault> UnsubscribeAddressed(Call& call) {
  if (call.state.events.pull_point_at_subscription) return ResourceUnknown();
  return Unsubscribe(call, Addressed(call));
}

std::optional<SoapFault> PullAtItsAddress(Call& call) { return Pull(call, AtItsAddress(call)); }

std::optional<SoapFault> UnsubscribeAtItsAddress(Call& call) { return Unsubscribe(call, AtItsAddress(call)); }

constexpr Operation kOperations[] = {
    {ns::kEvents, "GetServiceCapabilities", GetServiceCapabilities},
    {ns::kEvents, "CreatePullPointSubscription", CreatePullPointSubscription},
    {ns::kEvents, "PullMessages", PullMessages},
    {ns::kNotification, "Unsubscribe", UnsubscribeAddressed},
};

// The same operation names as at the event service, but bound to handlers that read the
// subscription from the request's target. Subscriptions cannot be created here.
constexpr Operation kPullPointOperations[] = {
    {ns::kEvents, "PullMessages", PullAtItsAddress},
    {ns::kNotification, "Unsubscribe", UnsubscribeAtItsAddress},
};

}  // namespace

std::span<const Operation> EventOperations() { return kOperations; }

const Service& PullPointService() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const Service kPullPoint{"pull_point", kPullPointPath, ns::kEvents, kPullPointOperations};
  return kPullPoint;
}

}  // namespace quorix::sim
