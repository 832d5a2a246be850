// A password that no log may ever hold: tests log in with it and then search their log for it.
#pragma once

namespace quorix::test {

inline constexpr char kCanary[] = "c4n4ry-Qx9";
// A camera password that carries the canary.
inline constexpr char kCanaryPassword[] = "Pw-c4n4ry-Qx9";

}  // namespace quorix::test
