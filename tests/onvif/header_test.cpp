// The SOAP header that requests carry: gSOAP's WS-Security user-name token, and WS-Addressing with the
// SubscriptionId reference parameter for pull points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "onvif/wire.h"
#include "soapDeviceBindingProxy.h"
#include "soapPullPointSubscriptionBindingProxy.h"
#include "wsseapi.h"

namespace quorix::test {
namespace {

// Reads the header of a sent envelope as a camera would.
class CameraSide {
 public:
  // Parsing happens once, here, and the context keeps the result for the getters. The context only
  // borrows the address of m_input, so the two must stay together in one object.
  explicit CameraSide(const std::string& envelope) : m_context(soap_new()), m_input(envelope) {
    soap_register_plugin(m_context, soap_wsse);
    m_context->is = &m_input;
    // Each step runs only if the one before it succeeded, and the body is left unread. A failure
    // shows only as read() returning false.
    m_read = soap_begin_recv(m_context) == SOAP_OK && soap_envelope_begin_in(m_context) == SOAP_OK &&
             soap_recv_header(m_context) == SOAP_OK;
  }
  ~CameraSide() {
    // The first two calls release the objects and data that gSOAP holds for the context, so they
    // must run before the context itself is freed.
    soap_destroy(m_context);
    soap_end(m_context);
    soap_free(m_context);
  }
  // A copy would free the same context twice and leave it reading from the other object's stream.
  CameraSide(const CameraSide&) = delete;
  CameraSide& operator=(const CameraSide&) = delete;

  bool read() const { return m_read; }
  soap* context() const { return m_context; }

 private:
  soap* m_context;
  std::istringstream m_input;
  bool m_read = false;
};

TEST(Header, CarriesAUsernameTokenDigestThatTheCameraAccepts) {
  DeviceBindingProxy proxy("http://10.1.2.3/onvif/device_service");
  soap_register_plugin(proxy.soap, soap_wsse);
  Wire wire(proxy.soap);
  wire.Answer(HttpAnswer(Envelope("<tds:GetDeviceInformationResponse/>")));
  // The token goes into the header of the proxy's context, so it must be added before the call
  // that sends it.
  ASSERT_EQ(soap_wsse_add_UsernameTokenDigest(proxy.soap, nullptr, "admin", "Pa55word"), SOAP_OK);
  _tds__GetDeviceInformation request;
  _tds__GetDeviceInformationResponse response;
  ASSERT_EQ(proxy.GetDeviceInformation(&request, response), SOAP_OK);

  const std::string sent = wire.SentEnvelope();
  EXPECT_EQ(sent.find("Pa55word"), std::string::npos);
  EXPECT_NE(sent.find("#PasswordDigest\""), std::string::npos);
  EXPECT_NE(sent.find("<wsse:Nonce"), std::string::npos);
  EXPECT_NE(sent.find("<wsu:Created>"), std::string::npos);
  CameraSide camera(sent);
  ASSERT_TRUE(camera.read());
  EXPECT_STREQ(soap_wsse_get_Username(camera.context()), "admin");
  // The digest is recomputed from the nonce, the creation time and this password, so the right
  // password must match and a wrong one must not.
  EXPECT_EQ(soap_wsse_verify_Password(camera.context(), "Pa55word"), SOAP_OK);
  EXPECT_NE(soap_wsse_verify_Password(camera.context(), "another"), SOAP_OK);
}

TEST(Header, PullMessagesCarriesAddressingSecurityAndSubscriptionIdInThatOrder) {
  PullPointSubscriptionBindingProxy proxy("http://10.1.2.3/onvif/event");
  soap_register_plugin(proxy.soap, soap_wsse);
  Wire wire(proxy.soap);
  wire.Answer(HttpAnswer(Envelope("<tev:PullMessagesResponse/>")));
  ASSERT_EQ(soap_wsse_add_UsernameTokenDigest(proxy.soap, nullptr, "admin", "Pa55word"), SOAP_OK);
  std::string message_id = "urn:uuid:3f0c1f9e-5b1a-4e8e-9d2c-7a6b5c4d3e2f";
  std::string to = "http://10.1.2.3/onvif/services";
  std::string action = "http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest";
  std::string subscription =
      "<SubscriptionId wsa5:IsReferenceParameter=\"true\" xmlns=\"http://www.axis.com/2009/event\" "
      "xmlns:dom0=\"http://www.axis.com/2009/event\">7</SubscriptionId>";
  // Adding the token above has already created this header. Its fields take bare pointers, so the
  // four strings must stay alive until PullMessages returns.
  SOAP_ENV__Header* header = proxy.soap->header;
  header->wsa5__MessageID = message_id.data();
  header->wsa5__To = to.data();
  header->wsa5__Action = action.data();
  header->__SubscriptionId = subscription.data();
  _tev__PullMessages request;
  request.Timeout = 3000;
  request.MessageLimit = 4;
  _tev__PullMessagesResponse response;
  ASSERT_EQ(proxy.PullMessages(&request, response), SOAP_OK);

  const std::string sent = wire.SentEnvelope();
  const std::string& reference = subscription;
  size_t last = sent.find("<SOAP-ENV:Header>");
  ASSERT_NE(last, std::string::npos);
  const std::string members[] = {"<wsa5:MessageID>" + message_id,
                                 "<wsa5:To",
                                 "<wsa5:Action",
                                 "<wsse:Security",
                                 reference,
                                 "</SOAP-ENV:Header>"};
  // Each search starts at the previous hit, so a member that exists but stands too early counts as
  // missing.
  for (const std::string& member : members) {
    const size_t at = sent.find(member, last);
    ASSERT_NE(at, std::string::npos) << member << " missing or out of order in " << sent;
    last = at;
  }
  // The timeout is given in milliseconds: 3000 goes out as 0 hours, 0 minutes and 3 seconds.
  EXPECT_NE(sent.find("<tev:Timeout>PT00H00M03S</tev:Timeout>"), std::string::npos) << sent;
}

}  // namespace
}  // namespace quorix::test
