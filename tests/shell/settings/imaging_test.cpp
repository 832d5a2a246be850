// A camera's picture attributes through the library's exports: what the host writes through the video
// interface's slots and its Extend commands, what it reads back, and the image rotation reaching each maker
// line's own interface.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "quorix/commands.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/profile_records.h"
#include "simulator/makers/dome/dome_page.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/makers/milesight/milesight_page.h"
#include "simulator/makers/raysharp/raysharp_page.h"
#include "simulator/makers/tvt/tvt_page.h"
#include "simulator/simulated_camera.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "Picture-7";
constexpr int32_t kRotate180 = 3;

struct Camera {
  explicit Camera(sim::CameraSettings settings, std::shared_ptr<sim::MakerPage> page = nullptr) {
    if (settings.users.empty()) settings.users = {{kUser, kPassword}};
    user = settings.users.front().name;
    password = settings.users.front().password;
    sim = std::make_unique<sim::SimulatedCamera>(settings);
    if (page) sim->AddMakerPage(std::move(page));
    EXPECT_TRUE(sim->Start());
    object = host.Connect(sim->Port(), user.c_str(), password.c_str());
  }
  ~Camera() {
    host.Disconnect();
    sim->Stop();
  }
  IQuorixVideo& Video() { return *object->interfaces.video; }

  VideoAttributeItem Read(int32_t kind) {
    VideoAttributeItem item{};
    item.kind = kind;
    EXPECT_TRUE(Video().Extend(video_extend::GET_VIDEO_ATTRIBUTE, &item, sizeof item)) << kind;
    return item;
  }
  bool Write(int32_t kind, int32_t value, int32_t value_form = 0) {
    VideoAttributeItem item{};
    item.kind = kind;
    item.value_form = value_form;
    item.range.current = value;
    item.mode_index = value;
    return Video().Extend(video_extend::SET_VIDEO_ATTRIBUTE, &item, sizeof item);
  }

  std::string user, password;
  std::unique_ptr<sim::SimulatedCamera> sim;
  test::OneCameraHost host;
  IQuorixObject* object = nullptr;
};

VIDEO_ATTRIBUTE Bytes(uint8_t brightness, int8_t contrast, int8_t saturation, uint8_t sharpness) {
  VIDEO_ATTRIBUTE attribute{};
  attribute.brightness = brightness;
  attribute.contrast = contrast;
  attribute.saturation = saturation;
  attribute.sharpness = sharpness;
  return attribute;
}

class PictureAttributes : public ::testing::TestWithParam<sim::MediaKind> {};

TEST_P(PictureAttributes, WhatTheHostWritesThroughEitherWayReadsBackOnTheCamerasRange) {
  sim::CameraSettings settings;
  settings.media = GetParam();
  settings.imaging_options.brightness = sim::FloatRange{0, 100};
  settings.imaging_options.sharpness = sim::FloatRange{-10, 10};
  Camera camera(settings);
  ASSERT_NE(camera.object, nullptr);

  // The video interface's bytes span the camera's ranges; a signed 0 is the middle.
  ASSERT_TRUE(camera.Video().SetCameraAttribute(Bytes(255, 0, -128, 0), 0, 0));
  VIDEO_ATTRIBUTE read;
  std::memset(&read, 0xA5, sizeof read);
  ASSERT_TRUE(camera.Video().GetCameraAttribute(&read, 0, 0, 0));
  EXPECT_EQ(read.brightness, 100);
  EXPECT_EQ(read.contrast, 50);
  EXPECT_EQ(read.saturation, 0);
  EXPECT_EQ(read.sharpness, static_cast<uint8_t>(-10)) << "the camera's own value, unscaled";
  EXPECT_EQ(read.reserved_6[1], 0xA5);

  VideoAttributeItem brightness = camera.Read(kAttributeBrightness);
  EXPECT_EQ(brightness.support, 1);
  EXPECT_EQ(brightness.value_form, 0);
  EXPECT_EQ(brightness.range.minimum, 0);
  EXPECT_EQ(brightness.range.maximum, 100);
  EXPECT_EQ(brightness.range.current, 100);
  EXPECT_EQ(brightness.range.default_value, 50);
  const VideoAttributeItem sharpness = camera.Read(kAttributeSharpness);
  EXPECT_EQ(sharpness.range.current, -10);
  EXPECT_EQ(sharpness.range.default_value, 0);
  EXPECT_EQ(camera.sim->RequestCount("GetOptions"), 2u) << "the second read came from what was kept";

  // One attribute through the Extend command; the write ends the kept period.
  ASSERT_TRUE(camera.Write(kAttributeContrast, 73));
  EXPECT_EQ(camera.Read(kAttributeContrast).range.current, 73);
  EXPECT_EQ(camera.sim->RequestCount("GetOptions"), 3u);
  ASSERT_TRUE(camera.Video().GetCameraAttribute(&read, 0, 0, 0));
  EXPECT_EQ(read.contrast, 73);

  VideoAttributeItem unknown{};
  unknown.kind = 3;
  EXPECT_FALSE(camera.Video().Extend(video_extend::GET_VIDEO_ATTRIBUTE, &unknown, sizeof unknown));
}

