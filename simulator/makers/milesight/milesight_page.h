// The CGI of a simulated Milesight camera: the activation query (no login), the picture's rotation, the
// frame-rate table and the encoder settings, read through the configuration query and written through the
// operator CGI. Every request but the activation query needs the camera's Basic login. Faults switched on
// answer every request of the page with a refusal, a text that is not JSON, or JSON of the wrong kinds.
//
//   auto page = std::make_shared<MilesightPage>(MilesightPageSettings{.frame_rate_table = table});
//   MakerServer server(page);
//   page->Stream(0).bitrate;   // what was written
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

// One stream as the camera keeps it, in its operator CGI's numbers.
struct MilesightStream {
  int codec = 0;  // 0 H.264, 2 MJPEG, 3 H.265
  int width = 1920;
  int height = 1080;
  int frame_rate = 25;
  int gop = 50;
  int rate_mode = 1;    // 1 VBR, 0 CBR
  int smart = 0;        // 1 smart stream on
  int vbr_quality = 1;  // 0 the lowest, 2 the highest
  int bitrate = 4096;
};

struct MilesightPageSettings {
  std::string user = "admin";
  std::string password = "Ms!pass:7";
  // The activation query's answer body.
  std::string active_status_reply = "active_status=1";
  // The answer to the frame-rate query, as the camera sends it.
  std::string frame_rate_table = "{}";
  bool sub_stream_enabled = true;
  std::array<MilesightStream, 2> streams = {
      MilesightStream{},
      MilesightStream{
          .width = 704, .height = 576, .frame_rate = 15, .gop = 30, .rate_mode = 0, .bitrate = 512}};
};

enum class MilesightFault {
  kNone,
  kRefuse,     // status 500
  kNotJson,    // 200 with a page of HTML
  kWrongKind,  // 200 with JSON whose members are of the wrong kinds
};

class MilesightPage : public MakerPage {
 public:
  explicit MilesightPage(MilesightPageSettings settings);

  std::optional<MakerReply> Answer(const MakerCall& call) override;

  void SetFault(MilesightFault fault);
  void SetActiveStatusReply(std::string body);
  void SetFrameRateTable(std::string json);
  // An answer of the configuration query that replaces the one made from the camera's streams; none: made.
  void SetConfigReply(std::optional<std::string> json);

  MilesightStream Stream(int index) const;
  bool SubStreamEnabled() const;
  // The last rotation value taken; none before the first.
  std::optional<int> Rotation() const;
  const CallLog& Calls() const { return m_calls; }

 private:
  MakerReply Framed(const MakerCall& call);
  MakerReply SetGeneral(const MakerCall& call);
  MakerReply Configuration() const;

  const std::string m_user;
  const std::string m_password;
  CallLog m_calls;
  mutable std::mutex m_lock;
  MilesightFault m_fault = MilesightFault::kNone;
  std::string m_active_status_reply;
  std::string m_frame_rate_table;
  std::optional<std::string> m_config_reply;
  bool m_sub_stream_enabled;
  std::array<MilesightStream, 2> m_streams;
  std::optional<int> m_rotation;
};

}  // namespace quorix::sim
