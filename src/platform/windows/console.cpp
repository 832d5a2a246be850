#include <windows.h>

#include <cstdio>
#include <iostream>

#include "platform/console.h"

namespace quorix::platform {

std::string ReadSecretLine(const std::string& prompt) {
  std::fprintf(stderr, "%s", prompt.c_str());
  std::fflush(stderr);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const bool console = GetConsoleMode(input, &mode) != 0;
  if (console) SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  std::string line;
  std::getline(std::cin, line);
  if (console) SetConsoleMode(input, mode);
  std::fprintf(stderr, "\n");
  return line;
}

}  // namespace quorix::platform
