#include "makers/raysharp/raysharp_line.h"

#include "makers/raysharp/raysharp_cgi.h"

namespace quorix::makers {
namespace {

// One client for the whole task, so that the settings writer's read and write share its login.
class RaySharpLine final : public StreamMaker {
 public:
  explicit RaySharpLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
  }
  bool GetStreamCapsIni(ProfileIniBuffer* record) override { return m_client.GetStreamCapsIni(record); }
  bool GetStreamSettings(MakerStreamSettings& settings) override {
    return m_client.GetStreamConfig(&settings);
  }
  bool SetStreamSettings(const MakerStreamSettings& settings) override {
    return m_client.SetStreamConfig(&settings);
  }
  bool SetRotation(ImageCode code) override { return m_client.SetImageControl(code); }

 private:
  CRaySharpCgi m_client;
};

}  // namespace

std::unique_ptr<StreamMaker> MakeRaySharpLine(const MakerLogin& login) {
  return std::make_unique<RaySharpLine>(login);
}

}  // namespace quorix::makers
