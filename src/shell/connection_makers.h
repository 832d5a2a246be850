// The makers' roads of one connection: the camera object's LAPI component, the speed domes' parameter CGI
// over the maker-CGI socket that PTZ shares, and the one-task clients that PTZ and the device settings reach
// through their maker seams. Made when a connection is logged in, gone with it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "control/device/device_facts.h"
#include "control/ptz/ptz_control.h"
#include "makers/client/maker_sender.h"
#include "makers/client/stream_maker.h"
#include "makers/dome/speed_dome_cgi.h"
#include "makers/lapi/lapi_channel.h"

namespace quorix {

struct MakerConnection {
  makers::MakerLogin login;  // the connection record's host, port and login, ONVIF.ini beside the library
  std::string manufacturer;
  std::string model;
  int32_t firmware_number = 0;
  int32_t cgi_timeout_ms = 0;
  // The connection's switch: its disconnection ends the makers' pauses and socket exchanges. Null without.
  onvif::AbortSwitch* abort = nullptr;
};

class ConnectionMakers final : public control::PtzMakerRoads, public control::DeviceMakerRoads {
 public:
  // `lapi_count` is the camera object's Digest count, which outlives every connection.
  ConnectionMakers(MakerConnection connection, makers::DigestCounter& lapi_count);
  ~ConnectionMakers() override;
  ConnectionMakers(const ConnectionMakers&) = delete;
  ConnectionMakers& operator=(const ConnectionMakers&) = delete;

  // The PTZ component whose maker-CGI socket the speed domes share; null until it is made.
  void AttachPtz(control::PtzControl* ptz);

  makers::LapiChannel& Lapi() { return m_lapi; }
  makers::CSpeedDomeCgi& SpeedDome() { return *m_speedDome; }

  // PtzMakerRoads.
  bool LapiRequest(const std::string& url, std::string_view method, std::string_view body) override;
  bool SendLapiCommand(int32_t command, int32_t value) override;
  bool RunCruise(int32_t index, bool start) override;

  // DeviceMakerRoads.
  bool SetTimeSyncMode() override;
  bool MakerLogin() override;
  bool UpgradeFirmware(const std::string& path) override;

 private:
  class DomeSockets;

  MakerConnection m_connection;
  makers::LapiChannel m_lapi;
  std::unique_ptr<DomeSockets> m_domeSockets;
  std::unique_ptr<makers::CSpeedDomeCgi> m_speedDome;
};

// The maker's activation state of a camera of the line that must be activated: 0 not activated,
// 1 activated, -1 not known.
int MakerActivationState(const makers::MakerLogin& camera);

// The presets that a camera of the LAPI line lists over its own interface; nothing when the answer could
// not be used.
std::optional<std::vector<makers::LapiPreset>> ReadLapiPresets(const makers::MakerLogin& camera,
                                                               makers::DigestCounter& lapi_count);

// One LAPI GET with the camera's login: the answer's body, nothing when the request failed.
std::optional<std::string> LapiGetBody(const makers::MakerLogin& camera, makers::DigestCounter& lapi_count,
                                       const std::string& url);

}  // namespace quorix
