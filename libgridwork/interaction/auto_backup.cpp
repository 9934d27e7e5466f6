// The automatic backup: the whole document in the native format, written to
// the backup file the host keeps for the document's path. Only a changed
// document (modification state 1) that was not opened read-only is backed
// up; a written backup moves it to state 2, so the next backup waits for the
// next change. A write that fails is reported and leaves state 1, so that
// the next due time tries again instead of counting the failure as done.
#include <string>

#include "display/pointer_shapes.h"
#include "files/dump_file.h"
#include "files/save_tidy.h"
#include "host/files.h"
#include "host/texts.h"
#include "interaction/timed_activities.h"
#include "model/doc_names.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The host's text of the error, or its number.
std::string errorText(int err) {
  char text[WQ_MSG_TEXT_MAX + 1];
  if (getStr(err, text) == 0) return text;
  return std::to_string(err);
}

}  // namespace

int SSAutoSave(SSContext* ctx) {
  if (TestFlag(ctx, ctxflag::kReadOnly) || ModifiedState(ctx) != 1) return 0;
  SaveMem(ctx, 0);
  char backup[WQ_PATH_MAX + 1] = "";
  int err = WqMakeBackupFile(ssDocText(ctx, textbuf::kFullPath), backup);
  if (err == 0)
    err = DumpWimbel(ctx, ssCurrentRevision(), backup, kDumpShareFormulas, kDumpLineLength);
  if (err != 0) {
    const std::string shown = errorText(err) + "\n" + XLT("failure to write backup file");
    SuperMessage(shown.c_str());
    return 1;
  }
  SSStatusMessage(ctx, XLT("Automatic Backup"));
  SetModifiedState(ctx, 2);
  return 1;
}

}  // namespace gridwork
