// The header and footer commands: read (1091) and replace (1090) the
// document's headers and footers as the macro array of the page setup
// dialogs, and the heights the dialogs check margins against (1115).
// Replacing them formats an open preview again, closes the undo step before it (a header change
// cannot be undone) and marks the document modified, so that a change is not lost without the
// question on closing.
#include "commands/command_table.h"
#include "host/macro_values.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "printing/hdrftr_macro.h"
#include "printing/hdrftr_sizes.h"
#include "printing/preview_window.h"

namespace gridwork::cmdentry {

MoxData SSMoxGetHdrsFtrs(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return SSGetHdrsFtrs(ctx, &ctx->docGlobals->hdrsFtrs);
}

MoxData SSMoxSetHdrsFtrs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  SSDocGlobals* g = ctx->docGlobals;
  const int result = SSSetHdrsFtrs(ctx, args[1], &g->hdrsFtrs, &g->pageSetup);
  SetModifiedState(ctx, 1);
  if (ctx->print.previewActive) SSPreviewReformat(ctx, ctx->print.previewPage, 1);
  UndoStart(ctx, 0);
  UndoEnd(ctx);
  return WqMakeIntData(result);
}

MoxData SSMoxGetHdrFtrSizes(SSContext* ctx, int32_t, const SSMoxArgs&) {
  SSDocGlobals* g = ctx->docGlobals;
  int32_t header = 0, footer = 0;
  getHdrFtrSizes(ctx, &g->hdrsFtrs, &g->pageSetup, &header, &footer);
  MoxData a = WqMakeArray(0);
  a = WqAddFloatToArray(a, 0, g->pageSetup.topMargin / 1000.0);
  a = WqAddFloatToArray(a, 1, g->pageSetup.bottomMargin / 1000.0);
  a = WqAddFloatToArray(a, 2, header / 1000.0);
  a = WqAddFloatToArray(a, 3, footer / 1000.0);
  return a;
}

}  // namespace gridwork::cmdentry
