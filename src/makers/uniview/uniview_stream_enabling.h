// Switching on one stream of a Uniview camera that is known only by its address and login, for the module's
// numbered command: channel 0's stream-detail document is read, the chosen entry's "Enabled" set, and the
// document's "Data" sent back. The module object owns one for every caller, and callers for different
// cameras run at once: each sends back the document it edited itself. Its Digest count runs in decimal from
// 0 over the library's life, and the kept body is the last one edited.
//
//   if (m_streamEnabling.EnableStreamForUniview(host, user, password, stream_index, port)) ...
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/thread_annotations.h"
#include "makers/client/maker_sender.h"

namespace quorix::makers {

class UniviewStreamEnabling {
 public:
  // True when the camera took the edited document. Null texts send nothing and give false.
  bool EnableStreamForUniview(const char* host, const char* user, const char* password, uint32_t stream_index,
                              int32_t port);
  // Edits a stream-detail answer into `m_LapiBody`: the stream's "Enabled" set to 1 where the list has it,
  // everything else as the camera sent it. False, the body kept, for an answer without a "Data" object.
  bool LapiEnableStreamInJson(std::string_view answer, uint32_t stream_index);
  // One GET, or a PUT for the verb "PUT" in any case, with one Digest retry on 401.
  MakerAnswer LapiSendRequest(const std::string& url, std::string_view verb, std::string_view user,
                              std::string_view password, std::string_view body = {});

  std::string Body() const {
    const LockGuard lock(m_bodyLock);
    return m_LapiBody;
  }

 private:
  // The edited "Data" text, also kept as the body; nothing for an answer without a "Data" object.
  std::optional<std::string> EditedBody(std::string_view answer, uint32_t stream_index);

  mutable Mutex m_bodyLock;  // never held over a request
  std::string m_LapiBody GUARDED_BY(m_bodyLock);
  DigestCounter m_LapiNonceCount{0, NonceCountFormat::kDecimal};
};

}  // namespace quorix::makers
