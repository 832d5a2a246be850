// The pull-point requests of the event service. Each carries the WS-Addressing members of its own (a new
// MessageID, To and Action) after the token, and a subscription's requests carry back the SubscriptionId
// reference parameter that one maker's pull points hand out, as the last header element.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// Where a subscription's requests are addressed: wsa5:To, and the SubscriptionId that goes back to the
// camera (none at 0 or below).
struct SubscriptionReference {
  std::string address;
  int32_t subscription_id = 0;
};

struct SubscriptionAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::string> address;      // the subscription's address, when the answer held one
  std::optional<int32_t> subscription_id;  // 0 or above, when the first reference parameter was the maker's
};

// CreatePullPointSubscription without filter or policy, at the options' endpoint or the link's event
// address, which is its wsa5:To as well.
SubscriptionAnswer CreatePullPointSubscription(CameraLink& link, const AskOptions& options = {});

// One notification as the event reader takes it.
struct PulledNotification {
  std::optional<std::string> topic;  // none without a Topic element; empty for one without text
  std::string message;               // the Message element's XML text, empty when there is none
};

struct PullMessagesAnswer {
  onvif::SoapOutcome outcome;
  std::time_t current_time = 0;
  std::vector<PulledNotification> notifications;  // in the order received
};

// How long the camera may hold a pull for a message, and how many it hands over at most.
struct PullLimits {
  int64_t wait_ms = 0;
  int message_limit = 0;
};

// PullMessages for `subscription`, at the options' endpoint or the link's event address.
PullMessagesAnswer PullMessages(CameraLink& link, const SubscriptionReference& subscription,
                                const PullLimits& limits, const AskOptions& options = {});

// Unsubscribe of `subscription`, at the options' endpoint or the link's event address.
onvif::SoapOutcome Unsubscribe(CameraLink& link, const SubscriptionReference& subscription,
                               const AskOptions& options = {});

}  // namespace quorix::camera
