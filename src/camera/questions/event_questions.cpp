#include "camera/questions/event_questions.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "camera/questions/question.h"
#include "soapPullPointSubscriptionBindingProxy.h"

namespace quorix::camera {
namespace {

constexpr char kCreateAction[] =
    "http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionRequest";
constexpr char kPullAction[] =
    "http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest";
constexpr char kUnsubscribeAction[] =
    "http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/UnsubscribeRequest";

// The reference parameter as one maker's pull points write it; the number follows the tag.
constexpr std::string_view kSubscriptionIdTag =
    "<dom0:SubscriptionId xmlns:dom0=\"http://www.axis.com/2009/event\">";
constexpr std::size_t kMaxReferenceText = 255;
constexpr char kSubscriptionIdOpen[] =
    "<SubscriptionId wsa5:IsReferenceParameter=\"true\" xmlns=\"http://www.axis.com/2009/event\" "
    "xmlns:dom0=\"http://www.axis.com/2009/event\">";
constexpr char kSubscriptionIdClose[] = "</SubscriptionId>";

constexpr std::size_t kUuidBytes = 16;
// A version 4 UUID: the version in the high nibble of byte 6, the variant in the top bits of byte 8.
constexpr std::size_t kVersionByte = 6;
constexpr std::size_t kVariantByte = 8;
// The bytes before which the text form puts a hyphen.
constexpr std::array<std::size_t, 4> kHyphenBefore = {4, 6, 8, 10};

// "urn:uuid:" and a random (version 4) UUID; "urn:uuid:" alone when no random bytes can be had.
std::string NewMessageId() {
  std::string id = "urn:uuid:";
  std::array<unsigned char, kUuidBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return id;
  bytes[kVersionByte] = static_cast<unsigned char>((bytes[kVersionByte] & 0x0F) | 0x40);
  bytes[kVariantByte] = static_cast<unsigned char>((bytes[kVariantByte] & 0x3F) | 0x80);
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (std::find(kHyphenBefore.begin(), kHyphenBefore.end(), i) != kHyphenBefore.end()) id.push_back('-');
    id.push_back(kDigits[bytes[i] >> 4]);
    id.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return id;
}

// The WS-Addressing members and the SubscriptionId of one request. The context's header points into these
// texts, so they live until the request has gone.
class RequestHeader {
 public:
  RequestHeader(soap* context, std::string to, const char* action, int32_t subscription_id)
      : m_messageId(NewMessageId()), m_to(std::move(to)), m_action(action) {
    if (subscription_id > 0) {
      m_subscriptionId = kSubscriptionIdOpen + std::to_string(subscription_id) + kSubscriptionIdClose;
    }
    SOAP_ENV__Header* header = context->header;
    if (header == nullptr) return;
    header->wsa5__MessageID = m_messageId.data();
    header->wsa5__To = m_to.data();
    header->wsa5__Action = m_action.data();
    header->__SubscriptionId = m_subscriptionId.empty() ? nullptr : m_subscriptionId.data();
  }
  RequestHeader(const RequestHeader&) = delete;
  RequestHeader& operator=(const RequestHeader&) = delete;

 private:
  std::string m_messageId;
  std::string m_to;
  std::string m_action;
  std::string m_subscriptionId;
};

// The style of a request that carries `to`, `action` and the SubscriptionId in its header, kept in `header`
// for the time of the exchange.
QuestionStyle AddressedTo(std::optional<RequestHeader>& header, const std::string& to, const char* action,
                          int32_t subscription_id = 0) {
  return {.header = [&header, &to, action, subscription_id](soap* context) {
    header.emplace(context, to, action, subscription_id);
  }};
}

// The number after the maker's opening tag, when the first reference parameter begins with that tag.
std::optional<int32_t> SubscriptionIdOf(const wsa5__ReferenceParametersType* parameters) {
  if (parameters == nullptr || parameters->__size < 1 || parameters->__any == nullptr ||
      parameters->__any[0] == nullptr) {
    return std::nullopt;
  }
  const std::string_view whole(parameters->__any[0]);
  const std::string text(whole.substr(0, kMaxReferenceText));
  if (text.rfind(kSubscriptionIdTag, 0) != 0) return std::nullopt;
  const long number = std::strtol(text.c_str() + kSubscriptionIdTag.size(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(number, 0, INT32_MAX));
}

PulledNotification NotificationOf(const wsnt__NotificationMessageHolderType& holder) {
  PulledNotification notification;
  // A topic without text is still a topic: it reads as empty.
  if (holder.Topic != nullptr)
    notification.topic = holder.Topic->__mixed != nullptr ? holder.Topic->__mixed : "";
  if (holder.Message.__any != nullptr) notification.message = holder.Message.__any;
  return notification;
}

}  // namespace

SubscriptionAnswer CreatePullPointSubscription(CameraLink& link, const AskOptions& options) {
  const std::string& endpoint = EndpointOr(options, link.Addresses().events);
  std::optional<RequestHeader> header;
  SubscriptionAnswer answer;
  answer.outcome = AskOne(
      link, endpoint, options, &PullPointSubscriptionBindingProxy::CreatePullPointSubscription,
      _tev__CreatePullPointSubscription{},
      [&](soap*, const _tev__CreatePullPointSubscriptionResponse& response) {
        const wsa5__EndpointReferenceType& reference = response.SubscriptionReference;
        if (reference.Address != nullptr) answer.address = reference.Address;
        answer.subscription_id = SubscriptionIdOf(reference.ReferenceParameters);
      },
      AddressedTo(header, endpoint, kCreateAction));
  return answer;
}

PullMessagesAnswer PullMessages(CameraLink& link, const SubscriptionReference& subscription,
                                const PullLimits& limits, const AskOptions& options) {
  _tev__PullMessages request;
  request.Timeout = limits.wait_ms;
  request.MessageLimit = limits.message_limit;
  std::optional<RequestHeader> header;
  PullMessagesAnswer answer;
  answer.outcome = AskOne(
      link, link.Addresses().events, options, &PullPointSubscriptionBindingProxy::PullMessages, request,
      [&](soap*, const _tev__PullMessagesResponse& response) {
        answer.current_time = response.CurrentTime;
        const auto& holders = response.wsnt__NotificationMessage;
        answer.notifications.reserve(holders.size());
        for (const wsnt__NotificationMessageHolderType* holder : holders)
          if (holder != nullptr) answer.notifications.push_back(NotificationOf(*holder));
      },
      AddressedTo(header, subscription.address, kPullAction, subscription.subscription_id));
  return answer;
}

onvif::SoapOutcome Unsubscribe(CameraLink& link, const SubscriptionReference& subscription,
                               const AskOptions& options) {
  std::optional<RequestHeader> header;
  return AskOne(
      link, link.Addresses().events, options, &PullPointSubscriptionBindingProxy::Unsubscribe,
      _wsnt__Unsubscribe{}, [](soap*, const _wsnt__UnsubscribeResponse&) {},
      AddressedTo(header, subscription.address, kUnsubscribeAction, subscription.subscription_id));
}

}  // namespace quorix::camera
