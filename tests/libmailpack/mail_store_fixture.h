// A private copy of the committed two-user mail store (anna, ben) under a
// fresh stores root, removed at the end: tests that send change the store;
// the gateway child a session started.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gwtest {

class MailStoreCopy {
 public:
  MailStoreCopy() {
    char tmpl[] = "/tmp/mailstoreXXXXXX";
    root_ = mkdtemp(tmpl) ? tmpl : "";
    std::filesystem::copy(MAIL_STORE_DIR, root_ + "/mailhost",
                          std::filesystem::copy_options::recursive);
  }
  ~MailStoreCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  MailStoreCopy(const MailStoreCopy&) = delete;
  MailStoreCopy& operator=(const MailStoreCopy&) = delete;

  const std::string& root() const { return root_; }
  std::string store() const { return root_ + "/mailhost"; }

 private:
  std::string root_;
};

// The gateway this process started (its child named omgateway), 0 for none.
inline pid_t GatewayChild() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > line.size())
      continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (line.substr(open + 1, close - open - 1) == "omgateway" && parent == getpid())
      return static_cast<pid_t>(std::stol(entry.path().filename().string()));
  }
  return 0;
}

// The committed store's passwords.
inline constexpr char kAnnaPassword[] = "anna2026";
inline constexpr char kBenPassword[] = "ben2026";

}  // namespace gwtest
