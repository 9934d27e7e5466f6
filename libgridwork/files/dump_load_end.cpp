// What the end of a load does with the sections it read: the current and
// top-left cells of the status block, the visible-cells option, the fix-ups
// of files of older revisions, the window placements and the real-time
// start. Runs once after the last line, before the notes become cells.
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/window_info.h"
#include "formula/compiler/vocabulary.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_load.h"
#include "objects/object_screen.h"
#include "views/view_spans.h"

namespace gridwork::dump {
namespace {

constexpr double kRev31 = 3.1;
constexpr double kRev42 = 4.2;

void Bit(uint32_t* word, uint32_t bit, bool on) { *word = on ? *word | bit : *word & ~bit; }

}  // namespace

void ssFinishSections(Loader& ld) {
  SSContext* ctx = ld.ctx;
  SSDocGlobals* g = ctx->docGlobals;
  const SSLoadSections& sec = ld.sec;
  const double rev = ld.docRev;
  if (SSWindowRec* w = ctx->curWin) {
    if (sec.haveTopLeft) w->topLeft = sec.topLeft;
    // With notes the cursor goes to the top-left cell, above the notes' rows.
    if (!ld.notes.empty())
      w->currentCell = w->topLeft;
    else if (sec.haveOpenCell)
      w->currentCell = sec.openCell;
  }
  if (rev < kRev311) SSHideTitlesAllViews(ctx);
  if (rev < kRev40) Bit(&g->pageSetup.gridFlags, kPrintGridLines, (g->gridValue & 1) != 0);
  if (sec.calcVisibleCellsOnly != -1)
    Bit(&g->options, docopt::kCalcVisibleOnly, (sec.calcVisibleCellsOnly & 1) != 0);
  else
    Bit(&g->options, docopt::kCalcVisibleOnly,
        (g->options & docopt::kCalcOnDisplay) != 0 && (g->options & docopt::kBackCalc) == 0);
  ssDropPendingObject(ld);
  SSInitObjects(ctx);
  ssFixWinViewPlates(ctx);
  if (rev < kRev31) SSFixRev3Objects(ctx);
  if (rev >= kRev40 && g->windowCount > 0) ssSetWinInfo(ctx, 0);
  if (rev < kRev42) g->options &= ~docopt::kOptimalRecalc;
  SSUpdateObjBounds(ctx);
  ctx->badNameChars = NmBadChars;
  if (!sec.foundRtAutoStart) g->options &= ~docopt::kRtNoAutoSubscribe;
  if ((g->options & docopt::kRtNoAutoSubscribe) == 0 &&
      (g->options & (docopt::kNoRtOnDemandOnOpen | docopt::kNoAutoStartRtInsert)) != 0)
    SetFlag(ctx, ctxflag::kRtStartPending);
}

}  // namespace gridwork::dump
