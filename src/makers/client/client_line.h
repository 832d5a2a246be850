// A maker's client behind the StreamMaker interface, its four operations named by member: one client for
// the whole task, so that a writer's read and write share one login, and nothing thrown below (memory, a
// reader) reaches the host's call.
//
//   return MakeClientLine<CTvtCgi, &CTvtCgi::GetStreamCapsIni, &CTvtCgi::GetVideoStreamConfig,
//                         &CTvtCgi::SetVideoStreamConfig, &CTvtCgi::SetMirrorFlipRotation>(login);
#pragma once

#include <memory>
#include <type_traits>

#include "makers/client/stream_maker.h"

namespace quorix::makers {

// `Rotate` may be nullptr for a line without a rotation operation: its SetRotation is false and sends
// nothing.
template <class Client, auto Caps, auto Get, auto Set, auto Rotate>
class ClientLine final : public StreamMaker {
 public:
  explicit ClientLine(const MakerLogin& login) {
    m_client.SetInfo(login.host.c_str(), login.port, login.user.c_str(), login.password.c_str());
    if constexpr (requires(Client & client) { client.SetSettingsFile(login.onvif_ini); }) {
      m_client.SetSettingsFile(login.onvif_ini);
    }
  }

  bool GetStreamCapsIni(ProfileIniBuffer* record) override {
    return Guarded([&] { return (m_client.*Caps)(record); });
  }
  bool GetStreamSettings(MakerStreamSettings& settings) override {
    return Guarded([&] { return (m_client.*Get)(&settings); });
  }
  bool SetStreamSettings(const MakerStreamSettings& settings) override {
    return Guarded([&] { return (m_client.*Set)(&settings); });
  }
  bool SetRotation(ImageCode code) override {
    if constexpr (std::is_null_pointer_v<decltype(Rotate)>) {
      return false;
    } else {
      return Guarded([&] { return (m_client.*Rotate)(code); });
    }
  }

 private:
  template <class Operation>
  static bool Guarded(Operation operation) {
    try {
      return operation();
    } catch (...) {
      return false;
    }
  }

  Client m_client;
};

template <class Client, auto Caps, auto Get, auto Set, auto Rotate>
std::unique_ptr<StreamMaker> MakeClientLine(const MakerLogin& login) {
  return std::make_unique<ClientLine<Client, Caps, Get, Set, Rotate>>(login);
}

}  // namespace quorix::makers
