// A folder of one test's own under TMPDIR (else /tmp), removed with everything
// in it afterwards: tests of other trees run side by side and must not share
// or remove each other's files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char* stem = "gw-test") {
    const char* dir = std::getenv("TMPDIR");
    std::string name =
        std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/" + stem + "-XXXXXX";
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testsupport
