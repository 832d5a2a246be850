// The fuzzer's bytes as what a camera answers, without a network: the input is cut into answers at
// kAnswerSeparator, and each connection that the code under test opens (a SOAP exchange through the generated
// proxies, or a maker's HTTP request) reads the next one. When the answers run out, a connection is refused.
// The fuzz targets link with the linker's --wrap of soap_connect and quorix::SendHttp, which sends both here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::fuzz {

inline constexpr std::string_view kAnswerSeparator = "\n--next-answer--\n";

// The input cut at every separator.
std::vector<std::string_view> SplitAnswers(std::string_view input);

// The answers that the next connections read, in order. Replaces what a previous input left.
void ServeAnswers(const std::vector<std::string_view>& answers);
// The next answer, or nothing when none is left (the connection is refused).
std::optional<std::string> NextAnswer();
// Connections opened since the last ServeAnswers, refused ones included.
std::size_t ConnectionsOpened();

// What LLVMFuzzerInitialize does for every target: the clock that never sleeps, and the SOAP runtime.
void PrepareProcess();

// Aborts the run when `condition` is false: a fault that the target checks, not a crash of the code.
void Check(bool condition);

}  // namespace quorix::fuzz
