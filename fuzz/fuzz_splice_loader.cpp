// Fuzz target over the splice loader and the summary reader: the input's
// first byte chooses link or splice mode, transposition, values only, copied
// attributes and a count-only summary; the rest is the file, pasted (or read
// as a link source with two links) into a fresh document that is then freed,
// and summarised.
#include "files/splice_loader.h"

#include <cstddef>
#include <cstdint>

#include "files/ext_doc_summary.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "sheet_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  if (size == 0) return 0;
  sheetfuzz::SheetFileInput input("splice-fuzz", data, size);
  if (SSContext* ctx = input.ctx()) {
    char* path = input.path();
    const int choice = data[0];
    const int16_t saved = SSUseCopiedAttrs;
    SSUseCopiedAttrs = static_cast<int16_t>((choice >> 3) & 1);
    SSLinkSortRecord recs[2] = {};
    recs[0].target = SSRange{3, 3, 2, 0, 2, 0};
    recs[1].target = SSRange{32760, 32760, 700, 0, 700, 0};
    recs[0].sourceName = recs[1].sourceName = "src";
    recs[0].useExtAttrs = recs[1].useExtAttrs = 1;
    const bool link = (choice & 1) != 0;
    SetFlag(ctx, ctxflag::kLinkLoad, link);
    SplLoadWimbel(ctx, path, recs, link ? 2 : 1, (choice >> 1) & 1, link || ((choice >> 2) & 1));
    SSUseCopiedAttrs = saved;
    SSExtDocSummary summary{};
    int links = 0;
    SSGetExtDocInfo(ctx, path, &summary, kSummaryNames | kSummaryViews | kSummaryObjects, nullptr,
                    kDocTypeSheet, &links, (choice >> 4) & 1);
    ssExtDocInfoFree(&summary);
  }
  return 0;
}
