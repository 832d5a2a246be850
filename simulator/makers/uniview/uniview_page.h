// The Uniview line's LAPI interface of a simulated camera: JSON documents under "/LAPI/V1.0/" behind HTTP
// Digest, each answer's content in "Data" of "Response" beside its "StatusCode". It serves a channel's video
// capabilities, stream-detail document and capture mode, and the time-sync mode, from its state; what is
// written is read back. Faults can be switched on per path.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

enum class UniviewFault {
  kNone,
  kRefused,    // 200 with a StatusCode other than 0 and no Data
  kNotJson,    // 200 with a page that is not JSON
  kWrongKind,  // 200 with every number of Data as a text; StatusCode as a text where Data is empty
  kError,      // status 500
};

struct UniviewPageSettings {
  std::string user = "admin";
  std::string password = "Uni\"View 9";
  std::string realm = "LAPI realm";
  std::string nonce = "5f1c0e9a73b24d68";
  // The "Data" of each document; the same for every channel.
  Json::Value capabilities;
  Json::Value streams;
  Json::Value mode;
  int sync_mode = 1;
};

// A 5-megapixel camera with a main, a second and a third (MJPEG, off) stream.
UniviewPageSettings TypicalUniviewCamera();

class UniviewPage : public MakerPage {
 public:
  explicit UniviewPage(UniviewPageSettings settings);
  std::optional<MakerReply> Answer(const MakerCall& call) override;

  // The answer of every request to `path` from now on; with a method, of that method's requests alone.
  void SetFault(const std::string& path, UniviewFault fault, const std::string& method = {});
  // What the camera holds now.
  Json::Value Streams() const;
  Json::Value Mode() const;
  int SyncMode() const;

  const CallLog& Calls() const { return m_calls; }

 private:
  MakerReply Serve(const MakerCall& call);
  MakerReply Document(const std::string& path, const Json::Value& data, UniviewFault fault) const;
  MakerReply Refusal(const std::string& path) const;

  mutable std::mutex m_lock;
  UniviewPageSettings m_settings;
  std::map<std::pair<std::string, std::string>, UniviewFault> m_faults;  // by path and method
  CallLog m_calls;
};

}  // namespace quorix::sim
