// The device's own settings of one connection: users, network, clock, reboot and factory default, firmware.
// The camera object makes one per connection from the connection and what the probe learnt, and answers
// the host's device commands from its parts.
#pragma once

#include "camera/camera_link.h"
#include "control/device/clock_sync.h"
#include "control/device/device_facts.h"
#include "control/device/firmware_update.h"
#include "control/device/maintenance.h"
#include "control/device/network_settings.h"
#include "control/device/user_accounts.h"

namespace quorix::control {

class DeviceControl {
 public:
  // `makers` may be null: the makers' roads then answer false and send nothing.
  DeviceControl(camera::CameraLink& link, const DeviceFacts& facts, DeviceMakerRoads* makers = nullptr)
      : m_users(link),
        m_maintenance(link, facts, makers),
        m_network(link, m_maintenance),
        m_clock(link, facts, makers),
        m_firmware(link, makers) {}
  DeviceControl(const DeviceControl&) = delete;
  DeviceControl& operator=(const DeviceControl&) = delete;

  UserAccounts& Users() { return m_users; }
  Maintenance& Reboots() { return m_maintenance; }
  NetworkSettings& Network() { return m_network; }
  ClockSync& Clock() { return m_clock; }
  FirmwareUploader& Firmware() { return m_firmware; }

 private:
  UserAccounts m_users;
  Maintenance m_maintenance;
  NetworkSettings m_network;
  ClockSync m_clock;
  FirmwareUploader m_firmware;
};

}  // namespace quorix::control
