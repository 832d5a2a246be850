// A camera's pan, tilt and zoom: the host's numbered PTZ commands, combined moves, the position in the
// host's 0 to 1000 scale, area zoom, presets and the stored preset list, the dome information, and the
// maker's speed-dome CGI commands. Made per connection from the link and what the probe learnt, so that
// nothing of one camera answers for the next.
//
// Every operation runs on its caller's thread under the component's own lock, never the camera object's:
// PTZ calls of one camera are serialised among themselves, and a stop does not wait behind a settings
// command or a firmware upload. Moves and stops answer false even when the camera accepted them, as hosts
// have always seen it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/thread_annotations.h"
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "platform/socket.h"

struct PresetCmdRecord;
struct PtzCommandRecord;
struct QuorixDomeInfo;

namespace quorix::onvif {
struct SoapOutcome;
}

namespace quorix::control {

struct CameraTexts;

// A preset of the stored list: at most 31 characters of each text, in the order the camera listed them.
struct PtzPreset {
  std::string name;
  std::string token;
};

// What the probe learnt of the camera that PTZ needs.
struct PtzFacts {
  std::string profile_token;            // of the connection's stream
  std::string ptz_configuration_token;  // of the first profile; empty when it has none
  // The first profile's default continuous velocity spaces; sent even when empty.
  std::string pan_tilt_velocity_space;
  std::string zoom_velocity_space;
  std::string video_source_token;  // of the chosen profile
  bool imaging = false;            // the camera offers an imaging service
  bool ptz_enabled = false;        // the camera listed a PTZ node
  bool dome = false;               // the dome whose slow combined moves are raised to a least speed
  std::string manufacturer;        // as the camera sent them
  std::string model;
  int max_presets = 0;  // of the first PTZ node; only printed
  // The exposure iris: the value as last read, the range, and the amount of one iris command.
  float iris_value = 0;
  float iris_min = 0;
  float iris_max = 0;
  int32_t iris_step = 0;
  std::vector<PtzPreset> presets;  // the stored list, which the component owns from now on
  // The speed-dome CGI: the connection record's time-out in milliseconds, and the firmware number that
  // picks the Digest road (0 for cameras of other makers).
  int cgi_timeout_ms = 0;
  uint32_t firmware_number = 0;
  camera::RuleFolders folders;  // where the preset and dome rules find their INI files
};

// The roads that go through a maker's own client. Null today; each road is then false.
class PtzMakerRoads {
 public:
  // One request to the maker's LAPI interface (`method` "GET" or "PUT"), answering the camera's Digest
  // challenge; true when the camera finally answered 200.
  virtual bool LapiRequest(const std::string& url, std::string_view method, std::string_view body) = 0;
  // One of the maker's numbered LAPI commands (patrols, recorded patrols, auto tracking, the PTZ
  // capability query 46); true when it succeeded.
  virtual bool SendLapiCommand(int32_t command, int32_t value) = 0;
  // Starts or stops cruise `index` (from 0) through the maker's XML interface.
  virtual bool RunCruise(int32_t index, bool start) = 0;

 protected:
  ~PtzMakerRoads() = default;
};

class PtzControl {
 public:
  // `maker` may be null; it must outlive the component.
  PtzControl(camera::CameraLink& link, PtzFacts facts, PtzMakerRoads* maker = nullptr);
  ~PtzControl();
  PtzControl(const PtzControl&) = delete;
  PtzControl& operator=(const PtzControl&) = delete;

  // The host's numbered PTZ command (0 to 101); `channel` plays no part; `record` may be null and is read
  // or written by commands 51, 52 and 100 only.
  bool SendPTZCommand(int32_t command, int32_t value, int32_t channel, PtzCommandRecord* record);
  // The five-byte command: a code 0 to 26 for a combination of directions, and three speeds of 24ths.
  bool CombinedMove(int32_t code, int32_t pan, int32_t tilt, int32_t zoom);
  // The host's rectangle of a command of at least 28 bytes, to zoom into (byte 1 = 120) or out of (121).
  bool AreaZoomInOut(PtzCommandRecord* record);
  // The host's dome record; true, also for a null record.
  bool GetDomeInfo(QuorixDomeInfo* dome);
  // The maker's speed-dome CGI command 1 to 48; `reply`, when given, receives the camera's reply on the
  // Basic road. True when the camera answered with success.
  bool SendPTZCgi(uint16_t command, std::string* reply);

  // Moves to the scaled position of the record's command bytes; true when the camera took the move, false
  // when it refused it, for a command shorter than 9 bytes, and when the ranges cannot be read. Command 52
  // of the switch answers false all the same.
  bool AbsoluteMove(PtzCommandRecord* record);

