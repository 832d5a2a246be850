// A simulated ABILITY camera for the tests: its page served over TLS with a certificate of the test's own
// root, or plain, and the ONVIF.ini that gives the client the line's login key.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "makers/client/stream_maker.h"
#include "simulator/makers/ability/ability_page.h"
#include "support/test_certificates.h"

namespace quorix::makers::test {

// The CBC vector key and IV of the AES standard's examples; any 32 and 16 bytes would do.
inline constexpr char kKeyHex[] = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
inline constexpr char kIvHex[] = "000102030405060708090a0b0c0d0e0f";

enum class Transport { kTrustedTls, kStrangerTls, kPlain };

// The certificates are made once per program; the root is then the only one trusted.
struct Certificates {
  quorix::test::TestIdentity root = quorix::test::TestIdentity::Root();
  quorix::test::TestIdentity camera = quorix::test::TestIdentity::SignedBy(root);
  quorix::test::TestIdentity stranger = quorix::test::TestIdentity::SelfSigned();
  Certificates() { quorix::test::TrustOnly(root); }
  static const Certificates& Get() {
    static const Certificates certificates;
    return certificates;
  }
};

inline std::string WriteIni(const std::string& text) {
  static std::atomic<int> serial{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quorix-ability-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir);
  const auto path = dir / "ONVIF.ini";
  std::ofstream(path) << text;
  return path.string();
}

inline std::string KeyIni(const std::string& key = kKeyHex, const std::string& iv = kIvHex) {
  return WriteIni("[ABILITY]\nLoginKey=" + key + "\nLoginIV=" + iv + "\n");
}

class AbilityCamera {
 public:
  explicit AbilityCamera(sim::AbilityPageSettings settings = {},
                         Transport transport = Transport::kTrustedTls) {
    settings.key_hex = kKeyHex;
    settings.iv_hex = kIvHex;
    page = std::make_shared<sim::AbilityPage>(settings);
    sim::MakerServerSettings server_settings;
    const Certificates& certificates = Certificates::Get();
    if (transport != Transport::kPlain) {
      const auto& identity =
          transport == Transport::kTrustedTls ? certificates.camera : certificates.stranger;
      server_settings.tls = sim::TlsIdentity{identity.CertificatePem(), identity.KeyPem()};
    }
    server = std::make_unique<sim::MakerServer>(page, server_settings);
    EXPECT_TRUE(server->Start());
    login = {.host = "127.0.0.1",
             .port = server->Port(),
             .user = settings.user,
             .password = settings.password,
             .onvif_ini = KeyIni()};
  }

  std::shared_ptr<sim::AbilityPage> page;
  std::unique_ptr<sim::MakerServer> server;
  MakerLogin login;
};

}  // namespace quorix::makers::test
