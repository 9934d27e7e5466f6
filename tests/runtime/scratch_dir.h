// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rttest {

// Gives tests files and environment settings that are undone when a scope ends. A ScratchDir owns
// a unique directory and builds paths below it, while a ScopedEnv remembers a variable's earlier
// state and puts it back. Neither can be copied, so each cleanup runs once.
class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/wqrt-test-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. On failure path_ stays empty
    // and the destructor removes nothing.
    path_ = ::mkdtemp(name) != nullptr ? name : "";
  }
  ~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& contents) const {
    std::string p = File(name);
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the path is returned.
    std::ofstream(p, std::ios::binary) << contents;
    return p;
  }

 private:
  std::string path_;
};

// Sets an environment variable (or unsets it for null) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The value is copied because a later setenv may invalidate getenv's pointer. had_ tells a
    // variable that was empty from one that was unset.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace rttest
