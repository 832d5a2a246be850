#include "makers/milesight/milesight_line.h"

#include "makers/milesight/milesight_cgi.h"

namespace quorix::makers {
namespace {

class MilesightLine final : public StreamMaker {
 public:
  explicit MilesightLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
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
    return Guarded([&] { return m_client.SetImageRotation(code); });
  }

 private:
  // Nothing thrown below (memory, the JSON reader) reaches the host's call.
  template <class Operation>
  static bool Guarded(Operation operation) {
    try {
      return operation();
    } catch (...) {
      return false;
    }
  }

  CMilesightCgi m_client;
};

}  // namespace

std::unique_ptr<StreamMaker> MakeMilesightLine(const MakerLogin& login) {
  return std::make_unique<MilesightLine>(login);
}

}  // namespace quorix::makers
