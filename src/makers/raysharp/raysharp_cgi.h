// The client of the RaySharp line's HTTP/JSON interface. A login (Digest on the camera's challenge) answers
// with a csrf token and a cookie, which every later request carries as header lines; the operations then
// change the picture's rotation and mirror, build the host's capability text and read and write the
// encoder settings of the main and sub stream. Built on the caller's stack for one task.
//
//   CRaySharpCgi client;
//   client.SetInfo(host, port, user, password);
//   if (client.GetStreamConfig(&settings)) ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "makers/client/maker_client.h"
#include "makers/client/maker_sender.h"
#include "makers/client/maker_stream_settings.h"

struct ProfileIniBuffer;

namespace quorix::makers {

class CRaySharpCgi : public CMakerCgiClient {
 public:
  // One request through the line's sender; a 401 is answered once with a Digest line counted by this client.
  MakerAnswer SendRequest(const MakerRequest& request);

  // True when the request after the login (the device information, with the new token) is answered 200.
  // The token and cookie of a login answer replace the stored ones; a refused login keeps them.
  bool Login();
  // True when the camera took the logout; the stored token and cookie are emptied whatever the outcome.
  bool Logout();
  // Image codes 0 (upright), 2 (half turn), 4 and 5 (switch the horizontal or vertical mirror); the quarter
  // turns are not offered by this interface and give false with nothing sent. Logs in and out around it.
  bool SetImageControl(int32_t code);

  // The capability text of the record's channel into the host's record; true with the needed length also
  // when the host's buffer is too small for the text.
  bool GetStreamCapsIni(ProfileIniBuffer* record);
  // The main and, where the camera has one, the sub stream of `settings->channel` into the record.
  bool GetStreamConfig(MakerStreamSettings* settings);
  // Writes the record's first one or two streams back over the camera's own configuration; true only when
  // every stream was taken.
  bool SetStreamConfig(const MakerStreamSettings* settings);

 private:
  enum class TokenLines {
    kNone,
    kPlain,        // the token and the cookie
    kWithContent,  // and the JSON content type
  };
  // A POST to the camera; with credentials a 401 is answered with Digest, without the token lines carry the
  // authority.
  MakerAnswer Post(std::string_view path, bool with_credentials, std::string_view body, TokenLines lines);
  std::string HeaderText(TokenLines lines) const;
  bool ChangeImage(int32_t code);
  // One stream's read-modify-write; true when the camera took it.
  bool WriteStream(const char* get_path, const char* set_path, const std::string& key,
                   const MakerStreamBlock& block);

  std::string m_cookie;
  std::string m_csrfToken;
  DigestCounter m_nonceCount{1, NonceCountFormat::kHex};
};

}  // namespace quorix::makers
