// The maker's parameter CGI ("/cgi-bin/<group>/param.cgi") of a simulated speed dome or fish-eye camera:
// "action=update&key=value&..." stores settings, "action=list&group=G" answers the settings under G one
// "key=value" line each, and "action=list" alone the whole listing (the fish-eye "root..." lines). The
// camera asks for Basic or Digest, as its settings say; faults can be switched on.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "simulator/makers/maker_page.h"

namespace quorix::sim {

enum class DomeLogin { kBasic, kDigest };

enum class DomeFault {
  kNone,
  kRefused,   // status 403
  kUnusable,  // 200 with a page that is no parameter listing
};

struct DomePageSettings {
  std::string user = "admin";
  std::string password = "Dome#Pass1";
  DomeLogin login = DomeLogin::kBasic;
  std::string realm = "DomeCamera";
  std::string nonce = "5e1b90c4a7d23f68";
  // Answered as it is to "action=list" without a group; empty lists the stored settings.
  std::string listing;
};

class DomePage : public MakerPage {
 public:
  explicit DomePage(DomePageSettings settings);
  std::optional<MakerReply> Answer(const MakerCall& call) override;

  void SetFault(DomeFault fault);
  // The stored value of a setting; empty when it was never set.
  std::string Setting(const std::string& key) const;
  // The folder between "cgi-bin" and "param.cgi" of the last request, as sent.
  std::string LastGroup() const;

  const CallLog& Calls() const { return m_calls; }

 private:
  bool LoggedIn(const MakerCall& call) const;
  MakerReply Update(const std::string& query);
  MakerReply List(const MakerCall& call) const;

  const DomePageSettings m_settings;
  mutable std::mutex m_lock;
  std::map<std::string, std::string> m_values;
  DomeFault m_fault = DomeFault::kNone;
  std::string m_group;
  CallLog m_calls;
};

}  // namespace quorix::sim
