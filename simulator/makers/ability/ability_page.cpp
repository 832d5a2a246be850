/*
 * Routes two CGI paths to a login handler and a parameter handler, logging each such call before
 * it is judged. A login whose name, salt and decrypted password match the settings raises a
 * session flag, and parameter requests are refused until it is up and they carry the session id.
 * Listing and updating work on one map seeded from the settings, so a value a client wrote can be
 * read back. One mutex guards the map, the flag, the login count and the replacement replies.
 */
#include "simulator/makers/ability/ability_page.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace quorix::sim {
namespace {

constexpr int kUnauthorized = 401;

std::vector<unsigned char> HexBytes(const std::string& hex) {
  std::vector<unsigned char> bytes;
  // Two digits make one byte, so "0aff" gives 10 and 255, and an odd last digit is dropped.
  // std::stoi throws when a pair does not start with a hexadecimal digit.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::optional<std::vector<unsigned char>> FromBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> bytes(text.size() / 4 * 3);
  const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the bytes that stand for "=" as decoded zeros, so they are cut off
  // here: 24 characters ending in "==" come back as 18 bytes, of which 16 are real.
  std::size_t padding = 0;
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

std::optional<std::string> Decrypt(const std::vector<unsigned char>& cipher,
                                   const std::vector<unsigned char>& key,
                                   const std::vector<unsigned char>& iv) {
  // OpenSSL gets bare pointers and reads as many bytes as AES-256-CBC needs, so the sizes must be
  // checked before the call.
  if (key.size() != 32 || iv.size() != 16) return std::nullopt;
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // EVP_DecryptUpdate may write up to one block more than it was given, hence the 16 spare bytes.
  std::vector<unsigned char> plain(cipher.size() + 16);
  int written = 0;
  int last = 0;
  // The order matters: the final step writes behind what the update wrote and checks the padding.
  // For one 16-byte block the update holds everything back and writes 0 bytes, and the final step
  // delivers the text without its padding.
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher.data(),
                        static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) != 1) {
    return std::nullopt;  // a wrong key or padding
  }
  return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(written + last));
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only "%" with two hexadecimal digits after it is decoded: "a%40b" becomes "a@b", while "50%"
    // and "+" stay as they are.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  // The "<=" keeps an empty piece at the end, so "a," gives "a" and "", and an empty text gives
  // one empty piece. After the last piece the position is size + 1, which ends the loop.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

MakerReply Refused(const char* why) {
  return {.status = kUnauthorized, .body = std::string("Error: ") + why};
}

}  // namespace

AbilityPageSettings TypicalAbilityCamera() {
  // The key and IV are left for the caller to fill in.
  AbilityPageSettings settings;
  settings.params = {
      {"Image.I0.StreamCapabilities",
       "h264:1920x1080,1280x720;Framerate:h264_max:25,h264_min:5;Gop:h264_max:50,h264_min:1;"
       "Bitrate:h264_max:8192,h264_min:256"},
      {"Image.I0.Appearance.VideoInfo", "h264,1920X1080"},
      {"Image.I0.Appearance.GOV", "50"},
      {"Image.I0.Appearance.FlipType", "off"},
      {"Image.I0.Appearance.Rotation", "180"},
      {"Image.I0.Stream.FPS", "25"},
      {"Image.I0.RateControl.Mode", "vbr"},
      {"Image.I0.RateControl.VBRBitrate", "4096kbps"},
      {"Image.I0.RateControl.VideoQuality", "High"},
      {"Image.I0.RateControl.CBRBitrate", "2048kbps"},
      {"Image.I1.Enabled", "yes"},
      // An empty piece in the list, and no frame-rate range: the chain of ranges breaks at once.
      {"Image.I1.StreamCapabilities", "h264:704x576,,640x480;Gop:h264_max:60,h264_min:2"},
      {"Image.I1.Appearance.VideoInfo", "h265,704X576"},
      {"Image.I1.Appearance.GOV", "30"},
      {"Image.I1.Stream.FPS", "15"},
      {"Image.I1.RateControl.Mode", "cbr"},
      {"Image.I1.RateControl.VBRBitrate", "1024kbps"},
      {"Image.I1.RateControl.VideoQuality", "Normal"},
      {"Image.I1.RateControl.CBRBitrate", "512kbps"},
  };
  return settings;
}

AbilityPage::AbilityPage(AbilityPageSettings settings) : m_settings(std::move(settings)) {
  // Reads m_settings because the argument has been moved from. If a name is listed twice, insert
  // keeps the first value.
  m_params.insert(m_settings.params.begin(), m_settings.params.end());
}

