// The lens image of the maker's fish-eye cameras: the circle of the fisheye picture in the frame, as their
// parameter CGI lists it ("root.Fisheye.F0..." lines), and the host's fish-eye record filled from it or
// from what the camera's line is known to have.
//
// Both readers GET "/cgi-bin/<user name>/param.cgi?action=list" with the library's HTTP client and answer
// the camera's challenge, Digest or Basic, once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "makers/client/stream_maker.h"
#include "quorix/fish_eye.h"

namespace quorix::makers {

// The camera as the host's fish-eye command names it, each text zero-terminated within its field.
struct FishEyeLogin {
  char host[64];
  int32_t port;  // 0: the URL names no port
  char user[64];
  char password[64];
};

static_assert(sizeof(FishEyeLogin) == 196);
static_assert(offsetof(FishEyeLogin, port) == 0x40);
static_assert(offsetof(FishEyeLogin, user) == 0x44);
static_assert(offsetof(FishEyeLogin, password) == 0x84);

// The record from the connection's login, each text cut to its field.
FishEyeLogin FishEyeLoginOf(const MakerLogin& login);

// The listing's address; port 0 leaves the port out. The user name is percent-encoded into the path.
std::string FishEyeListUrl(std::string_view host, int32_t port, std::string_view user);

// True when the camera's listing shows front correction; false also when it could not be read.
bool IsFishEyeFrontCorrection(const MakerLogin& camera);

// The current view's size, centre and radius into `out` (fish-eye type 104, every other word zero); false
// with `out` untouched when the listing could not be read or lacks one of its keys.
bool GetFishEyeSettings(const FishEyeLogin& login, QuorixFishEyeInfo* out);

// The host's fish-eye command: the record that the camera's line has, by its manufacturer (case ignored).
// `streamed` is the record that the stream delivered, for the line that reports it there. False with `out`
// untouched for a line without fish-eye settings or a record that could not be had.
bool OnGetFishEyesSetting(std::string_view manufacturer, const FishEyeLogin& login,
                          const std::optional<QuorixFishEyeInfo>& streamed, QuorixFishEyeInfo* out);

}  // namespace quorix::makers
