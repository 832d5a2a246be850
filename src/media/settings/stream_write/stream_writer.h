// Writes the host's stream settings to a camera: the makers' lines through their own interfaces, the speed
// dome through its parameter update, and every other camera through the video encoder configurations of
// Media2 or Media, with the LAPI line's capture mode and rate-control commands and the maker's plus service
// beside them. Made for one command, under the camera object's lock.
//
//   StreamSettingsWriter writer(*m_link, facts, makers);
//   if (writer.SetCurProfile(record)) ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "camera/brand_rules.h"
#include "makers/client/stream_maker.h"
#include "makers/maker_lines.h"
#include "quorix/video_settings.h"

namespace quorix::camera {
class CameraLink;
struct VideoEncoderModel;
}  // namespace quorix::camera

namespace quorix::media::settings {

// What the writer knows of the camera from its connection.
struct StreamWriteFacts {
  std::string manufacturer;  // as the camera sent it
  std::string model;
  camera::RuleFolders folders;
  bool media2 = false;
  int video_source_count = 1;
  std::string camera_address;    // the host's address of the camera, as the log lines name it
  const void* object = nullptr;  // the camera object, likewise
};

// The makers' roads of the connection that the writer takes besides ONVIF.
class StreamWriteMakers {
 public:
  // The LAPI line's capture mode; the frame rate goes in and comes back as the mode allows.
  virtual bool SetCaptureMode(int32_t width, int32_t height, int32_t* frame_rate) = 0;
  // One numbered LAPI command (50 CBR, 51 VBR, 52 smart) for a stream.
  virtual bool SendLapiCommand(int32_t command, int32_t stream) = 0;
  // The speed dome's parameter update.
  virtual bool SendDomeUpdate(const std::string& update) = 0;
  // The settings client of a maker's line; null for none.
  virtual std::unique_ptr<makers::StreamMaker> MakeStreamMaker(makers::MakerLine line) = 0;

 protected:
  ~StreamWriteMakers() = default;
};

class StreamSettingsWriter {
 public:
  StreamSettingsWriter(camera::CameraLink& link, StreamWriteFacts facts, StreamWriteMakers& makers);

  // Command 0x147: the record's streams, in the order of the camera's profiles. Streams already written stay
  // written when a later one fails.
  bool SetCurProfile(const VS_SETTING3* record);
  // "SET_RESO": one stream; the streams before it keep the camera's settings.
  bool SetReso(const RESO_SETTING* reso);
  // The makers' lines: read the camera's streams, edit them with the record, write them back.
  bool SetVSSetting3(const VS_SETTING3* record);
  // The speed dome: one parameter update for all of the record's streams.
  bool Codec_Reso_RateControl(const VS_SETTING3* record);
  // The maker's plus service: the H.265 and rate-control marks of one encoder.
  bool SetPlusVideoEncoder(bool h265, bool vbr, const std::string& token);

 private:
  bool WriteMedia2(const VS_SETTING3& record, const std::string& camera_time);
  bool WriteMedia(const VS_SETTING3& record, const std::string& camera_time);
  bool WriteMedia2Stream(const VsStreamSetting& block, const camera::VideoEncoderModel& camera, int stream,
                         const std::string& camera_time);
  bool WriteMediaStream(const VsStreamSetting& block, const camera::VideoEncoderModel& camera, int stream,
                        const std::string& camera_time);
  bool MakerRoad() const;
  bool SpeedDome() const;
  bool LapiLineAsSent() const;
  const char* CameraAddress() const;
  const char* DeviceAddress() const;

  camera::CameraLink& m_link;
  StreamWriteFacts m_facts;
  camera::BrandRules m_rules;
  StreamWriteMakers& m_makers;
};

}  // namespace quorix::media::settings
