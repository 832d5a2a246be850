#include "control/device/maintenance.h"

#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "control/device/device_service.h"

namespace quorix::control {

Maintenance::Maintenance(camera::CameraLink& link, DeviceFacts facts, DeviceMakerRoads* makers)
    : m_link(link), m_facts(std::move(facts)), m_makers(makers) {}

bool Maintenance::Reboot(bool log) {
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  _tds__SystemReboot request;
  _tds__SystemRebootResponse response;
  const bool ok = device.Call(&DeviceBindingProxy::SystemReboot, request, response).Ok();
  if (log) Log(ok ? "[ONVIF QRX] System reboot OK\n" : "[ONVIF QRX] System reboot Fail\n");
  return ok;
}

bool Maintenance::SystemReboot() { return Reboot(true); }

bool Maintenance::SendSystemReboot() { return Reboot(false); }

bool Maintenance::FactoryReset() {
  if (!Connected(m_link)) return false;
  if (camera::BrandRules(m_facts.manufacturer, m_facts.model, {}).IsKestravon9()) {
    // These cameras take no factory default over ONVIF: their maker's login is all that is sent, and the
    // camera keeps its settings, so the host is told that nothing was reset.
    if (m_makers != nullptr) m_makers->MakerLogin();
    Log("<R_KVLine> FactoryReset %d \n", 0);
    return false;
  }
  DeviceService device(m_link);
  _tds__SetSystemFactoryDefault request;
  request.FactoryDefault = tt__FactoryDefaultType::Hard;
  _tds__SetSystemFactoryDefaultResponse response;
  const bool ok = device.Call(&DeviceBindingProxy::SetSystemFactoryDefault, request, response).Ok();
  Log(ok ? "[ONVIF QRX] SetSystemFactoryDefault OK\n" : "[ONVIF QRX] SetSystemFactoryDefault Fail\n");
  return ok;
}

bool Maintenance::SetScopes(const std::vector<std::string>& scopes) {
  DeviceService device(m_link);
  if (!device.Connected() || scopes.empty()) return false;
  _tds__SetScopes request;
  request.Scopes = scopes;
  _tds__SetScopesResponse response;
  return device.Call(&DeviceBindingProxy::SetScopes, request, response).Ok();
}

}  // namespace quorix::control