INSTANTIATE_TEST_SUITE_P(MediaAndMedia2, PictureAttributes,
                         ::testing::Values(sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2));

TEST(Rotation, EachMakerLineTurnsThePictureOverItsOwnInterface) {
  struct Line {
    const char* manufacturer;
    std::shared_ptr<sim::MakerPage> page;
    std::string user, password;
  };
  sim::MilesightPageSettings milesight;
  sim::TvtPageSettings tvt = sim::TypicalTvtCamera();
  sim::RaySharpPageSettings raysharp = sim::TypicalRaySharpCamera();
  auto milesight_page = std::make_shared<sim::MilesightPage>(milesight);
  auto tvt_page = std::make_shared<sim::TvtPage>(tvt);
  auto raysharp_page = std::make_shared<sim::RaySharpPage>(raysharp);
  const Line lines[] = {{"Kestravon_7", milesight_page, milesight.user, milesight.password},
                        {"KESTRAVON_6", tvt_page, tvt.user, tvt.password},
                        {"KESTRAVON_9", raysharp_page, raysharp.user, raysharp.password}};
  for (const Line& line : lines) {
    sim::CameraSettings settings;
    settings.manufacturer = line.manufacturer;
    settings.users = {{line.user, line.password}};
    Camera camera(settings, line.page);
    ASSERT_NE(camera.object, nullptr) << line.manufacturer;
    const VideoAttributeItem modes = camera.Read(kAttributeRotation);
    EXPECT_EQ(modes.support, 1) << line.manufacturer;
    EXPECT_EQ(modes.value_form, 2);
    EXPECT_EQ(std::string(modes.mode_names[5]), "RotateLeft90");
    EXPECT_TRUE(camera.Write(kAttributeRotation, kRotate180, 2)) << line.manufacturer;
    EXPECT_EQ(camera.sim->RequestCount("SetImagingSettings"), 0u) << "nothing goes to the imaging service";
  }
  EXPECT_EQ(milesight_page->Rotation(), 1) << "the line writes its half turn as 1";
  EXPECT_EQ(tvt_page->Rotation(), 180);
  EXPECT_EQ(raysharp_page->Image()["angle_rotation"].asString(), "180");
}

TEST(Rotation, TheLapiLineReadsAndTurnsItsRotationBesideTheImagingService) {
  sim::LapiPageSettings lapi = sim::TypicalLapiCamera();
  auto lapi_page = std::make_shared<sim::LapiPage>(lapi);
  sim::CameraSettings settings;
  settings.manufacturer = "KESTRAVON_2";
  settings.users = {{lapi.user, lapi.password}};
  Camera camera(settings, lapi_page);
  ASSERT_NE(camera.object, nullptr);
  ASSERT_TRUE(camera.Write(kAttributeRotation, kRotate180, 2));
  EXPECT_EQ(lapi_page->Document("/LAPI/V1.0/Channels/0/Image/Enhance")["ImageRotation"].asInt(), 3);
  const VideoAttributeItem modes = camera.Read(kAttributeRotation);
  EXPECT_EQ(modes.mode_index, kRotate180);
  EXPECT_EQ(modes.support, 1);
  EXPECT_EQ(camera.sim->RequestCount("SetImagingSettings"), 1u);
}

TEST(Rotation, TheSpeedDomeTakesTheRotationOverItsParameterCgi) {
  sim::DomePageSettings dome;
  auto dome_page = std::make_shared<sim::DomePage>(dome);
  sim::CameraSettings settings;
  settings.manufacturer = "Kestravon_4";
  settings.users = {{dome.user, dome.password}};
  Camera camera(settings, dome_page);
  ASSERT_NE(camera.object, nullptr);
  ASSERT_TRUE(camera.Write(kAttributeRotation, kRotate180, 2));
  EXPECT_EQ(dome_page->Setting("Image.I0.Appearance.Rotation"), "rotate");
  EXPECT_EQ(camera.Read(kAttributeRotation).support, 2) << "the dome tells no current rotation";
}

}  // namespace
}  // namespace quorix
