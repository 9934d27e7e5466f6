// The fixed characters and English vocabulary in force while a native file
// is written or read. The guard switches them on construction and restores
// the user's on destruction, so every exit path (a refused cell, an
// exception) gives them back. Meanwhile the context's locale record is one
// of United States conventions: the document's own stays in the object
// heap (ssDocLocale), where the file's "Symbols" line reads and writes it.
#pragma once

#include "host/texts.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;

// The document's number-character record (handle slot 286), null when none.
UTsymRec* ssDocLocale(SSContext* ctx);

class FileAccessGuard {
 public:
  explicit FileAccessGuard(SSContext* ctx);
  ~FileAccessGuard();
  FileAccessGuard(const FileAccessGuard&) = delete;
  FileAccessGuard& operator=(const FileAccessGuard&) = delete;

 private:
  SSContext* ctx_;
  SSNumFormat numFormat_;
  UTsymRec* locale_;
  UTsymRec usa_;  // the document's record with the file's "." and ","
  char argSeparator_;
  char commentChar_;
  int fileVocabulary_;
  bool switched_;
};

}  // namespace gridwork
