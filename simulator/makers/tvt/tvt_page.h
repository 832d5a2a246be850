// The TVT line's HTTP/XML interface of a simulated camera: a Basic login on every request, the stream
// capabilities, the stream-configuration document (what is posted back is what is read next), the image
// configuration, the PTZ cruises and the firmware upgrade, all from the page's state. Faults can be
// switched on per path.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

enum class TvtFault {
  kNone,
  kRefused,    // 200 with a "config" whose status is "failed"
  kNotXml,     // 200 with a text that is not XML
  kWrongKind,  // 200 with lists given as texts, or the cruise status as an element
  kError,      // status 500
};

struct TvtResolutionCap {
  std::string text;                           // "1920x1080"; empty: an element without text
  std::optional<std::string> max_frame_rate;  // none: no attribute
};

struct TvtStreamCaps {
  std::vector<std::string> codecs;  // "h264", "h265plus", ...; empty: an element without text
  std::vector<TvtResolutionCap> resolutions;
};

struct TvtPageSettings {
  std::string user = "admin";
  std::string password = "Tvt!2024";
  std::vector<TvtStreamCaps> caps;
  std::string stream_document;  // the whole answer of GetVideoStreamConfig
  bool mirror = false;
  bool flip = false;
  int rotation = 0;
  int cruises = 4;          // cruises 1 to this exist
  bool declaration = true;  // the capability answer starts with an XML declaration
};

// A camera with a 2592 x 1944 main stream and a D1 sub stream, as such cameras ship.
TvtPageSettings TypicalTvtCamera();

// What arrived of a firmware upgrade.
struct TvtUpgrade {
  std::vector<std::string> states;  // "start", "stop" in the order they came
  std::string announced_digest;     // the md5sumBuffer
  std::string announced_size;       // the upgradePacketSize text
  std::string password_digest;      // as sent
  std::string received;             // the slices' bytes, joined
  std::vector<std::size_t> slice_sizes;
  bool boundaries_match = true;  // every slice's header names the boundary of its body
  bool complete = false;         // the stop came after the announced bytes, with their digest
};

class TvtPage : public MakerPage {
 public:
  explicit TvtPage(TvtPageSettings settings);
  std::optional<MakerReply> Answer(const MakerCall& call) override;

  // The answer of every request to `path` from now on.
  void SetFault(const std::string& path, TvtFault fault);
  // Slice number `slice` (from 0) of an upgrade is answered with status 500.
  void FailSlice(int slice);

  // The text of element `name` in stream `stream` (from 0) of the document the camera holds; none when
  // missing.
  std::optional<std::string> StreamValue(int stream, const std::string& name) const;
  std::string StreamDocument() const;
  bool Mirror() const;
  bool Flip() const;
  int Rotation() const;
  int RunningCruise() const;  // 0: none
  TvtUpgrade Upgrade() const;

  const CallLog& Calls() const { return m_calls; }

 private:
  MakerReply Serve(const MakerCall& call);
  MakerReply StreamCaps() const;
  MakerReply SetStreams(const MakerCall& call);
  MakerReply ImageConfig() const;
  MakerReply SetImage(const MakerCall& call);
  MakerReply Cruise(const MakerCall& call, bool start);
  MakerReply UpdateState(const MakerCall& call);
  MakerReply Slice(const MakerCall& call);
  MakerReply Faulty(const std::string& path, TvtFault fault) const;

  mutable std::mutex m_lock;
  TvtPageSettings m_settings;
  std::map<std::string, TvtFault> m_faults;
  int m_fail_slice = -1;
  int m_running_cruise = 0;
  TvtUpgrade m_upgrade;
  CallLog m_calls;
};

}  // namespace quorix::sim
