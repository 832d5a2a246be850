// Event service (tev): the pull-point subscription, its messages, and the WS-BaseNotification (wsnt)
// subscription-manager operations that a pull point also answers. WS-Addressing comes from gSOAP's wsa5.h.
//gsoap tev service name: PullPointSubscriptionBinding
//gsoap tev service type: PullPointSubscription
//gsoap tev service namespace: http://www.onvif.org/ver10/events/wsdl
//gsoap tev schema namespace: http://www.onvif.org/ver10/events/wsdl
//gsoap tev schema elementForm: qualified
//gsoap tev schema attributeForm: unqualified

//gsoap wsnt schema namespace: http://docs.oasis-open.org/wsn/b-2
//gsoap wsnt schema elementForm: qualified
//gsoap wsnt schema attributeForm: unqualified

// A date and time, or a duration from now ("PT60S").
typedef std::string wsnt__AbsoluteOrRelativeTimeType;

// The topic as written ("tns1:VideoSource/MotionAlarm"), child elements included.
class wsnt__TopicExpressionType {
 public:
  _XML __mixed 0;
  @ xsd__anyURI Dialect 1;
};

// The message is any element, usually tt:Message: kept as its XML text.
class _wsnt__NotificationMessageHolderType_Message {
 public:
  _XML __any 0;
};

class wsnt__NotificationMessageHolderType {
 public:
  wsa5__EndpointReferenceType* SubscriptionReference 0;
  wsnt__TopicExpressionType* Topic 0;
  wsa5__EndpointReferenceType* ProducerReference 0;
  _wsnt__NotificationMessageHolderType_Message Message 1;
};

// --- The SubscriptionId reference parameter that one maker's pull points hand out and expect back in the
// header of every PullMessages request, in that maker's event namespace (http://www.axis.com/2009/event).
// Written verbatim after the WS-Addressing and WS-Security members, in the form those pull points expect:
// an unprefixed element that declares the namespace both as its default and as dom0. Set only when the
// subscription carries one; an answer's header element that no other member names is read into it.
mutable struct SOAP_ENV__Header {
  _XML __SubscriptionId 0;
};

// --- Messages.

class _tev__CreatePullPointSubscription {
 public:
  wsnt__AbsoluteOrRelativeTimeType* InitialTerminationTime 0;
};
class _tev__CreatePullPointSubscriptionResponse {
 public:
  wsa5__EndpointReferenceType SubscriptionReference 1;
  time_t wsnt__CurrentTime 1;
  time_t wsnt__TerminationTime 1;
};

class _tev__PullMessages {
 public:
  xsd__duration Timeout 1;
  int MessageLimit 1;
};
class _tev__PullMessagesResponse {
 public:
  time_t CurrentTime 1;
  time_t TerminationTime 1;
  std::vector<wsnt__NotificationMessageHolderType*> wsnt__NotificationMessage 0;
};

class _tev__SetSynchronizationPoint {};
class _tev__SetSynchronizationPointResponse {};

class _wsnt__Renew {
 public:
  wsnt__AbsoluteOrRelativeTimeType TerminationTime 1;
};
class _wsnt__RenewResponse {
 public:
  time_t TerminationTime 1;
  time_t* CurrentTime 0;
};

class _wsnt__Unsubscribe {};
class _wsnt__UnsubscribeResponse {};

// --- Operations, with the input actions that WS-Addressing puts into the header.

//gsoap tev service method-input-action: PullMessages http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest
//gsoap tev service method-output-action: PullMessages http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesResponse
int __tev__PullMessages(_tev__PullMessages* tev__PullMessages, _tev__PullMessagesResponse& tev__PullMessagesResponse);

//gsoap tev service method-input-action: SetSynchronizationPoint http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/SetSynchronizationPointRequest
//gsoap tev service method-output-action: SetSynchronizationPoint http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/SetSynchronizationPointResponse
int __tev__SetSynchronizationPoint(_tev__SetSynchronizationPoint* tev__SetSynchronizationPoint,
                                   _tev__SetSynchronizationPointResponse& tev__SetSynchronizationPointResponse);

//gsoap tev service method-input-action: CreatePullPointSubscription http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionRequest
//gsoap tev service method-output-action: CreatePullPointSubscription http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionResponse
int __tev__CreatePullPointSubscription(_tev__CreatePullPointSubscription* tev__CreatePullPointSubscription,
                                       _tev__CreatePullPointSubscriptionResponse& tev__CreatePullPointSubscriptionResponse);

//gsoap tev service method-input-action: Renew http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/RenewRequest
int __tev__Renew(_wsnt__Renew* wsnt__Renew, _wsnt__RenewResponse& wsnt__RenewResponse);

//gsoap tev service method-input-action: Unsubscribe http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/UnsubscribeRequest
int __tev__Unsubscribe(_wsnt__Unsubscribe* wsnt__Unsubscribe, _wsnt__UnsubscribeResponse& wsnt__UnsubscribeResponse);
