// The JSON text of camera answers: each document, in full and with its optional parts absent, byte for byte
// as its clients parse it, whatever locale the host has set.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "soapH.h"
#include "ui/json/writer/c2json.h"

namespace quorix::ui::json {
namespace {

// The trailing slash lets a case's base name be appended directly. Each base name stands for a
// pair: the .xml answer that goes in and the .json text that must come out.
const std::string kDataDir = std::string(QUORIX_TEST_DATA) + "/json/writer/";

// Binary mode keeps each byte as stored, line ends included, because the golden comparison is byte
// for byte. A file that cannot be opened gives an empty string and no error of its own, so a
// missing golden file shows up as a mismatch against "".
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The envelope declares the prefixes tt, tds, trt, tr2, timg and tptz once, so a test body can use
// them without declarations. A body that needs another prefix has to declare it on its own
// element.
std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
         "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\" xmlns:tr2=\"http://www.onvif.org/ver20/media/wsdl\" "
         "xmlns:timg=\"http://www.onvif.org/ver20/imaging/wsdl\" "
         "xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\"><SOAP-ENV:Body>" +
         body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Reads one answer body as a proxy reads a camera's reply, and gives the document that `write` makes of it.
template <typename Answer>
class AnswerReader {
 public:
  // The context owns the memory that the parsed answer points into, so the answer can be used only
  // while this reader lives.
  AnswerReader() : m_context(soap_new()) {}
  ~AnswerReader() {
    // The order matters: soap_destroy deletes the managed C++ objects, soap_end frees the
    // remaining data of the context, and only then may the context itself go.
    soap_destroy(m_context);
    soap_end(m_context);
    soap_free(m_context);
  }
  // A copy would hold the same context pointer, and the second destructor would free it again.
  AnswerReader(const AnswerReader&) = delete;
  AnswerReader& operator=(const AnswerReader&) = delete;

  // Returns a reference to the member, not a copy, so a caller has to finish with the result
  // before the reader goes out of scope.
  const Answer& Read(const std::string& body) {
    std::istringstream in(Envelope(body));
    m_context->is = &in;
    // Resets the answer and ties it to this context before parsing, so optional parts that the
    // body leaves out hold their defaults.
    m_answer.soap_default(m_context);
    // The steps follow the nesting of the message: envelope, header, body, the answer itself, then
    // the closing tags outwards. The chain stops at the first step that fails, so the context's
    // error belongs to that step.
    const bool read = soap_begin_recv(m_context) == SOAP_OK && soap_envelope_begin_in(m_context) == SOAP_OK &&
                      soap_recv_header(m_context) == SOAP_OK && soap_body_begin_in(m_context) == SOAP_OK &&
                      m_answer.soap_in(m_context, nullptr, nullptr) != nullptr &&
                      soap_body_end_in(m_context) == SOAP_OK && soap_envelope_end_in(m_context) == SOAP_OK &&
                      soap_end_recv(m_context) == SOAP_OK;
    // The input stream is a local of this method, so the context must not keep a pointer to it
    // after the return.
    m_context->is = nullptr;
    // An ASSERT cannot be used here, since it needs a function that returns void. A failed read
    // therefore marks the test as failed but still hands back whatever was read.
    EXPECT_TRUE(read) << "the answer did not read: error " << m_context->error;
    return m_answer;
  }

