// Batch actions. A save that fails leaves its error number as the exit
// code, so the starter of a batch task learns of it.
//
// g hands the document's link list to the host's store under the number; s
// applies the paths the host changed in the list kept under its number, and
// ends with the host's error when there is none, the file untouched.
#include "shell/batch_actions.h"

#include "commands/doc_commands.h"
#include "files/dump_file.h"
#include "files/dump_sections.h"
#include "files/link_lists.h"
#include "files/save_tidy.h"
#include "host/doc_links.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/doc_names.h"
#include "model/ss_context.h"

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
  // The save command's own writer: a task that opened the document only for
  // reading does not write it. A failure ends the task with its text and the
  // path, as a failed open does.
  const char* text = nullptr;
  ctx->exitCode = SSwriteTheFile(ctx, 0, &text);
  if (ctx->exitCode == 0) return;
  MoxData data = WqMakeArray(2);
  data = WqAddStrToArray(data, 0, text != nullptr ? text : WqGetStr(ctx->exitCode));
  data = WqAddStrToArray(data, 1, ssDocText(ctx, textbuf::kFullPath));
  WqExitWithData(ctx->exitCode, data);
}

void ssGetLinksAndEnd(SSContext* ctx, const std::string& number) {
  SSLinkedDocList list{};
  SSGetLinks(ctx, 0, &list);
  WqPutDocLinkList(number.c_str(), &list);
  ctx->exitCode = 0;
}

void ssChangeLinksAndSave(SSContext* ctx, const std::string& number) {
  const SSLinkedDocList* list = WqDocLinkList(number.c_str());
  if (list == nullptr) {
    ctx->exitCode = WQ_ERR_NO_LINK_LIST;
    return;
  }
  SSChangeLinks(ctx, list);
  ctx->exitCode = WriteTo(ctx, ssDocText(ctx, textbuf::kFullPath));
}

void ssLocalizeAndWrite(SSContext* ctx, const std::string& outputPath) {
  // Linked objects' paths are relative to the document's folder.
  SSLocalizeLinks(ctx, dump::ssDocFolder(ctx).c_str());
  SetFlag(ctx, ctxflag::kLocalizeLinks, false);
  ctx->exitCode = WriteTo(ctx, outputPath.c_str());
}

}  // namespace gridwork
