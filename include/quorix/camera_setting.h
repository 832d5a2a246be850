// The host's camera setting record of the dialog commands, ProfileEditDlg and ONVIFSetInfo, and the
// result record of ProfileEditDlg.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// 1040 bytes; texts are NUL-terminated within their fields.
struct WebCfgDlgParam {
  int32_t channel;  // the preview dialog's camera number behind the device, from 1 (0 counts as 1)
  char host[256];
  int32_t port;
  char user_name[64];
  char password[64];
  int32_t reserved_188;
  char specific_profile[516];  // handed on by ONVIFSetInfo ONVIF_GET_SPECIFIC_PROFILE_NAME, never read
  int32_t stream_type;         // in: for the dialogs; out: the web-configuration dialog's result
  int32_t auto_key_frame;      // the preview dialog's option
  uint8_t reserved_398[120];
};

// The preview dialog takes the same record.
using PreviewDlgParam = WebCfgDlgParam;

// 16 bytes. The texts go in as the selections to show first (null for none) and come out as new texts
// of the library's, which the host releases once with ReleaseDlgRes.
struct ProfileEditParam {
  uint8_t result;  // 1 when the dialog ended with a non-zero result
  uint8_t reserved_01[3];
  int32_t value;  // the stream mode, plus 2 with the option box checked
  char* first_text;
  char* second_text;
};

static_assert(sizeof(WebCfgDlgParam) == 1040);
static_assert(offsetof(WebCfgDlgParam, host) == 0x004);
static_assert(offsetof(WebCfgDlgParam, port) == 0x104);
static_assert(offsetof(WebCfgDlgParam, user_name) == 0x108);
static_assert(offsetof(WebCfgDlgParam, password) == 0x148);
static_assert(offsetof(WebCfgDlgParam, reserved_188) == 0x188);
static_assert(offsetof(WebCfgDlgParam, specific_profile) == 0x18C);
static_assert(offsetof(WebCfgDlgParam, stream_type) == 0x390);
static_assert(offsetof(WebCfgDlgParam, auto_key_frame) == 0x394);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(ProfileEditParam) == 16);
static_assert(offsetof(ProfileEditParam, value) == 0x4);
static_assert(offsetof(ProfileEditParam, first_text) == 0x8);
static_assert(offsetof(ProfileEditParam, second_text) == 0xC);
#endif
