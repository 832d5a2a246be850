// The client of the Uniview line's LAPI interface, JSON under "/LAPI/V1.0/" behind HTTP Digest: the host's
// capability text of one channel, the channel's stream settings and capture mode, and the camera's
// time-sync mode. Built on the caller's stack for one task.
//
//   CUniviewCgi client;
//   client.SetInfo(host, port, user, password);
//   if (client.GetStreamDetailInfos(&settings)) ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "makers/client/maker_client.h"
#include "makers/client/maker_sender.h"
#include "makers/client/maker_stream_settings.h"

struct ProfileIniBuffer;

namespace quorix::makers {

class CUniviewCgi : public CMakerCgiClient {
 public:
  // One request through the line's sender; a 401 is answered once with a Digest line counted by this client.
  MakerAnswer SendRequest(const MakerRequest& request);

  // The capability text of the channel named by the record's camera index, into the host's record; true with
  // the needed length also when the host's buffer is too small for the text.
  bool GetVideoCapabilitiesIni(ProfileIniBuffer* record);
  // The enabled streams of `settings->channel` into the record's blocks, block k for the camera's stream k.
  // True with the record untouched when the camera lists no streams.
  bool GetStreamDetailInfos(MakerStreamSettings* settings);
  // Writes the record's streams over the channel's own stream document, first switching the capture mode
  // when the main stream's new resolution or the highest frame rate needs another; true when the camera took
  // the stream document.
  bool SetVideoMode(const MakerStreamSettings* settings);
  // Lets the camera take its clock from the computer (mode 5); true when the camera reports success.
  bool SetTimeSyncMode();

 private:
  MakerAnswer Get(const std::string& path);
  MakerAnswer Put(const std::string& path, std::string_view body);
  std::string ChannelPath(int32_t channel, std::string_view document) const;
  // Switches the capture mode to the last of the camera's modes that carries the main stream's resolution
  // at the highest frame rate asked for, when the present mode does not.
  void FollowCaptureMode(int32_t channel, const MakerStreamBlock& main, int32_t highest_rate);

  DigestCounter m_nonceCount{1, NonceCountFormat::kHex};
};

}  // namespace quorix::makers
