// The fixed characters and English vocabulary in force while a native file
// is written or read. The guard switches them on construction and restores
// the user's on destruction, so every exit path (a refused cell, an
// exception) gives them back.
#pragma once

#include "display/display_context.h"

namespace gridwork {

struct SSContext;

class FileAccessGuard {
 public:
  explicit FileAccessGuard(SSContext* ctx);
  ~FileAccessGuard();
  FileAccessGuard(const FileAccessGuard&) = delete;
  FileAccessGuard& operator=(const FileAccessGuard&) = delete;

 private:
  SSContext* ctx_;
  SSNumFormat numFormat_;
  char argSeparator_;
  char commentChar_;
  int fileVocabulary_;
  bool switched_;
};

}  // namespace gridwork
