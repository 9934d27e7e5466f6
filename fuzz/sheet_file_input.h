// The sheet's file readers take a path and a document: each fuzz input's
// first byte chooses the reader's options, and the rest is written to a
// temporary file and read into a fresh document of one host task, both gone
// when the input is done.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"
#include "temp_folder.h"

namespace sheetfuzz {

class SheetFileInput {
 public:
  // `task` names the host task started once for the target; `data` holds
  // at least one byte.
  SheetFileInput(const char* task, const uint8_t* data, size_t size) {
    const std::string name = fuzztemp::Template("gwsheetfuzz");
    if (name.size() >= sizeof path_) return;
    std::memcpy(path_, name.c_str(), name.size() + 1);
    const int fd = mkstemp(path_);
    if (fd < 0) return;
    const bool written = write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1);
    close(fd);
    if (!written) return;
    uid_ = ::SSCreateSSX(Task(task), 1);
    if (uid_ != 0 && ::SSGetSSXFromUid(uid_, &ctx_) != 0) ctx_ = nullptr;
  }
  ~SheetFileInput() {
    if (uid_ != 0) ::SSFreeSSXbyUID(uid_);
    if (path_[0] != '\0') std::remove(path_);
  }
  SheetFileInput(const SheetFileInput&) = delete;
  SheetFileInput& operator=(const SheetFileInput&) = delete;

  // The fresh document, null when the file or the document could not be made.
  gridwork::SSContext* ctx() const { return ctx_; }
  // The file's path, in a buffer of the 1,026 bytes the splice loader asks of its caller.
  char* path() { return path_; }

 private:
  static TaskId Task(const char* name) {
    static const TaskId task = [name] {
      const TaskId t = WqHostStart(name);
      TaskInfo[t].app_type = WQ_APP_SPREADSHEET;
      return t;
    }();
    return task;
  }

  char path_[1026] = "";
  int32_t uid_ = 0;
  gridwork::SSContext* ctx_ = nullptr;
};

}  // namespace sheetfuzz
