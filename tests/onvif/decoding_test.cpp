// A camera's answer, through the generated readers: what is read, and what a camera's oddities do not break.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "onvif/wire.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPullPointSubscriptionBindingProxy.h"

namespace quorix::test {
namespace {

constexpr const char* kEndpoint = "http://10.1.2.3/onvif/device_service";

enum class Wrapping { kSoap12, kSoap11, kMtom };

std::string Wrap(const std::string& body, Wrapping wrapping) {
  switch (wrapping) {
    case Wrapping::kSoap11: return HttpAnswer(Envelope(body, 1), "text/xml; charset=utf-8");
    case Wrapping::kMtom: return MtomAnswer(Envelope(body));
    case Wrapping::kSoap12: break;
  }
  return HttpAnswer(Envelope(body));
}

void ReadsDeviceInformation(const std::string& answer) {
  DeviceBindingProxy proxy(kEndpoint);
  Wire wire(proxy.soap);
  wire.Answer(answer);
  _tds__GetDeviceInformation request;
  _tds__GetDeviceInformationResponse response;
  ASSERT_EQ(proxy.GetDeviceInformation(&request, response), SOAP_OK) << proxy.soap_fault_string();
  EXPECT_EQ(response.Manufacturer, "Kestrel Optics");  // a repeated element: the first one counts
  EXPECT_EQ(response.Model, "KO-220 & mount");
  EXPECT_EQ(response.FirmwareVersion, "");  // mandatory, but missing
  EXPECT_EQ(response.SerialNumber, "KO22-0042");
  EXPECT_EQ(response.HardwareId, "hw-3.1");
}

const tt__Profile* ProfileAt(const _trt__GetProfilesResponse& response, size_t index) {
  return index < response.Profiles.size() ? response.Profiles[index] : nullptr;
}

// Sends GetProfiles and hands the answer to `check`.
void WithProfiles(const std::string& answer,
                  const std::function<void(const _trt__GetProfilesResponse&)>& check) {
  MediaBindingProxy proxy(kEndpoint);
  Wire wire(proxy.soap);
  wire.Answer(answer);
  _trt__GetProfiles request;
  _trt__GetProfilesResponse response;
  ASSERT_EQ(proxy.GetProfiles(&request, response), SOAP_OK) << proxy.soap_fault_string();
  ASSERT_EQ(response.Profiles.size(), 2u);
  check(response);
}

void ReadsAroundUnknownElements(const std::string& answer) {
  WithProfiles(answer, [](const _trt__GetProfilesResponse& response) {
    const tt__Profile* main = ProfileAt(response, 0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->token, "main_stream");
    EXPECT_EQ(main->Name, "MainStream");
    ASSERT_NE(main->VideoSourceConfiguration, nullptr);
    EXPECT_EQ(main->VideoSourceConfiguration->SourceToken, "video_source_1");
    ASSERT_NE(main->VideoSourceConfiguration->Bounds, nullptr);
    EXPECT_EQ(main->VideoSourceConfiguration->Bounds->width, 2560);
    const tt__VideoEncoderConfiguration* encoder = main->VideoEncoderConfiguration;
    ASSERT_NE(encoder, nullptr);
    ASSERT_NE(encoder->H264, nullptr);
    EXPECT_EQ(encoder->H264->GovLength, 50);
    EXPECT_EQ(encoder->H264->H264Profile, tt__H264Profile::Main);
    // Read after an unknown element of the maker.
    ASSERT_NE(encoder->Multicast, nullptr);
    EXPECT_EQ(encoder->Multicast->Port, 40000);
    EXPECT_EQ(encoder->SessionTimeout, 60000);
    ASSERT_NE(main->PTZConfiguration, nullptr);
    ASSERT_NE(main->PTZConfiguration->DefaultContinuousZoomVelocitySpace, nullptr);
    EXPECT_EQ(*main->PTZConfiguration->DefaultContinuousZoomVelocitySpace,
              "http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace");
    ASSERT_NE(main->PTZConfiguration->PanTiltLimits, nullptr);
    ASSERT_NE(main->PTZConfiguration->PanTiltLimits->Range, nullptr);
    EXPECT_FLOAT_EQ(main->PTZConfiguration->PanTiltLimits->Range->YRange->Min, -0.5f);
    ASSERT_NE(main->Extension, nullptr);
    ASSERT_NE(main->Extension->AudioDecoderConfiguration, nullptr);
    EXPECT_EQ(main->Extension->AudioDecoderConfiguration->token, "adc_1");
  });
}

void ReadsTheCamerasEncodings(const std::string& answer) {
  WithProfiles(answer, [](const _trt__GetProfilesResponse& response) {
    const tt__Profile* main = ProfileAt(response, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->VideoEncoderConfiguration, nullptr);
    EXPECT_EQ(main->VideoEncoderConfiguration->Encoding, tt__VideoEncoding::H265);
    ASSERT_NE(main->fixed, nullptr);
    EXPECT_TRUE(*main->fixed);  // "TRUE"
    const tt__Profile* second = ProfileAt(response, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->VideoEncoderConfiguration, nullptr);
    // A word that no enumerator names reads as -1.
    EXPECT_EQ(static_cast<int>(second->VideoEncoderConfiguration->Encoding), -1);
  });
}

void ReadsAnIncompleteProfile(const std::string& answer) {
  WithProfiles(answer, [](const _trt__GetProfilesResponse& response) {
    const tt__Profile* second = ProfileAt(response, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->token, "");
    EXPECT_EQ(second->Name, "");
    const tt__VideoEncoderConfiguration* encoder = second->VideoEncoderConfiguration;
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->Resolution, nullptr);
    EXPECT_EQ(encoder->Multicast, nullptr);
    ASSERT_NE(encoder->RateControl, nullptr);
    EXPECT_EQ(encoder->RateControl->FrameRateLimit, 15);
    EXPECT_EQ(encoder->RateControl->BitrateLimit, 0);
    ASSERT_NE(second->PTZConfiguration, nullptr);
    EXPECT_EQ(second->PTZConfiguration->NodeToken, "");
    EXPECT_EQ(second->PTZConfiguration->PanTiltLimits, nullptr);
  });
}

void ReadsUnknownWordsInAList(const std::string& answer) {
  ImagingBindingProxy proxy(kEndpoint);
  Wire wire(proxy.soap);
  wire.Answer(answer);
  _timg__GetOptions request;
  _timg__GetOptionsResponse response;
  ASSERT_EQ(proxy.GetOptions(&request, response), SOAP_OK) << proxy.soap_fault_string();
  ASSERT_NE(response.ImagingOptions, nullptr);
  const std::vector<tt__IrCutFilterMode> modes = response.ImagingOptions->IrCutFilterModes;
  ASSERT_EQ(modes.size(), 4u);
  EXPECT_EQ(modes[0], tt__IrCutFilterMode::ON);
  EXPECT_EQ(static_cast<int>(modes[1]), -1);  // unknown word
  EXPECT_EQ(static_cast<int>(modes[2]), -1);  // empty
  EXPECT_EQ(modes[3], tt__IrCutFilterMode::AUTO);
  ASSERT_NE(response.ImagingOptions->Exposure, nullptr);
  EXPECT_EQ(response.ImagingOptions->Exposure->Mode.size(), 3u);
  ASSERT_NE(response.ImagingOptions->Exposure->Iris, nullptr);
  EXPECT_FLOAT_EQ(response.ImagingOptions->Exposure->Iris->Min, -22.0f);
  ASSERT_NE(response.ImagingOptions->Sharpness, nullptr);
  EXPECT_FLOAT_EQ(response.ImagingOptions->Sharpness->Max, 15.0f);
}

struct ToleranceCase {
  const char* name;
  const char* fixture;
  Wrapping wrapping;
  void (*check)(const std::string& answer);
};

const ToleranceCase kToleranceCases[] = {
    {"Soap12", "device_information.xml", Wrapping::kSoap12, ReadsDeviceInformation},
    {"Soap11", "device_information.xml", Wrapping::kSoap11, ReadsDeviceInformation},
    {"Mtom", "device_information.xml", Wrapping::kMtom, ReadsDeviceInformation},
    {"UnknownElement", "media_profiles.xml", Wrapping::kSoap12, ReadsAroundUnknownElements},
    {"H265InMedia", "media_profiles.xml", Wrapping::kSoap12, ReadsTheCamerasEncodings},
    {"MissingMandatory", "media_profiles.xml", Wrapping::kSoap12, ReadsAnIncompleteProfile},
    {"UnknownEnumerationWordInList", "imaging_options.xml", Wrapping::kSoap12, ReadsUnknownWordsInAList},
};

class Tolerance : public testing::TestWithParam<ToleranceCase> {};

TEST_P(Tolerance, CallSucceedsAndReadsWhatIsThere) {
  GetParam().check(Wrap(Fixture(GetParam().fixture), GetParam().wrapping));
}

INSTANTIATE_TEST_SUITE_P(CameraAnswers, Tolerance, testing::ValuesIn(kToleranceCases),
                         [](const testing::TestParamInfo<ToleranceCase>& param) { return param.param.name; });

TEST(Decoding, CapabilitiesKeepTheMakersExtensionAsText) {
  DeviceBindingProxy proxy(kEndpoint);
  Wire wire(proxy.soap);
  wire.Answer(HttpAnswer(Envelope(Fixture("capabilities.xml"))));
  _tds__GetCapabilities request;
  _tds__GetCapabilitiesResponse response;
  ASSERT_EQ(proxy.GetCapabilities(&request, response), SOAP_OK) << proxy.soap_fault_string();
  const tt__Capabilities* capabilities = response.Capabilities;
  ASSERT_NE(capabilities, nullptr);
  ASSERT_NE(capabilities->Device, nullptr);
  ASSERT_NE(capabilities->Device->IO, nullptr);
  EXPECT_EQ(*capabilities->Device->IO->InputConnectors, 2);
  EXPECT_EQ(*capabilities->Device->IO->RelayOutputs, 1);
  EXPECT_EQ(capabilities->Events->XAddr, "http://10.1.2.3/onvif/event");
  EXPECT_EQ(capabilities->Media->Extension->ProfileCapabilities->MaximumNumberOfProfiles, 8);
  ASSERT_NE(capabilities->Extension, nullptr);
  ASSERT_EQ(capabilities->Extension->__any.size(), 1u);
  EXPECT_NE(std::string(capabilities->Extension->__any[0]).find("<tplt:H265>true</tplt:H265>"),
            std::string::npos);
  ASSERT_NE(capabilities->Extension->DeviceIO, nullptr);
  EXPECT_EQ(capabilities->Extension->DeviceIO->VideoSources, 2);
  EXPECT_EQ(capabilities->Extension->DeviceIO->AudioSources, 1);
}

TEST(Decoding, SubscriptionReferenceParametersKeepTheirText) {
  PullPointSubscriptionBindingProxy proxy("http://10.1.2.3/onvif/event");
  Wire wire(proxy.soap);
  wire.Answer(HttpAnswer(Envelope(Fixture("pull_subscription.xml"))));
  _tev__CreatePullPointSubscription request;
  _tev__CreatePullPointSubscriptionResponse response;
  ASSERT_EQ(proxy.CreatePullPointSubscription(&request, response), SOAP_OK) << proxy.soap_fault_string();
  ASSERT_NE(response.SubscriptionReference.Address, nullptr);
  EXPECT_STREQ(response.SubscriptionReference.Address, "http://10.1.2.3/onvif/services");
  const wsa5__ReferenceParametersType* parameters = response.SubscriptionReference.ReferenceParameters;
  ASSERT_NE(parameters, nullptr);
  ASSERT_EQ(parameters->__size, 1);
  EXPECT_STREQ(parameters->__any[0],
               "<dom0:SubscriptionId xmlns:dom0=\"http://www.axis.com/2009/event\">12</dom0:SubscriptionId>");
  EXPECT_EQ(response.wsnt__TerminationTime - response.wsnt__CurrentTime, 60);
}

TEST(Decoding, PulledNotificationsKeepTopicAndMessageText) {
  PullPointSubscriptionBindingProxy proxy("http://10.1.2.3/onvif/event");
  Wire wire(proxy.soap);
  wire.Answer(HttpAnswer(Envelope(Fixture("pull_messages.xml"))));
  _tev__PullMessages request;
  _tev__PullMessagesResponse response;
  ASSERT_EQ(proxy.PullMessages(&request, response), SOAP_OK) << proxy.soap_fault_string();
  EXPECT_EQ(response.CurrentTime, 1748772003);  // 2025-06-01T10:00:03Z
  ASSERT_EQ(response.wsnt__NotificationMessage.size(), 2u);
  const wsnt__NotificationMessageHolderType* motion = response.wsnt__NotificationMessage[0];
  ASSERT_NE(motion->Topic, nullptr);
  EXPECT_STREQ(motion->Topic->__mixed, "tns1:RuleEngine/CellMotionDetector/Motion");
  ASSERT_NE(motion->Message.__any, nullptr);
  const std::string message = motion->Message.__any;
  EXPECT_EQ(message.rfind("<tt:Message UtcTime=\"2025-06-01T10:00:02.500Z\"", 0), 0u) << message;
  EXPECT_NE(message.find("<tt:SimpleItem Name=\"IsMotion\" Value=\"true\"/>"), std::string::npos) << message;
  EXPECT_NE(std::string(response.wsnt__NotificationMessage[1]->Message.__any).find("DigitalInputToken001"),
            std::string::npos);
}

// The fault's text in both SOAP versions, whatever the HTTP status that carries it.
TEST(Decoding, FaultsOfBothVersionsGiveTheirTexts) {
  struct Case {
    std::string answer;
    const char* reason;
    const char* subcode;
  };
  const Case cases[] = {
      {"HTTP/1.1 400 Bad Request\r\nContent-Type: application/soap+xml\r\n\r\n" +
           Envelope(
               "<env:Fault><env:Code><env:Value>env:Sender</env:Value><env:Subcode>"
               "<env:Value xmlns:ter=\"http://www.onvif.org/ver10/error\">ter:NotAuthorized</env:Value>"
               "</env:Subcode></env:Code><env:Reason><env:Text xml:lang=\"en\">Sender not Authorized</env:Text>"
               "</env:Reason></env:Fault>"),
       "Sender not Authorized", "ter:NotAuthorized"},
      {"HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/xml\r\n\r\n" +
           Envelope(
               "<env:Fault><faultcode>env:Client</faultcode><faultstring>FirstLogin required</faultstring>"
               "</env:Fault>",
               1),
       "FirstLogin required", nullptr},
  };
  for (const auto& c : cases) {
    DeviceBindingProxy proxy(kEndpoint);
    Wire wire(proxy.soap);
    wire.Answer(c.answer);
    _tds__GetDeviceInformation request;
    _tds__GetDeviceInformationResponse response;
    EXPECT_EQ(proxy.GetDeviceInformation(&request, response), SOAP_FAULT);
    EXPECT_STREQ(proxy.soap_fault_string(), c.reason);
    if (c.subcode) {
      EXPECT_STREQ(proxy.soap_fault_subcode(), c.subcode);
    }
  }
}

}  // namespace
}  // namespace quorix::test
