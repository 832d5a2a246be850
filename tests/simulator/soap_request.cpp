/*
 * Joins plain strings into the SOAP requests that the tests send, from the inside out: an
 * operation element and a login header are made first and then wrapped in an envelope. The login
 * takes a new random nonce and, unless a time is given, the present UTC time, so two calls give
 * different texts. Nothing is escaped or checked, so what a test passes in stands in the request
 * as it is, wrong values included.
 */
#include "simulator/soap_request.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <ctime>

namespace quorix::sim::testing {
namespace {

constexpr size_t kNonceBytes = 16;

}  // namespace

std::string Base64(const std::string& bytes) {
  // Base64 gives four characters for every three bytes begun, and EVP_EncodeBlock adds a zero
  // byte, for which the + 1 makes room. A SHA-1 digest of 20 bytes takes 4 * 7 + 1 = 29; n is then
  // 28, and the resize drops the zero.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string CreatedAt(std::chrono::seconds shift) {
  const std::time_t when = std::time(nullptr) + shift.count();
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string SecurityHeader(const Credentials& c) {
  std::string nonce(kNonceBytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size()));
  const std::string created = c.created.empty() ? CreatedAt(std::chrono::seconds(0)) : c.created;
  // The nonce is hashed as raw bytes although the header carries it in Base64. The time is hashed
  // exactly as it is sent, or the receiver would compute another digest.
  const std::string input = nonce + created + c.password;
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
  // With any other type the password goes out as it is, under that type's name.
  const std::string password = c.password_type == "PasswordDigest"
                                   ? Base64(std::string(reinterpret_cast<char*>(digest), sizeof digest))
                                   : c.password;
  return "<wsse:Security xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
         "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
         "<wsse:UsernameToken><wsse:Username>" +
         c.user +
         "</wsse:Username><wsse:Password "
         "Type=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#" +
         c.password_type + "\">" + password +
         "</wsse:Password><wsse:Nonce "
         "EncodingType=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary\">" +
         Base64(nonce) + "</wsse:Nonce><wsu:Created>" + created +
         "</wsu:Created></wsse:UsernameToken></wsse:Security>";
}

std::string Envelope(const std::string& body, const std::string& header, bool soap12) {
  const char* ns =
      soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope xmlns:s=\"") + ns + "\">" +
         (header.empty() ? "" : "<s:Header>" + header + "</s:Header>") + "<s:Body>" + body +
         "</s:Body></s:Envelope>";
}

std::string Element(const std::string& operation, const char* ns, const std::string& inner) {
  return "<" + operation + " xmlns=\"" + ns + "\" xmlns:tt=\"http://www.onvif.org/ver10/schema\">" + inner +
         "</" + operation + ">";
}

}  // namespace quorix::sim::testing
