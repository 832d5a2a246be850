// The module's stream enabling of a Uniview camera known only by its address: the document read, the one
// entry switched on, the "Data" sent back, and the outcome in the result and the log.
#include "makers/uniview/uniview_stream_enabling.h"

#include <gtest/gtest.h>

#include <mutex>

#include "base/log.h"
#include "makers/uniview/uniview_answer.h"
#include "uniview_camera.h"

namespace quorix::makers {
namespace {

using sim::UniviewFault;

constexpr char kDetail0[] = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
constexpr char kPassword[] = "Uni\"View 9";

class UniviewStreamEnablingTest : public UniviewCamera {
 protected:
  void SetUp() override {
    UniviewCamera::SetUp();
    SetLogWatcher([this](std::string_view line) {
      std::lock_guard guard(m_log_lock);
      m_log.append(line);
    });
  }
  void TearDown() override { SetLogWatcher(nullptr); }

  bool Enable(uint32_t stream_index) {
    return m_enabling.EnableStreamForUniview("127.0.0.1", "admin", kPassword, stream_index, Port());
  }
  std::string Log() {
    std::lock_guard guard(m_log_lock);
    return m_log;
  }
  std::vector<sim::MakerCall> Puts() const {
    std::vector<sim::MakerCall> puts;
    for (const sim::MakerCall& call : Authorized()) {
      if (call.method == "PUT") puts.push_back(call);
    }
    return puts;
  }

  UniviewStreamEnabling m_enabling;
  std::mutex m_log_lock;
  std::string m_log;
};

TEST_F(UniviewStreamEnablingTest, TheChosenStreamIsSwitchedOnAndTheDataObjectSentBack) {
  const Json::Value before = m_page->Streams();
  ASSERT_TRUE(Enable(2));

  EXPECT_EQ(Requests(),
            (std::vector<std::string>{std::string("GET ") + kDetail0, std::string("PUT ") + kDetail0}));
  const auto puts = Puts();
  ASSERT_EQ(puts.size(), 1U);
  EXPECT_EQ(puts[0].Header("User-Agent"), "KesULAPI");
  EXPECT_EQ(puts[0].Header("Accpet-Encoding"), "gzip, deflate");
  EXPECT_EQ(puts[0].body.back(), '\n');
  Json::Value expected = before;
  expected["VideoStreamInfos"][2]["Enabled"] = 1;
  EXPECT_EQ(puts[0].body, uniview::CompactJson(expected));
  EXPECT_EQ(m_page->Streams(), expected);
  EXPECT_NE(Log().find("[ONVIF QRX] EnableStreamForUniview success!\n"), std::string::npos);
}

TEST_F(UniviewStreamEnablingTest, TheDigestCountIsDecimalFromZeroAndGoesOnOverCommands) {
  ASSERT_TRUE(Enable(0));
  ASSERT_TRUE(Enable(1));
  std::vector<std::string> counts;
  for (const sim::MakerCall& call : Authorized())
    counts.push_back(sim::DigestField(call.Header("Authorization"), "nc"));
  EXPECT_EQ(counts, (std::vector<std::string>{"00000000", "00000001", "00000002", "00000003"}));
}

TEST_F(UniviewStreamEnablingTest, AStreamBeyondTheListSendsTheDocumentBackUnchanged) {
  const Json::Value before = m_page->Streams();
  ASSERT_TRUE(Enable(7));
  ASSERT_EQ(Puts().size(), 1U);
  EXPECT_EQ(Puts()[0].body, uniview::CompactJson(before));
}

TEST_F(UniviewStreamEnablingTest, AFailedReadSendsNothingAndIsFalse) {
  struct Case {
    UniviewFault fault;
    const char* line;
  };
  const Case cases[] = {{UniviewFault::kError, "[ONVIF QRX] EnableStreamForUniview get fail\n"},
                        {UniviewFault::kRefused, "[ONVIF QRX] EnableStreamForUniview get fail\n"},
                        {UniviewFault::kNotJson, "[ONVIF QRX] EnableStreamForUniview set fail\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(FaultName(c.fault));
    m_page->SetFault(kDetail0, c.fault, "GET");
    EXPECT_FALSE(Enable(1));
    EXPECT_NE(Log().find(c.line), std::string::npos);
  }
  EXPECT_TRUE(Puts().empty());
}

TEST_F(UniviewStreamEnablingTest, AnAnswerWithoutDataIsNotSentBack) {
  const std::string body = m_enabling.Body();
  for (const char* answer : {R"({"Response":{"StatusCode":0}})", R"({"Response":{"Data":"null"}})",
                             R"({"Response":{"Data":[1]}})", R"({"Response":[]})", "null"}) {
    SCOPED_TRACE(answer);
    EXPECT_FALSE(m_enabling.LapiEnableStreamInJson(answer, 0));
    EXPECT_EQ(m_enabling.Body(), body);
  }
  EXPECT_TRUE(m_enabling.LapiEnableStreamInJson(R"({"Response":{"Data":{"Other":"x"}}})", 0));
  EXPECT_EQ(m_enabling.Body(), "{\"Other\":\"x\"}\n");
}

TEST_F(UniviewStreamEnablingTest, APutThatTheCameraDoesNotTakeIsFalse) {
  for (const UniviewFault fault : kFaults) {
    SCOPED_TRACE(FaultName(fault));
    m_page->SetFault(kDetail0, fault, "PUT");
    EXPECT_FALSE(Enable(1));
  }
  EXPECT_NE(Log().find("[ONVIF QRX] EnableStreamForUniview put fail\n"), std::string::npos);
}

TEST_F(UniviewStreamEnablingTest, AHostThatCouldReshapeTheAddressSendsNothing) {
  for (const char* host : {"127.0.0.1/evil", "127.0.0.1\r\nX: y", "user@127.0.0.1", ""}) {
    EXPECT_FALSE(m_enabling.EnableStreamForUniview(host, "admin", kPassword, 0, Port()));
  }
  EXPECT_FALSE(m_enabling.EnableStreamForUniview(nullptr, "admin", kPassword, 0, Port()));
  EXPECT_FALSE(m_enabling.EnableStreamForUniview("127.0.0.1", nullptr, kPassword, 0, Port()));
  EXPECT_EQ(m_page->Calls().Count(), 0U);
}

}  // namespace
}  // namespace quorix::makers