  // Stores the present position as preset `number` (from 1), then re-reads the list; false in every case.
  bool SetPresetCmd(int32_t number);
  // The host's preset record: list, go to, set or remove.
  bool setNewPresetCmd(PresetCmdRecord* record);
  // The name of the stored preset that host number `number` maps to, into the 31 bytes of the host's `name`
  // (untouched when none matches); true.
  bool PresetNumberToName(int32_t number, char* name);

  // The speed-dome CGI socket, for the maker's speed-dome parameter sender, which shares it and takes the
  // lock itself around more than one step: it holds CgiLock() while it uses CgiSocketHeld(). The socket is
  // closed between exchanges.
  Mutex& CgiLock() RETURN_CAPABILITY(m_cgiLock) { return m_cgiLock; }
  // Unannotated: the dome sender holds CgiLock() through its transport's MakerCgiLock(), which the analysis
  // cannot follow back here.
  platform::SocketHandle& CgiSocketHeld() { return m_cgiSocket; }

  std::vector<PtzPreset> Presets() const;
  float IrisValue() const;

 private:
  struct KeptRequests;

  // The switch's cases and the operations' bodies, each under the lock.
  bool InitPTZRequests() REQUIRES(m_lock);
  bool Move(int32_t command, int32_t value) REQUIRES(m_lock);
  bool Zoom(int32_t command, int32_t value) REQUIRES(m_lock);
  onvif::SoapOutcome Stop(bool pan_tilt, bool zoom) REQUIRES(m_lock);
  bool Patrol(int32_t command, int32_t value) REQUIRES(m_lock);
  bool Imaging(int32_t command, int32_t value, PtzCommandRecord* record) REQUIRES(m_lock);
  void Iris(int32_t command, int32_t value) REQUIRES(m_lock);
  bool SendExposure() REQUIRES(m_lock);
  bool ExposureQuery(PtzCommandRecord* record) REQUIRES(m_lock);
  // The absolute ranges, read once per connection; true when they are loaded.
  bool GetPTZConfigurationOptions() REQUIRES(m_lock);
  // The camera's position, scaled, into the record's answer.
  void GetPTZStatus(PtzCommandRecord* record) REQUIRES(m_lock);
  bool MoveTo(PtzCommandRecord* record) REQUIRES(m_lock);
  bool GotoPreset(int32_t number) REQUIRES(m_lock);
  std::string StoredPresetSearch(int32_t number) REQUIRES(m_lock);
  void StorePreset(int32_t number) REQUIRES(m_lock);
  bool ReadPresets() REQUIRES(m_lock);
  CameraTexts Texts() const REQUIRES(m_lock);
  bool PresetList(PresetCmdRecord& record, const char* camera_time) REQUIRES(m_lock);
  bool PresetGoto(const PresetCmdRecord& record) REQUIRES(m_lock);
  bool PresetSet(const PresetCmdRecord& record) REQUIRES(m_lock);
  bool PresetRemove(const PresetCmdRecord& record) REQUIRES(m_lock);

  camera::CameraLink& m_link;
  const PtzFacts m_facts;
  const camera::BrandRules m_rules;
  PtzMakerRoads* const m_maker;

  mutable Mutex m_lock;  // every operation, so that the kept requests and the lists stay whole
  std::unique_ptr<KeptRequests> m_kept GUARDED_BY(m_lock);
  std::vector<PtzPreset> m_presets GUARDED_BY(m_lock);
  float m_irisValue GUARDED_BY(m_lock);

  // The absolute ranges of the first pan-tilt and zoom position spaces, once read.
  bool m_rangesLoaded GUARDED_BY(m_lock) = false;
  float m_panMin GUARDED_BY(m_lock) = 0, m_panMax GUARDED_BY(m_lock) = 0, m_tiltMin GUARDED_BY(m_lock) = 0,
                 m_tiltMax GUARDED_BY(m_lock) = 0, m_zoomMin GUARDED_BY(m_lock) = 0,
                 m_zoomMax GUARDED_BY(m_lock) = 0;
  std::string m_panTiltPositionSpace GUARDED_BY(m_lock);
  std::string m_zoomPositionSpace GUARDED_BY(m_lock);

  // The speed-dome CGI channel, whose socket the maker's parameter sender shares under the same lock.
  Mutex m_cgiLock;
  platform::SocketHandle m_cgiSocket GUARDED_BY(m_cgiLock);
  std::string m_basicCredentials;
};

}  // namespace quorix::control
