#include "makers/ability/ability_line.h"

#include "makers/ability/ability_cgi.h"

namespace quorix::makers {
namespace {

class AbilityLine final : public StreamMaker {
 public:
  explicit AbilityLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
    m_client.SetSettingsFile(login.onvif_ini);
  }

  bool GetStreamCapsIni(ProfileIniBuffer* record) override {
    return Guarded([&] { return m_client.GetStreamCapsIni(record); });
  }
  bool GetStreamSettings(MakerStreamSettings& settings) override {
    return Guarded([&] { return m_client.GetEncoderConfig(&settings); });
  }
  bool SetStreamSettings(const MakerStreamSettings& settings) override {
    return Guarded([&] { return m_client.SetEncoderConfig(&settings); });
  }
  bool SetRotation(ImageCode code) override {
    return Guarded([&] { return m_client.SetFlipRotation(code); });
  }

 private:
  // Nothing thrown below (memory, the cipher) reaches the host's call.
  template <class Operation>
  static bool Guarded(Operation operation) {
    try {
      return operation();
    } catch (...) {
      return false;
    }
  }

  CAbilityCgi m_client;
};

}  // namespace

std::unique_ptr<StreamMaker> MakeAbilityLine(const MakerLogin& login) {
  return std::make_unique<AbilityLine>(login);
}

}  // namespace quorix::makers
