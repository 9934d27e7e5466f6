// Batch actions. The link services (change, localise, update) come with the
// file subsystem's link code; until then the documents are written as they
// were loaded. A save that fails leaves its error number as the exit code,
// so the starter of a batch task learns of it.
#include "shell/batch_actions.h"

#include "files/dump_file.h"
#include "model/doc_names.h"
#include "model/ss_context.h"
#include "shell/doc_teardown.h"

namespace gridwork {

namespace {

int WriteTo(SSContext* ctx, const char* path) {
  return DumpWimbel(ctx, ssCurrentRevision(), path, kDumpShareFormulas, kDumpLineLength);
}

}  // namespace

void DoBackISRs(SSContext* ctx) {
  if (!ctx->startup.relink) return;
  if (ModifiedState(ctx) == 0) ctx->exitCode = 0;
  SaveMem(ctx, 1);
  // The save command's writer (SSwriteTheFile) comes with the command road;
  // the native writer does the same work for a document with a path.
  const int result = WriteTo(ctx, ssDocText(ctx, textbuf::kFullPath));
  ctx->exitCode = result;
}

void ssChangeLinksAndSave(SSContext* ctx, const std::string&) {
  // SSChangeLinks(ctx, number) comes with the file subsystem's links.
  ctx->exitCode = WriteTo(ctx, ssDocText(ctx, textbuf::kFullPath));
}

void ssLocalizeAndWrite(SSContext* ctx, const std::string& outputPath) {
  // SSLocalizeLinks(ctx, document name) comes with the file subsystem's links.
  SetFlag(ctx, ctxflag::kLocalizeLinks, false);
  ctx->exitCode = WriteTo(ctx, outputPath.c_str());
}

}  // namespace gridwork
