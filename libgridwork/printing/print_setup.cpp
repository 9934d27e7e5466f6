// The headers and footers record of the document (print_setup.h).
#include "printing/print_setup.h"

#include "host/memory.h"
#include "model/print_profile.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// The legacy point sizes of font size indexes 0-10.
constexpr uint8_t AtmFontSizes[11] = {14, 10, 14, 14, 12, 14, 18, 6, 8, 24, 36};

}  // namespace

// The array and count come by reference so both can be reset in the caller's record, and a later
// call then walks no lines. A null array skips the loop whatever the count says.
void freeHdrFtrLines(SSContext* ctx, SSHdrFtrLine*& lines, int32_t& count) {
  const TaskId task = OwnerTask(ctx);
  for (int32_t i = 0; lines && i < count; ++i)
    for (SSHdrFtrText& part : lines[i].parts) {
      // The texts go first, since their pointers live in the array that is freed after the loop.
      TaskFree(task, part.text);
      part.text = nullptr;
    }
  TaskFree(task, lines);
  lines = nullptr;
  count = 0;
}

void freeHdrFtrPage(SSContext* ctx, SSHdrFtrPage* page) {
  freeHdrFtrLines(ctx, page->headerLines, page->headerCount);
  freeHdrFtrLines(ctx, page->footerLines, page->footerCount);
}

// Goes through the sets without looking at the flags, so a set whose special flag is off is
// emptied too.
void freeHdrsFtrs(SSContext* ctx, SSHdrsFtrs* h) {
  for (SSHdrFtrPage& page : h->pages) freeHdrFtrPage(ctx, &page);
}

void InitHdrFtrs(SSContext* ctx, SSHdrsFtrs* h) {
  // The flags choose which sets are freed, so they are read before being cleared below.
  if (h->flags & hdrftr::kSpecialFirst) freeHdrFtrPage(ctx, &h->pages[hdrftr::kFirst]);
  if (h->flags & hdrftr::kSpecialFinal) freeHdrFtrPage(ctx, &h->pages[hdrftr::kFinal]);
  if (h->flags & hdrftr::kSpecialEvenOdd) {
    freeHdrFtrPage(ctx, &h->pages[hdrftr::kEven]);
    freeHdrFtrPage(ctx, &h->pages[hdrftr::kOdd]);
  } else {
    freeHdrFtrPage(ctx, &h->pages[hdrftr::kBase]);
  }
  h->flags &= ~(hdrftr::kSpecialEvenOdd | hdrftr::kSpecialFirst | hdrftr::kSpecialFinal);
  for (SSHdrFtrPage& page : h->pages) page.headerMargin = page.footerMargin = 500;
}

void HdrFtr() {}

// Index 6 gives 18 and index 7 gives 6; -1 and 11 fall outside the table and give 14.
int get21AtmFontSize(SSContext*, int, int index) {
  return index >= 0 && index < 11 ? AtmFontSizes[index] : 14;
}

}  // namespace gridwork
