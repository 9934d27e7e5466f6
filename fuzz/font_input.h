// The font readers take file names: each fuzz input is written to a file of
// its own process first.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace fontfuzz {

inline std::string WriteInput(const char* suffix, const uint8_t* data, size_t size) {
  const std::string path = "/tmp/wq-fontfuzz-" + std::to_string(getpid()) + suffix;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fontfuzz