// An empty optional means that the path is not one of this page's.
std::optional<MakerReply> AbilityPage::Answer(const MakerCall& call) {
  if (call.path == "/cgi-bin/pwdgrp.cgi") {
    m_calls.Add(call);
    return Login(call);
  }
  if (call.path == "/cgi-bin/param.cgi") {
    m_calls.Add(call);
    return Params(call);
  }
  return std::nullopt;
}

// Rebuilds the text the client should have encrypted and compares it whole: "Secret#123" has 10
// characters, so "10Secret#123" is expected. It reads only constant settings and must not take
// m_lock, which Login already holds.
bool AbilityPage::PasswordIs(const std::string& pwd_base64) const {
  const auto cipher = FromBase64(pwd_base64);
  if (!cipher) return false;
  const auto plain = Decrypt(*cipher, HexBytes(m_settings.key_hex), HexBytes(m_settings.iv_hex));
  char length[8];
  std::snprintf(length, sizeof length, "%02d", static_cast<int>(m_settings.password.size()));
  return plain && *plain == length + m_settings.password;
}

MakerReply AbilityPage::Login(const MakerCall& call) {
  std::lock_guard guard(m_lock);
  // Counted before anything is checked, so refused and replaced logins count too.
  ++m_logins;
  // A replacement reply returns before the session flag is set, so it opens no session, but one
  // issued earlier stays valid.
  if (m_login_reply) return *m_login_reply;
  // A missing query value compares unequal, and the tests for Name and Pwd must stand before their
  // dereferences. The salt has to equal the key's text exactly, including the case of its letters.
  const bool known = call.QueryValue("action") == "login" && call.QueryValue("Name") &&
                     PercentDecoded(*call.QueryValue("Name")) == m_settings.user &&
                     call.QueryValue("Salt") == m_settings.key_hex && call.QueryValue("Pwd") &&
                     PasswordIs(*call.QueryValue("Pwd"));
  if (!known) return Refused("login");
  m_session_issued = true;
  return {.body = "SessionID=" + m_settings.session_id + m_settings.session_line_end};
}

MakerReply AbilityPage::Params(const MakerCall& call) {
  std::lock_guard guard(m_lock);
  // The right id alone is not enough: it is refused until a login has succeeded.
  if (!m_session_issued || call.Header("Sessionid") != m_settings.session_id) return Refused("session");
  if (m_param_reply) return *m_param_reply;
  if (call.QueryValue("action") == "list") {
    std::string listing;
    // Groups are answered in the order asked and names within a group in map order. Overlapping
    // groups repeat lines, and a group without a match adds none.
    for (const std::string& group : Split(call.QueryValue("group").value_or(""), ',')) {
      for (const auto& [name, value] : m_params) {
        // The added dot keeps the match on whole name parts: "Image.I1" takes "Image.I1.Enabled"
        // but not "Image.I10.Enabled".
        if (name == group || name.rfind(group + ".", 0) == 0)
          listing.append("root.").append(name).append("=").append(value).append("\n");
      }
    }
    return {.body = listing};
  }
  if (call.QueryValue("action") == "update") {
    // Names and values are stored as they stand in the query, unchecked and without
    // percent-decoding. The first "=" splits a pair, so a value may hold more of them; a repeated
    // name keeps its last value.
    for (const std::string& pair : Split(call.query, '&')) {
      const std::size_t equals = pair.find('=');
      if (equals != std::string::npos && pair.substr(0, equals) != "action") {
        m_params[pair.substr(0, equals)] = pair.substr(equals + 1);
      }
    }
    return {.body = "OK\n"};
  }
  return {.status = 400, .body = "Error: action"};
}

void AbilityPage::SetLoginReply(std::optional<MakerReply> reply) {
  std::lock_guard guard(m_lock);
  m_login_reply = std::move(reply);
}

void AbilityPage::SetParamReply(std::optional<MakerReply> reply) {
  std::lock_guard guard(m_lock);
  m_param_reply = std::move(reply);
}

std::optional<std::string> AbilityPage::Param(const std::string& name) const {
  std::lock_guard guard(m_lock);
  const auto found = m_params.find(name);
  if (found == m_params.end()) return std::nullopt;
  return found->second;
}

std::vector<MakerCall> AbilityPage::ParamCalls() const {
  // Refused requests are included, since Answer logs a call before the session check.
  std::vector<MakerCall> calls;
  for (const MakerCall& call : m_calls.All()) {
    if (call.path == "/cgi-bin/param.cgi") calls.push_back(call);
  }
  return calls;
}

std::size_t AbilityPage::Logins() const {
  std::lock_guard guard(m_lock);
  return m_logins;
}

}  // namespace quorix::sim
