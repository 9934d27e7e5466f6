// Fuzz target over the text imports: the input's first byte chooses the
// delimited mode, the data-file delimiter code and variant; the rest is the
// file, read by each import into a fresh document that is then freed.
#include "files/text_import.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "files/data_file_import.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace {

TaskId Task() {
  static TaskId task = [] {
    const TaskId t = WqHostStart("text-import-fuzz");
    TaskInfo[t].app_type = WQ_APP_SPREADSHEET;
    return t;
  }();
  return task;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  if (size == 0) return 0;
  char path[] = "/tmp/gwtextfuzzXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  const bool written = write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1);
  close(fd);
  const int32_t uid = written ? SSCreateSSX(Task(), 1) : 0;
  SSContext* ctx = nullptr;
  if (uid != 0 && SSGetSSXFromUid(uid, &ctx) == 0 && ctx != nullptr) {
    static const int16_t kDelimiters[] = {0, 1, 8, 127, 300, 44, 32, 9};
    const int choice = data[0];
    ImportDelimited(ctx, path, 1 + (choice & 1), 0, ",;\t", "\"'", choice % 3);
    const int breaks[] = {0, 3, 7, 200};
    ImportColumns(ctx, path, 1, 0, breaks, 4);
    const int16_t saved = SSAsciiDelimiter;
    SSAsciiDelimiter = kDelimiters[(choice >> 2) & 7];
    SSRange range{};
    ReadDataFile(ctx, path, (choice >> 5) % 3, &range);
    SSAsciiDelimiter = saved;
    SSFreeSSXbyUID(uid);
  }
  std::remove(path);
  return 0;
}
