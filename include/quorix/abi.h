// Calling conventions of the host boundary. This is the one public header that tests the platform.
//
// The host is built by another compiler. Interface slots are thiscall (the callee pops its arguments) and
// each declares exactly the words that the host pushes. Exported functions are cdecl and undecorated.
#pragma once

#if defined(_WIN32)
#define QUORIX_THISCALL __thiscall
#define QUORIX_CDECL __cdecl
#if defined(QUORIX_BUILDING_LIBRARY)
#define QUORIX_API extern "C" __declspec(dllexport)
#else
#define QUORIX_API extern "C" __declspec(dllimport)
#endif
#define QUORIX_DLL_EXPORT __declspec(dllexport)
#else
#define QUORIX_THISCALL
#define QUORIX_CDECL
#if defined(QUORIX_BUILDING_LIBRARY)
#define QUORIX_API extern "C" __attribute__((visibility("default")))
#else
#define QUORIX_API extern "C"
#endif
#define QUORIX_DLL_EXPORT __attribute__((visibility("default")))
#endif

// Sizes and offsets of host records are fixed where pointers are 4 bytes, as in the host. The test must be
// one the preprocessor can read, so that headers can put their layout checks under #if QUORIX_HOST_LAYOUT.
#if defined(__SIZEOF_POINTER__)
#define QUORIX_HOST_LAYOUT (__SIZEOF_POINTER__ == 4)
#elif defined(_WIN32) && !defined(_WIN64)
#define QUORIX_HOST_LAYOUT 1
#else
#define QUORIX_HOST_LAYOUT 0
#endif
static_assert(QUORIX_HOST_LAYOUT == (sizeof(void*) == 4), "QUORIX_HOST_LAYOUT must follow the pointer size");