 private:
  soap* m_context;
  Answer m_answer;
};

using Document = std::function<std::string(const std::string& body)>;

// The answer type is deduced from the writer's signature. An overloaded writer leaves that
// ambiguous, so WriteVideoSourceConfigurations, which takes both a trt and a tr2 answer, needs its
// type spelled out. A writer with further parameters does not fit and needs a lambda.
template <typename Answer>
Document DocumentOf(std::ostream& (*write)(std::ostream&, const Answer&)) {
  return [write](const std::string& body) {
    // Each call gets its own reader and stream, so a Document can be run many times without one
    // answer leaking into the next. The text is copied out before the reader frees the answer.
    AnswerReader<Answer> reader;
    std::ostringstream out = MakeAnswerStream();
    write(out, reader.Read(body));
    return out.str();
  };
}

struct DocumentCase {
  const char* name;  // the fixture and golden files' base name
  Document document;
};

// The order counts in one place: the test of empty answers takes the profiles document as
// kDocuments[3], so new entries must not be put before it.
const DocumentCase kDocuments[] = {
    {"imaging_options", DocumentOf(&C2Json::WriteImagingOptions)},
    {"imaging_settings", DocumentOf(&C2Json::WriteImagingSettings)},
    {"relay_outputs", DocumentOf(&C2Json::WriteRelayOutputs)},
    {"profiles",
     [](const std::string& body) {
       // WriteProfiles takes a third argument, so its signature does not fit DocumentOf and the
       // same steps are written out here.
       AnswerReader<_trt__GetProfilesResponse> reader;
       std::ostringstream out = MakeAnswerStream();
       C2Json::WriteProfiles(out, reader.Read(body), true);
       return out.str();
     }},
    {"profiles2", DocumentOf(&C2Json::WriteProfiles2)},
    {"video_source_configurations",
     DocumentOf<_trt__GetVideoSourceConfigurationsResponse>(&C2Json::WriteVideoSourceConfigurations)},
    {"video_encoder_configurations", DocumentOf(&C2Json::WriteVideoEncoderConfigurations)},
    {"video_encoder_options", DocumentOf(&C2Json::WriteVideoEncoderOptions)},
    {"audio_source_configurations", DocumentOf(&C2Json::WriteAudioSourceConfigurations)},
    {"audio_encoder_configurations", DocumentOf(&C2Json::WriteAudioEncoderConfigurations)},
    {"audio_encoder_options", DocumentOf(&C2Json::WriteAudioEncoderOptions)},
    {"device_information", DocumentOf(&C2Json::WriteDeviceInformation)},
    {"network_interfaces", DocumentOf(&C2Json::WriteNetworkInterfaces)},
    {"ntp", DocumentOf(&C2Json::WriteNTP)},
    {"scopes", DocumentOf(&C2Json::WriteScopes)},
    {"system_date_and_time", DocumentOf(&C2Json::WriteSystemDateAndTime)},
    {"users", DocumentOf(&C2Json::WriteUsers)},
    {"stream_uri", DocumentOf(&C2Json::WriteStreamUri)},
    {"network_default_gateway", DocumentOf(&C2Json::WriteNetworkDefaultGateway)},
    {"dns", DocumentOf(&C2Json::WriteDNS)},
    {"network_protocols", DocumentOf(&C2Json::WriteNetworkProtocols)},
    {"metadata_configurations", DocumentOf(&C2Json::WriteMetadataConfigurations)},
    {"video_analytics_configurations", DocumentOf(&C2Json::WriteVideoAnalyticsConfigurations)},
    {"ptz_configurations", DocumentOf(&C2Json::WritePTZConfigurations)},
};

class DocumentTest : public testing::TestWithParam<DocumentCase> {};

// Each case runs twice. For imaging_options it reads imaging_options.xml and
// imaging_options_sparse.xml, and compares each result with the .json file of the same base name.
TEST_P(DocumentTest, FullAndSparseAnswersGiveTheirGoldenText) {
  for (const std::string variant : {"", "_sparse"}) {
    std::string base = kDataDir;
    base += GetParam().name;
    base += variant;
    SCOPED_TRACE(base);
    EXPECT_EQ(GetParam().document(FileText(base + ".xml")), FileText(base + ".json"));
  }
}

// The case name becomes the end of the test's name, so it has to be unique among the cases and
// valid inside an identifier.
INSTANTIATE_TEST_SUITE_P(Writer, DocumentTest, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<DocumentCase>& entry) { return entry.param.name; });

// Answers that hold no entry: some documents then write a bare member, some nothing at all.
struct EmptyCase {
  const char* body;
  Document document;
  const char* text;
};

// Three outcomes occur: no text at all, a bare member without braces such as "Options":"null", or
// a complete object. An absent part and an empty one can differ: without an Options element the
// audio encoder options give the bare member, while an empty Options element gives {"Options":[]}.
TEST(Writer, AnswersWithoutEntriesGiveTheTextsTheClientsKnow) {
  const EmptyCase cases[] = {
      {"<trt:GetProfilesResponse/>", kDocuments[3].document, ""},
      {"<tds:GetRelayOutputsResponse/>", DocumentOf(&C2Json::WriteRelayOutputs), ""},
      {"<timg:GetOptionsResponse/>", DocumentOf(&C2Json::WriteImagingOptions), ""},
      {"<timg:GetImagingSettingsResponse/>", DocumentOf(&C2Json::WriteImagingSettings), ""},
      {"<tr2:GetProfilesResponse/>", DocumentOf(&C2Json::WriteProfiles2), ""},
      {"<trt:GetVideoSourceConfigurationsResponse/>",
       DocumentOf<_trt__GetVideoSourceConfigurationsResponse>(&C2Json::WriteVideoSourceConfigurations),
       R"("Configurations":"null")"},
      {"<tr2:GetVideoSourceConfigurationsResponse/>",
       DocumentOf<_tr2__GetVideoSourceConfigurationsResponse>(&C2Json::WriteVideoSourceConfigurations),
       R"("Configurations":"null")"},
      {"<trt:GetVideoEncoderConfigurationsResponse/>", DocumentOf(&C2Json::WriteVideoEncoderConfigurations),
       R"("Configurations":"null")"},
      {"<trt:GetAudioSourceConfigurationsResponse/>", DocumentOf(&C2Json::WriteAudioSourceConfigurations),
       R"("Configurations":"null")"},
      {"<trt:GetAudioEncoderConfigurationsResponse/>", DocumentOf(&C2Json::WriteAudioEncoderConfigurations),
       R"("Configurations":"null")"},
      {"<trt:GetVideoEncoderConfigurationOptionsResponse/>", DocumentOf(&C2Json::WriteVideoEncoderOptions),
       R"("Options":"null")"},
      {"<trt:GetAudioEncoderConfigurationOptionsResponse/>", DocumentOf(&C2Json::WriteAudioEncoderOptions),
       R"("Options":"null")"},
      {"<trt:GetAudioEncoderConfigurationOptionsResponse><trt:Options/></trt:GetAudioEncoderConfigurationOptionsResponse>",
       DocumentOf(&C2Json::WriteAudioEncoderOptions), R"({"Options":[]})"},
      {"<tds:GetNetworkInterfacesResponse/>", DocumentOf(&C2Json::WriteNetworkInterfaces),
       R"("GetNetworkInterfaces":"null")"},
      {"<tds:GetNTPResponse/>", DocumentOf(&C2Json::WriteNTP), R"({"GetNTP":{"NTPInformation":"null"}})"},
      {"<tds:GetScopesResponse/>", DocumentOf(&C2Json::WriteScopes), R"({"GetScopes":{"Scopes":[]}})"},
      {"<tds:GetSystemDateAndTimeResponse/>", DocumentOf(&C2Json::WriteSystemDateAndTime),
       R"({"GetSystemDateAndTime":{"SystemDateAndTime":"null"}})"},
      {"<tds:GetUsersResponse/>", DocumentOf(&C2Json::WriteUsers), R"({"GetUsers":[]})"},
      {"<trt:GetStreamUriResponse/>", DocumentOf(&C2Json::WriteStreamUri),
       R"({"GetStreamUri":{"MediaUri":"null"}})"},
      {"<tds:GetNetworkDefaultGatewayResponse/>", DocumentOf(&C2Json::WriteNetworkDefaultGateway),
       R"({"GetNetworkDefaultGateway":{"NetworkGateway":"null"}})"},
      {"<tds:GetDNSResponse/>", DocumentOf(&C2Json::WriteDNS), R"({"GetDNS":{"DNSInformation":"null"}})"},
      {"<tds:GetNetworkProtocolsResponse/>", DocumentOf(&C2Json::WriteNetworkProtocols),
       R"({"NetworkProtocols":[]})"},
      {"<trt:GetMetadataConfigurationsResponse/>", DocumentOf(&C2Json::WriteMetadataConfigurations),
       R"({"MetadataConfigurations":[]})"},
      {"<trt:GetVideoAnalyticsConfigurationsResponse/>",
       DocumentOf(&C2Json::WriteVideoAnalyticsConfigurations), R"({"VideoAnalyticsConfigurations":[]})"},
      {"<tptz:GetConfigurationsResponse/>", DocumentOf(&C2Json::WritePTZConfigurations),
       R"({"PTZGetConfigurations":[]})"},
  };
  for (const EmptyCase& entry : cases) {
    SCOPED_TRACE(entry.body);
    EXPECT_EQ(entry.document(entry.body), entry.text);
  }
}

// A camera's list may hold an entry that it marks as nil; its place stays in the list.
TEST(Writer, AnEntryTheAnswerHoldsAsAbsentIsNull) {
  // Starts with a space because it is pasted straight after an element name. It declares xsi
  // itself, since the envelope does not.
  const std::string nil = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true")";
  // The nil entry stays first in the list as null. In the entry after it the name HTTP comes out
  // as the number 0, true as 1, and the single port as a list.
  EXPECT_EQ(
      DocumentOf(&C2Json::WriteNetworkProtocols)(
          "<tds:GetNetworkProtocolsResponse><tds:NetworkProtocols" + nil +
          "/><tds:NetworkProtocols><tt:Name>HTTP</tt:Name><tt:Enabled>true</tt:Enabled><tt:Port>80</tt:Port>"
          "</tds:NetworkProtocols></tds:GetNetworkProtocolsResponse>"),
      R"({"NetworkProtocols":[null,{"Name":0, "Enabled":1, "Port":[80]}]})");
  // A list with just a nil entry gives [null], which differs from the [] of an answer without
  // users.
  EXPECT_EQ(
      DocumentOf(&C2Json::WriteUsers)("<tds:GetUsersResponse><tds:User" + nil + "/></tds:GetUsersResponse>"),
      R"({"GetUsers":[null]})");
}

// Runs field writers against a fresh answer stream and returns the bare member text, with no
// braces around it.
std::string Field(const std::function<void(std::ostream&)>& write) {
  std::ostringstream out = MakeAnswerStream();
  write(out);
  return out.str();
}

TEST(Writer, FloatsTakeTheShortestFormOfSixDigitsAndNonFiniteOnesAreAbsent) {
  // Six significant digits are kept, so 12.34567 rounds to 12.3457 and the seven digits of 1234567
  // turn into 1.23457e+06. The exponent form starts at 1000000 and below 0.0001, and trailing
  // zeros are dropped. JSON has no NaN or infinity, so these are written like an absent value.
  const std::pair<float, const char*> cases[] = {
      {25.0f, "25"},
      {0.5f, "0.5"},
      {12.34567f, "12.3457"},
      {1234567.0f, "1.23457e+06"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {1000000.0f, "1e+06"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {-22.5f, "-22.5"},
      {0.0f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), R"("null")"},
      {std::numeric_limits<float>::infinity(), R"("null")"},
      {-std::numeric_limits<float>::infinity(), R"("null")"},
  };
  for (const auto& [number, text] : cases) {
    // A lambda cannot capture a structured binding before C++20, so a named variable carries the
    // value in.
    const float value = number;
    EXPECT_EQ(Field([&](std::ostream& out) {
                C2Json::WriteFloatField(out, {"F", value, kLastMember});
              }),
              std::string(R"("F":)") + text);
  }
}

TEST(Writer, TextsLoseTheirQuotesAndEscapeWhatWouldBreakTheDocument) {
  const std::pair<std::string, const char*> cases[] = {
      {R"("")", R"("N":"")"},
      {R"(a\"b)", R"("N":"a\\b")"},
      {"line\r\nnext\ttab\b\f", R"("N":"line\r\nnext\ttab\b\f")"},
      {std::string("bell\x07"
                   "esc\x1b"
                   "nul") +
           '\0',
       R"("N":"bell\u0007esc\u001bnul\u0000")"},
      {"\xc3\xa9t\xc3\xa9", "\"N\":\"\xc3\xa9t\xc3\xa9\""},
      {"null", R"("N":"null")"},
  };
  for (const auto& [input, text] : cases) {
    const std::string& value = input;
    EXPECT_EQ(Field([&](std::ostream& out) {
                C2Json::WriteStringField(out, {"N", value, kLastMember});
              }),
              text);
  }
  // A null pointer gives "null". Members not marked kLastMember are followed by a comma and a
  // space, so fields can be written one after another.
  EXPECT_EQ(Field([](std::ostream& out) {
              const std::string* absent = nullptr;
              C2Json::WriteStringField(out, {"N", absent});
              C2Json::WriteIntField(out, {"I", -7});
              C2Json::WriteInt64Field(out, {"L", std::int64_t{60000}});
              C2Json::WriteBoolField(out, {"B", true, kLastMember});
            }),
            R"("N":"null", "I":-7, "L":60000, "B":1)");
}

// A numpunct that a host of a decimal-comma country might install, with digit grouping too.
class CommaNumbers : public std::numpunct<char> {
 protected:
  // Under this facet a plain stream would write 1234.5 as 1.234,5, so both a wrong decimal point
  // and unwanted grouping would show.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(Writer, AHostsDecimalCommaLocaleChangesNothing) {
  const std::string body = FileText(kDataDir + "imaging_settings.xml");
  const std::string golden = FileText(kDataDir + "imaging_settings.json");
  const Document document = DocumentOf(&C2Json::WriteImagingSettings);

  // The locale takes ownership of the facet, so nothing deletes it here. Streams take the global
  // locale when they are constructed, which is why the document has to be made after this line.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  EXPECT_EQ(document(body), golden);
  std::ostringstream plain;  // a caller's own stream, made under that locale
  C2Json::WriteFloatField(plain, {"F", 1234.5f, kLastMember});
  EXPECT_EQ(plain.str(), R"("F":1234.5)");
  // The EXPECTs above do not leave the test when they fail, so this line is still reached and
  // later tests get the old locale back.
  std::locale::global(previous);

  // The C locale needs its own check, because installing an unnamed C++ locale need not change it.
  // The name is copied into a string, since a later setlocale call may overwrite the buffer it
  // points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  bool comma_locale = false;
  // Spellings differ between systems. A name that is not installed returns null and leaves the
  // locale as it was, so the loop just tries the next one.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      comma_locale = true;
      break;
    }
  }
  // Without such a locale the golden text stands in and the comparison below holds trivially; the
  // skip at the end reports that. The document is made here, before the locale is restored, and
  // compared afterwards.
  const std::string under_comma_locale = comma_locale ? document(body) : golden;
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(under_comma_locale, golden);
  if (!comma_locale) GTEST_SKIP() << "no decimal-comma C locale is installed";
}

}  // namespace
}  // namespace quorix::ui::json
