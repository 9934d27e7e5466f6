// Fuzz target over the host's readers of a file's kind and of link paths:
// the input is written to a file whose kind RecognizeFile reads (suite
// header or foreign leading bytes), and taken as a link text for WqIsURL
// and WqMergePaths.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TaskId task = WqHostStart("fuzz");
  std::string path = fuzztemp::Template("gw-fuzz-kinds-");
  if (const int fd = ::mkstemp(path.data()); fd >= 0) {
    if (std::FILE* f = ::fdopen(fd, "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
      (void)RecognizeFile(path.c_str());
    } else {
      ::close(fd);
    }
    ::unlink(path.c_str());
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)WqIsURL(text.c_str());
  TaskFree(task, WqMergePaths("/a/b", text.c_str()));
  return 0;
}
