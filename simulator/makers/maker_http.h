// Between the HTTP server library and the makers' pages: a request as a MakerCall, a MakerReply as the
// answer. For the simulated camera's own server and for MakerServer.
#pragma once

#include <httplib.h>

#include <memory>
#include <optional>
#include <vector>

#include "maker_page.h"

namespace quorix::sim {

MakerCall CallOf(const httplib::Request& request, bool tls);
void SendReply(const MakerReply& reply, httplib::Response& response);
// The first page's answer.
std::optional<MakerReply> AnswerFromPages(const std::vector<std::shared_ptr<MakerPage>>& pages,
                                          const MakerCall& call);

}  // namespace quorix::sim
