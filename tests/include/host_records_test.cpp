// Host records are copied, zeroed and passed by value as plain bytes: each must stay a trivial,
// standard-layout struct, or our compiler would pass it differently from the host's and offsetof would lie.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "quorix/camera_info.h"
#include "quorix/camera_setting.h"
#include "quorix/connect.h"
#include "quorix/events.h"
#include "quorix/extend_records.h"
#include "quorix/fish_eye.h"
#include "quorix/image_setting.h"
#include "quorix/interface_records.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"
#include "quorix/set_info_records.h"

namespace {

// Guards the memory layout of the host's records, partly while compiling and partly by looking at
// bytes. AllPlain holds each listed record to two type traits, and the tests copy codec tags and
// one filled record into byte arrays to compare them with the bytes expected.
template <typename... Records>
constexpr bool AllPlain() {
  // A single default member initialiser or constructor of its own can make a record non-trivial,
  // and a virtual function breaks both traits.
  return ((std::is_trivial_v<Records> && std::is_standard_layout_v<Records>)&&...);
}
static_assert(
    AllPlain<QuorixConnectInfo, QuorixCameraInfo, QuorixCameraAccess, QuorixCameraEntry, QuorixChannelEntry,
             WebCfgDlgParam, ProfileEditParam, HostEventRecord, QuorixSystemTime, IoStatusRecord, VaEventHead,
             VaPayloadHeader, VaPullPayload, PullGiveUpNotice, HostEventSettings, ExtendValueParam,
             ModelTextParam, LapiStreamsParam, LapiCommandParam, QuorixFishEyeInfo, OnvifImageSetting,
             VIDEO_ATTRIBUTE, QuorixCapability, QuorixOutputStatus, PtzCommandRecord, QuorixDomeInfo,
             IoDetailInfo, QuorixAccountInfo, QuorixNetworkParam, QuorixAccountParam, AUD_EXTRA_DATA1,
             QuorixAudioData, QuorixObjectInterfaces, QuorixFrameSource, QuorixVideoFrame, KsrAudioBlock,
             KsrBindIpEvent, KsrExtendData, EnableStreamsParam, OnvifSetInfoParam, OnvifDeviceInfo,
             OnvifProfileInfo, OnvifResolution, OnvifEncoderOptions, OnvifEncoderOptionsList>());

// For KAVC the first byte must be 'K', 0x4B; on a little-endian machine the tag's number is
// therefore 0x4356414B, with the last character in the highest byte.
TEST(HostRecords, FourCharacterTagsStartWithTheirFirstCharacterInMemory) {
  const struct {
    uint32_t tag;
    const char* text;
  } tags[] = {
      {quorix::kCodecJpeg, "KJPG"},  {quorix::kCodecMpeg4H, "KM4H"}, {quorix::kCodecMpeg40, "KM40"},
      {quorix::kCodecMpeg4, "KMP4"}, {quorix::kCodecH264, "KAVC"},
  };
  for (const auto& row : tags) {
    char bytes[4];
    std::memcpy(bytes, &row.tag, sizeof(bytes));
    // The length is passed because the four bytes have no terminating zero.
    EXPECT_EQ(std::string(bytes, 4), row.text);
  }
  EXPECT_EQ(std::string(quorix::kEventTag, 4), "KeSt");
}

// Four different values make a swap of two fields show: 128 is 0x80 at byte 1, -1 is 0xFF at 2, -2
// is 0xFE at 4, and 8 stands at 5. The {} zeroes the fields not set here; bytes 0, 3, 6 and 7 must
// read 0.
TEST(HostRecords, VideoAttributeHasTheHostsBytePositions) {
  VIDEO_ATTRIBUTE attribute{};
  attribute.brightness = 128;
  attribute.contrast = -1;
  attribute.saturation = -2;
  attribute.sharpness = 8;
  unsigned char bytes[sizeof(attribute)];
  std::memcpy(bytes, &attribute, sizeof(bytes));
  const unsigned char expected[] = {0x00, 0x80, 0xFF, 0x00, 0xFE, 0x08, 0x00, 0x00};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof(bytes)));
}

}  // namespace
