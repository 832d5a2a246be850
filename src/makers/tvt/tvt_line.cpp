#include "makers/tvt/tvt_line.h"

#include "makers/tvt/tvt_cgi.h"

namespace quorix::makers {
namespace {

// The client's operations throw nothing; the image codes are its actions.
class TvtLine final : public StreamMaker {
 public:
  explicit TvtLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
  }

  bool GetStreamCapsIni(ProfileIniBuffer* record) override { return m_client.GetStreamCapsIni(record); }
  bool GetStreamSettings(MakerStreamSettings& settings) override {
    return m_client.GetVideoStreamConfig(&settings);
  }
  bool SetStreamSettings(const MakerStreamSettings& settings) override {
    return m_client.SetVideoStreamConfig(&settings);
  }
  bool SetRotation(ImageCode code) override { return m_client.SetMirrorFlipRotation(code); }

 private:
  CTvtCgi m_client;
};

}  // namespace

std::unique_ptr<StreamMaker> MakeTvtLine(const MakerLogin& login) { return std::make_unique<TvtLine>(login); }

}  // namespace quorix::makers
