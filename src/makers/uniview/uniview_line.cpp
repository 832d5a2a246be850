#include "makers/uniview/uniview_line.h"

#include "makers/uniview/uniview_cgi.h"

namespace quorix::makers {
namespace {

class UniviewLine final : public StreamMaker {
 public:
  explicit UniviewLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
  }
  bool GetStreamCapsIni(ProfileIniBuffer* record) override {
    return m_client.GetVideoCapabilitiesIni(record);
  }
  bool GetStreamSettings(MakerStreamSettings& settings) override {
    return m_client.GetStreamDetailInfos(&settings);
  }
  bool SetStreamSettings(const MakerStreamSettings& settings) override {
    return m_client.SetVideoMode(&settings);
  }
  bool SetRotation(ImageCode /*code*/) override { return false; }

 private:
  CUniviewCgi m_client;
};

}  // namespace

std::unique_ptr<StreamMaker> MakeUniviewLine(const MakerLogin& login) {
  return std::make_unique<UniviewLine>(login);
}

}  // namespace quorix::makers
