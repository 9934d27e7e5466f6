// The OLAP server stand-in (tools/kd5server) run for a test: started on a
// copy of a cube file (saves and password changes go to the copy) with a
// port of its own, which it reports through a file in a temporary folder,
// and stopped by its pid. Given an admin folder and a name, it enters itself
// in that folder's admin file. The binary comes from the definition
// GW_KD5SERVER of the test target.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace gwtest {

// The committed cube file of the OLAP tests.
inline std::string Kd5CubeFile() {
  return std::string(GW_SOURCE_DIR) + "/tests/support/kd5/sales.cube";
}

class Kd5Server {
 public:
  explicit Kd5Server(const std::string& cubeFile, const std::string& adminDir = "",
                     const std::string& name = "") {
    char pattern[] = "/tmp/gw-kd5-XXXXXX";
    if (!mkdtemp(pattern)) {
      error_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    const std::string server = GW_KD5SERVER, portFile = dir_ + "/port";
    cubeFile_ = dir_ + "/served.cube";
    std::error_code copied;
    std::filesystem::copy_file(cubeFile, cubeFile_, copied);
    std::vector<std::string> words{server};
    if (!adminDir.empty()) words.insert(words.end(), {"--admin", adminDir, name});
    words.insert(words.end(), {cubeFile_, portFile});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, server.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      error_ = "the server did not start";
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::ifstream(portFile) >> port_) return;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        error_ = "the server ended with status " + std::to_string(WEXITSTATUS(status));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    error_ = "the server reported no port";
  }

  ~Kd5Server() {
    Stop();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  Kd5Server(const Kd5Server&) = delete;
  Kd5Server& operator=(const Kd5Server&) = delete;

  void Stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  int port() const { return port_; }
  // The copy of the cube file that the server reads and saves.
  const std::string& cubeFile() const { return cubeFile_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::string dir_;
  std::string cubeFile_;
  std::string error_;
};

}  // namespace gwtest
