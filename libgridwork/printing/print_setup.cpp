// The headers and footers of the document.
#include "printing/print_setup.h"

#include "host/memory.h"
#include "model/print_profile.h"
#include "model/ss_context.h"

namespace gridwork {

void freeHdrFtrLines(SSContext* ctx, SSHdrFtrLine*& lines, int32_t& count) {
  const TaskId task = OwnerTask(ctx);
  for (int32_t i = 0; lines && i < count; ++i)
    for (SSHdrFtrText& part : lines[i].parts) {
      TaskFree(task, part.text);
      part.text = nullptr;
    }
  TaskFree(task, lines);
  lines = nullptr;
  count = 0;
}

void freeHdrsFtrs(SSContext* ctx, SSHdrsFtrs* h) {
  for (SSHdrFtrPage& page : h->pages) {
    freeHdrFtrLines(ctx, page.headerLines, page.headerCount);
    freeHdrFtrLines(ctx, page.footerLines, page.footerCount);
  }
}

}  // namespace gridwork
