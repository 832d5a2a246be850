// The client of the ABILITY-made cameras: their parameter CGI over HTTPS (plain HTTP when the camera has no
// TLS), after a login that sends the password AES-encrypted and yields a session id. Every operation that
// talks to the camera logs in anew and names the session in a "Sessionid" header line.
//
//   CAbilityCgi client;
//   client.SetInfo(host, port, user, password);
//   client.SetSettingsFile(onvif_ini);   // the login key and IV
//   client.GetEncoderConfig(&settings);
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "makers/client/aes_cipher.h"
#include "makers/client/maker_client.h"
#include "makers/client/maker_sender.h"
#include "makers/client/maker_stream_settings.h"
#include "makers/client/stream_maker.h"

struct ProfileIniBuffer;

namespace quorix::makers {

// The key and initialisation vector of the login's password encryption, the same for every camera of the
// line. The key's hexadecimal text also goes out as the login's "Salt".
struct AbilityLoginKey {
  std::string key_text;  // 64 hexadecimal digits
  std::array<std::uint8_t, AesCipher::kKeySize> key{};
  std::array<std::uint8_t, AesCipher::kBlockSize> iv{};
};

// `LoginKey` and `LoginIV` of section `ABILITY` in the library's ONVIF.ini; nothing (and one log line that
// names the setting) when either is missing or not exactly 64 / 32 hexadecimal digits.
std::optional<AbilityLoginKey> ReadAbilityLoginKey(const std::string& onvif_ini);

// What a login hands its caller: the session id and whether it was made over HTTPS.
struct AbilitySession {
  std::string id;
  bool https = false;
};

class CAbilityCgi : public CMakerCgiClient {
 public:
  // As the common client, except that port 0 means 443.
  void SetInfo(const char* host, int32_t port, const char* user, const char* password);
  // The ONVIF.ini that holds the login key; read at each login.
  void SetSettingsFile(std::string onvif_ini) { m_settings_file = std::move(onvif_ini); }

  // One request with the line's headers; https goes over TLS with the certificate verified.
  static MakerAnswer SendRequest(const MakerRequest& request);

  // HTTPS first, then plain HTTP. False (and `session` emptied) for a password of more than 32 characters,
  // a missing key setting, two failed logins, or an answer without a usable "SessionID=".
  bool Login(AbilitySession& session) const;

  // Base64 of the AES-256-CBC encryption of the PKCS#7-padded plain text.
  static std::string EncryptPassword(const AbilityLoginKey& key, std::string_view plain);

  // The value after `key` (a full name with its "=") up to the line's end; empty when the key is absent.
  static std::string GetParamValue(std::string_view listing, std::string_view key);

  bool SetFlipRotation(int32_t image_code) const;

  // The host's capability text from the camera's stream capabilities.
  bool GetStreamCapsIni(ProfileIniBuffer* record) const;

  bool GetEncoderConfig(MakerStreamSettings* settings) const;
  bool SetEncoderConfig(const MakerStreamSettings* settings) const;

 private:
  // A request of a logged-in operation, under the scheme of its login.
  MakerAnswer SendParamRequest(const AbilitySession& session, const std::string& path_and_query,
                               const char* verb) const;
  // The parameter listing of these groups; nothing when it failed or is not a listing.
  std::optional<std::string> ListParams(const AbilitySession& session, const std::string& groups) const;

  std::string m_settings_file;
};

}  // namespace quorix::makers
