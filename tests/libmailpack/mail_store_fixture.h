// A private copy of the committed two-user mail store (anna, ben) under a
// fresh stores root, removed at the end: tests that send change the store.
#pragma once

#include <cstdlib>
#include <filesystem>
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

// The committed store's passwords.
inline constexpr char kAnnaPassword[] = "anna2026";
inline constexpr char kBenPassword[] = "ben2026";

}  // namespace gwtest
