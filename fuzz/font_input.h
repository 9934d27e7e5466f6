// The font readers take file names: each fuzz input is written to a file of
// its own, made afresh under the temporary folder and removed when the input
// is done.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "temp_folder.h"

namespace fontfuzz {

class InputFile {
 public:
  InputFile(const char* suffix, const uint8_t* data, size_t size) {
    std::string name = fuzztemp::Template("wq-fontfuzz-", suffix);
    const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0) return;
    path_ = name;
    for (size_t done = 0; done < size;) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fd);
  }
  ~InputFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Empty when no file could be made (the readers then refuse the name).
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fontfuzz
