#include "control/device/maintenance.h"

#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/questions/maintenance_questions.h"
#include "control/device/device_fields.h"

namespace quorix::control {

Maintenance::Maintenance(camera::CameraLink& link, DeviceFacts facts, DeviceMakerRoads* makers)
    : m_link(link), m_facts(std::move(facts)), m_makers(makers) {}

bool Maintenance::Reboot(bool log) {
  if (!Connected(m_link)) return false;
  const bool ok = camera::SystemReboot(m_link).Ok();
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
  const bool ok = camera::SetSystemFactoryDefault(m_link, camera::FactoryDefault::kHard).Ok();
  Log(ok ? "[ONVIF QRX] SetSystemFactoryDefault OK\n" : "[ONVIF QRX] SetSystemFactoryDefault Fail\n");
  return ok;
}

bool Maintenance::SetScopes(const std::vector<std::string>& scopes) {
  if (!Connected(m_link) || scopes.empty()) return false;
  return camera::SetScopes(m_link, scopes).Ok();
}

}  // namespace quorix::control
