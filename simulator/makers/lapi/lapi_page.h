// The LAPI of a simulated camera of the KESTRAVON_2 line: JSON documents under /LAPI/V1.0/ behind a Digest
// login (the response recomputed from each line's own uri, nc and cnonce), PTZ patrol actions, the diagnosis
// package with its packing status, the configuration's export and its multipart import, and the upload of
// a customisation file. Faults can be switched on per path.
//
//   auto page = std::make_shared<LapiPage>(TypicalLapiCamera());
//   MakerServer server(page);
//   server.Start();
//   page->Document("/LAPI/V1.0/Channels/0/Image/Enhance");   // what the camera holds now
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

enum class LapiFault {
  kNone,
  kRefused,       // status 400 with the LAPI's error document
  kNotJson,       // 200 with a page that is not JSON
  kWrongKind,     // 200 with every number and flag of the document turned into text
  kHuge,          // 200 with a document of 17 MiB
  kUnauthorized,  // 401 whatever the login
};

struct LapiPageSettings {
  std::string user = "admin";
  std::string password = "Lapi#Pass1";
  std::string realm = "LAPI Device";
  std::string nonce = "4b1d7a09e3c25f68";
  bool digest = true;  // false: requests are let in without a login
  // The "Data" of each document, by its path as sent.
  std::map<std::string, Json::Value> documents;
  // Members beside "Response" at the top of a document's answer, by path.
  std::map<std::string, Json::Value> top_members;
  std::string configuration;  // what the export hands out
  std::string diagnosis;      // the diagnosis package
  std::string diagnosis_path = "/tmp/diag/pack_0101.tgz";
  int polls_until_packed = 1;  // the packing status is 2 from this poll on; 0 never
  std::string customize_path = "/LAPI/V1.0/System/CustomizeFile";
};

// A dome with two presets, a recorded patrol 2, three streams, two video modes and a recorder's channel list
// of three channels, the second of them left out.
LapiPageSettings TypicalLapiCamera();

// A file that an upload carried.
struct LapiUpload {
  std::string file_name;
  std::string bytes;
};

class LapiPage : public MakerPage {
 public:
  explicit LapiPage(LapiPageSettings settings);
  std::optional<MakerReply> Answer(const MakerCall& call) override;

  void SetFault(const std::string& path, LapiFault fault);
  Json::Value Document(const std::string& path) const;
  // The PTZ actions that the camera took, by path.
  std::vector<std::string> Actions() const;
  std::optional<LapiUpload> ImportedConfiguration() const;
  std::optional<LapiUpload> CustomizeFile() const;
  int PackStatusPolls() const;

  const CallLog& Calls() const { return m_calls; }

 private:
  MakerReply Serve(const MakerCall& call);
  bool LoggedIn(const MakerCall& call) const;
  MakerReply Faulty(const std::string& path, LapiFault fault) const;
  MakerReply Diagnosis(const MakerCall& call);
  MakerReply Upload(const MakerCall& call, const std::string& boundary, const std::string& file_name,
                    std::optional<LapiUpload>& into);

  mutable std::mutex m_lock;
  LapiPageSettings m_settings;
  std::map<std::string, LapiFault> m_faults;
  std::vector<std::string> m_actions;
  std::optional<LapiUpload> m_imported;
  std::optional<LapiUpload> m_customized;
  int m_polls = 0;
  CallLog m_calls;
};

}  // namespace quorix::sim
