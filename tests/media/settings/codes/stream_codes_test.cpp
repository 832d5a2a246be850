/*
 * Checks the conversions between the host's quality and frame-rate numbers and the camera's. The
 * quality tests run under a log capture, so they also settle which inputs are reported: values on
 * the scale convert silently, others give 3 and one line each.
 */
#include "media/settings/codes/stream_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"

namespace quorix::media::settings {
namespace {

struct LoggedLines {
  LoggedLines() {
    SetLogWatcher([this](std::string_view line) { lines.emplace_back(line); });
  }
  // The watcher holds this object's address, so it must be removed before the lines are destroyed;
  // copying is deleted for the same reason.
  ~LoggedLines() { SetLogWatcher(nullptr); }
  LoggedLines(const LoggedLines&) = delete;
  LoggedLines& operator=(const LoggedLines&) = delete;
  std::vector<std::string> lines;
};

TEST(StreamCodesTest, HostQualityMapsToTheOddOnvifQualitiesAndBack) {
  const LoggedLines log;
  const int32_t onvif_of_host[] = {5, 9, 7, 5, 3, 1};
  for (int32_t host = 0; host <= 5; ++host) EXPECT_EQ(HostQualityToOnvif(host), onvif_of_host[host]) << host;
  // Starts at 1 because host 0 and host 3 both become 5, and 5 comes back as 3.
  for (int32_t host = 1; host <= 5; ++host) EXPECT_EQ(OnvifQualityToHost(HostQualityToOnvif(host)), host);
  for (const int32_t even : {2, 4, 6, 8}) EXPECT_EQ(OnvifQualityToHost(even), 3);
  EXPECT_TRUE(log.lines.empty());
}

TEST(StreamCodesTest, QualitiesOffTheScaleGiveTheMiddleWithALogLine) {
  const LoggedLines log;
  EXPECT_EQ(HostQualityToOnvif(6), 3);
  EXPECT_EQ(HostQualityToOnvif(-1), 3);
  EXPECT_EQ(OnvifQualityToHost(10), 3);
  EXPECT_EQ(OnvifQualityToHost(0), 3);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"Input Quality Inalid(6) \n", "Input Quality Inalid(-1) \n",
                                      "Input Quality Inalid(10) \n", "Input Quality Inalid(0) \n"}));
}

TEST(StreamCodesTest, HostFrameRatesOfAThousandOrMoreAreThousandths) {
  EXPECT_EQ(HostFrameRate(25000), 25);
  EXPECT_EQ(HostFrameRate(1000), 1);
  EXPECT_EQ(HostFrameRate(999), 999);
  EXPECT_EQ(HostFrameRate(0), 0);
}

}  // namespace
}  // namespace quorix::media::settings
