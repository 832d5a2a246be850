#include "makers/ability/ability_cgi.h"

#include <cstdio>

#include "base/log.h"
#include "makers/ability/ability_text.h"
#include "makers/client/aes_cipher.h"
#include "makers/client/cgi_text.h"
#include "platform/ini_file.h"

namespace quorix::makers {
namespace {

constexpr int32_t kDefaultTlsPort = 443;
constexpr std::size_t kMaxPasswordLength = 32;
// A login answer is a short "SessionID=..." text; a longer one is some other page.
constexpr std::size_t kMaxLoginAnswerBytes = 200;
constexpr std::string_view kSessionIdKey = "SessionID=";

// These cameras are told of one more encoding than the others.
constexpr HeaderEntry kAbilityHeaders[] = {kExtraLines,
                                           kKeepAliveLine,
                                           kNoCacheLine,
                                           kAcceptPageLine,
                                           FixedLine("Accpet-Encoding: gzip, deflate, br"),
                                           kContentLengthLine};

constexpr SenderStyle kAbilityStyle{.agent = "ABILITY", .tls = true, .headers = kAbilityHeaders};

// The picture's flip and rotation parameters for each image code.
constexpr const char* kFlipRotationParams[] = {
    "Image.I0.Appearance.FlipType=off&Image.I0.Appearance.Rotation=0",  // upright
    "Image.I0.Appearance.Rotation=90",
    "Image.I0.Appearance.Rotation=180",
    "Image.I0.Appearance.Rotation=270",
    "Image.I0.Appearance.FlipType=horizontal",
    "Image.I0.Appearance.FlipType=vertical",
};

constexpr std::size_t kKeyDigits = 2 * sizeof(AbilityLoginKey::key);
constexpr std::size_t kIvDigits = 2 * sizeof(AbilityLoginKey::iv);

bool DecodeSetting(const std::string& text, std::size_t digits, std::uint8_t* out) {
  return text.size() == digits && CgiHexToBytes(out, text, digits / 2);
}

// The session id: the rest of the answer after its key, line feeds taken out.
std::string SessionIdOf(std::string_view answer, std::size_t key_at) {
  std::string id;
  for (const char c : answer.substr(key_at + kSessionIdKey.size())) {
    if (c != '\n') id.push_back(c);
  }
  return id;
}

}  // namespace

std::optional<AbilityLoginKey> ReadAbilityLoginKey(const std::string& onvif_ini) {
  AbilityLoginKey key;
  key.key_text = platform::IniReadString(onvif_ini, "ABILITY", "LoginKey", "");
  if (!DecodeSetting(key.key_text, kKeyDigits, key.key.data())) {
    Log("[ONVIF ABILITY] LoginKey of section ABILITY in ONVIF.ini is missing or not 64 hexadecimal digits\n");
    return std::nullopt;
  }
  const std::string iv_text = platform::IniReadString(onvif_ini, "ABILITY", "LoginIV", "");
  if (!DecodeSetting(iv_text, kIvDigits, key.iv.data())) {
    Log("[ONVIF ABILITY] LoginIV of section ABILITY in ONVIF.ini is missing or not 32 hexadecimal digits\n");
    return std::nullopt;
  }
  return key;
}

void CAbilityCgi::SetInfo(const char* host, int32_t port, const char* user, const char* password) {
  CMakerCgiClient::SetInfo(host, port == 0 ? kDefaultTlsPort : port, user, password);
}

MakerAnswer CAbilityCgi::SendRequest(const MakerRequest& request) {
  return SendMakerRequest(kAbilityStyle, request);
}

std::string CAbilityCgi::EncryptPassword(const AbilityLoginKey& key, std::string_view plain) {
  std::vector<std::uint8_t> padded(plain.begin(), plain.end());
  const std::size_t padding = AesCipher::kBlockSize - plain.size() % AesCipher::kBlockSize;
  padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));
  const std::vector<std::uint8_t> cipher =
      AesCipher().EncryptCbc(padded.data(), padded.size(), key.key.data(), key.iv.data());
  return CgiBase64Encode(cipher.data(), cipher.size());
}

bool CAbilityCgi::Login(AbilitySession& session) const {
  session = {};
  if (m_password.size() > kMaxPasswordLength) return false;
  const std::optional<AbilityLoginKey> key = ReadAbilityLoginKey(m_settings_file);
  if (!key) return false;

  char length[8];
  std::snprintf(length, sizeof length, "%02d", static_cast<int>(m_password.size()));
  // The Base64 text goes as it is: the camera reads "+", "/" and "=" in its query unescaped.
  const std::string query = "/cgi-bin/pwdgrp.cgi?action=login&Name=" + UrlComponent(m_user) +
                            "&Salt=" + key->key_text + "&Pwd=" + EncryptPassword(*key, length + m_password);
  MakerAnswer answer = SendRequest({.url = MakerUrl(*this, "https", query), .verb = "POST"});
  session.https = true;
  if (!answer.ok) {
    // Cameras without TLS take the same login over plain HTTP.
    answer = SendRequest({.url = MakerUrl(*this, "http", query), .verb = "POST"});
    session.https = false;
    if (!answer.ok) return false;
  }
  if (answer.body.size() >= kMaxLoginAnswerBytes) return false;
  const std::size_t key_at = answer.body.find(kSessionIdKey);
  if (key_at == std::string::npos) return false;
  session.id = SessionIdOf(answer.body, key_at);
  return !session.id.empty();
}

std::string CAbilityCgi::GetParamValue(std::string_view listing, std::string_view key) {
  const std::size_t key_at = listing.find(key);
  if (key.empty() || key_at == std::string_view::npos) return {};
  const std::string_view rest = listing.substr(key_at + key.size());
  // A carriage return before the line feed stays part of the value.
  return std::string(rest.substr(0, rest.find('\n')));
}

MakerAnswer CAbilityCgi::SendParamRequest(const AbilitySession& session, const std::string& path_and_query,
                                          const char* verb) const {
  return SendRequest({.url = MakerUrl(*this, session.https ? "https" : "http", path_and_query),
                      .verb = verb,
                      .user = m_user,
                      .password = m_password,
                      .extra_headers = "Sessionid: " + HeaderSafe(session.id) + "\r\n"});
}

std::optional<std::string> CAbilityCgi::ListParams(const AbilitySession& session,
                                                   const std::string& groups) const {
  MakerAnswer answer = SendParamRequest(session, "/cgi-bin/param.cgi?action=list&group=" + groups, "POST");
  if (!answer.ok || !ability::IsParamListing(answer.body)) return std::nullopt;
  return std::move(answer.body);
}

bool CAbilityCgi::SetFlipRotation(int32_t image_code) const {
  if (image_code < 0 || image_code >= static_cast<int32_t>(std::size(kFlipRotationParams))) return false;
  AbilitySession session;
  if (!Login(session)) return false;
  const MakerAnswer answer = SendParamRequest(
      session, std::string("/cgi-bin/param.cgi?action=update&") + kFlipRotationParams[image_code], "POST");
  return ability::SaysOk(answer);
}

}  // namespace quorix::makers
