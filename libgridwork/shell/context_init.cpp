// Building a sheet context: the context record, its text buffers, its first
// window, the per-document state and the document itself; and the reset and
// free paths that mirror them.
//
// The vocabulary, the calculation depth and the add-in functions are
// process-wide and set up by the first context only.
#include "shell/context_init.h"

#include <cstring>

#include "display/display_setup.h"
#include "display/paint/drawing_contexts.h"
#include "display/ref_dep_lists.h"
#include "display/window_regions.h"
#include "files/save_tidy.h"
#include "files/window_info.h"
#include "formula/compiler/function_table.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/cell_timers.h"
#include "functions/date_functions.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/calc_depth.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/messages/messages.h"
#include "model/preferences.h"
#include "model/print_profile.h"
#include "model/sheet_cells.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "printing/print_setup.h"
#include "printing/print_units.h"
#include "restructure/transfers.h"
#include "shell/doc_release.h"
#include "shell/screen_metrics.h"

namespace gridwork {

// Creates a sheet context in a fixed order and takes it apart again. initSS allocates the zeroed
// record, its text buffers and first window, then SSInitGlobals writes the defaults that are not
// zero and ssInitDocStuff makes the document. ssReInitDocStuff repeats only those last two steps
// on a context that already exists. ssFreeSSXObj releases the contents first and the record last,
// since the owning task and every pointer are read from it.
int32_t SSLoadedStrings = 0;
SSRange ZssRng = {};
uint32_t SSFgPixel = 0;
uint32_t SSBgPixel = 0;

namespace {

constexpr const char* kUndoTemplate = "zzSSXXXXXX";

}  // namespace

// Zeroed memory makes each buffer an empty string. A buffer that could not be allocated stays
// null, which SSInitGlobals tests for before writing.
void SSInitSSStructStrs(SSContext* ctx) {
  for (char*& buffer : ctx->textBufs)
    buffer = static_cast<char*>(TaskCalloc(OwnerTask(ctx), 1, textbuf::kSize));
  SetFlag(ctx, ctxflag::kTextBuffersAllocated);
}

// Every buffer goes, also those a task would keep until its heap goes: a
// windowless instance may be freed long before its task ends.
void SSFreeSSStructStrs(SSContext* ctx) {
  for (char*& buffer : ctx->textBufs) {
    TaskFree(OwnerTask(ctx), buffer);
    buffer = nullptr;
  }
  SetFlag(ctx, ctxflag::kTextBuffersAllocated, false);
}

void setDefHdrFtrMargins(SSHdrsFtrs* h) {
  for (SSHdrFtrPage& page : h->pages) {
    page.headerMargin = 250;
    page.footerMargin = 250;
  }
}

// Runs for a new context and again on a reload, so it also writes zeros that a fresh record
// already holds. It empties every text buffer, the document's names included, which is why
// SSRevert copies those beforehand and sets them again afterwards.
void SSInitGlobals(SSContext* ctx) {
  SSResetState& r = ctx->reset;
  ctx->screen.rowHdrChars = 7;
  ctx->screen.headerLineHeight = 18;
  ctx->print.printing = 0;
  ctx->print.scaleX = ctx->print.scaleY = 100;
  ctx->print.clipRect = SSRect{0, 0, 32000, 32000};
  ctx->fileReading = 0;
  SSScreenState& screen = ctx->screen;
  for (SSRect& block : screen.hiliteBlocks) block = SSRect{-999, -999, -999, -999};
  screen.hiliteA = &screen.hiliteBlocks[0];
  screen.hiliteB = &screen.hiliteBlocks[1];
  screen.damage = SSDamage{0, 0, 0, 0, 1};
  // Starts as an empty range: its first two values run from 32767 to -1, where the whole grid in
  // ZssRng runs from 0 to 32766, so no row lies inside.
  screen.autoResizeRange = SSRange{32767, -1, 0, 256, 0, -1};
  for (SSShadeBlock& block : ctx->print.shadeBlocks) block = SSShadeBlock{-1, 0, 0, 0, 0, 0, 0};
  ctx->print.curShade = &ctx->print.shadeBlocks[0];
  ctx->print.backShade = &ctx->print.shadeBlocks[1];
  ctx->freeSlots.filled = 0;
  r.stateWords[0] = -1;
  r.stateWords[1] = 0;
  for (char* buffer : ctx->textBufs)
    if (buffer) buffer[0] = '\0';
  ZssRng = SSRange{0, 32766, 0, 0, 701, 255};
  // Must follow the loop above, which would blank this buffer too. The + 1 copies the terminator.
  if (char* t = ctx->textBufs[textbuf::kUndoTemplate])
    std::memcpy(t, kUndoTemplate, std::strlen(kUndoTemplate) + 1);
  // Zero is a valid file descriptor, so the zeroed record cannot stand for "no file"; -1 does.
  ctx->undo.undoFd = -1;
  ctx->edit.winNumber = 0;
  ctx->edit.winIndex = -1;
  InitDispSetup(ctx);
  ctx->ui.waitTimeout = -1;
  // Walks the old winCount, before it is set to 1 further down, so on a reload the secondary
  // windows are reset as well.
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i) {
    SSWindowRec& w = ctx->windows[i];
    w.windowFlags = 0;
    w.lineEditor.fontSize = 14;
    // Changes the kEditorShown bit alone and keeps the editor's other flags.
    auto show = [](SSEditLineRec& e, int on) {
      e.flags = on ? (e.flags | kEditorShown) : (e.flags & ~kEditorShown);
    };
    show(w.lineEditor, SSShowEditline);
    show(w.inCellEditor, SSShowInCellEditline);
  }
  ctx->scale[0] = 1.0;
  ctx->scale[1] = 1.0;
  ctx->trueValue = 1.0;
  ctx->timers.autoSave = 0;
  ctx->timers.linkPoll = 0;
  ctx->timers.intervalRecalc = 0;
  // curWin and editor point into the windows array and own nothing, so they must be set again if
  // the array is ever replaced.
  if (ctx->windows) {
    ctx->winCount = 1;
    ctx->curWinIndex = 0;
    ctx->curWin = ctx->windows;
    ctx->curWin->editor = &ctx->curWin->lineEditor;
  }
  ctx->badNameChars = NmBadChars;
  // Made once and shared by later contexts, so the copy belongs to no task and the free paths
  // below leave it alone. If the allocation fails the pointer stays null and the next call tries
  // again.
  if (!SSArrayFormNAStr) {
    const char* na = XLT2("SS cell state", "NA");
    if (auto* copy = static_cast<char*>(TrueMalloc(std::strlen(na) + 1))) {
      std::memcpy(copy, na, std::strlen(na) + 1);
      SSArrayFormNAStr = copy;
    }
  }
  WqTaskFreeData(OwnerTask(ctx), ctx->macro.javaValues[0]);
  ctx->macro.javaValues[0] = 0;
  ctx->arrayFormulas.tableNeedsShrink = 1;
  SetFlag(ctx, ctxflag::kRtLive);
  ssInitWinInfo(ctx, ctx->winInfo);
}

// When makeSS gives 0 the rest is skipped, because the steps after it work on docGlobals, such as
// adding the default typeface to its table.
void ssInitDocStuff(SSContext* ctx) {
  ssInitBoom(ctx);
  if (!makeSS(ctx, 0)) return;
  SSDocGlobals* g = ctx->docGlobals;
  ctx->scratch = static_cast<char*>(TaskAlloc(OwnerTask(ctx), 10000));
  ctx->undo.undoBuffer =
      static_cast<uint16_t*>(TaskAlloc(OwnerTask(ctx), kUndoBufferWords * sizeof(uint16_t)));
  // Counted in 16-bit words, not bytes. It is 0 when the buffer could not be allocated, so the
  // capacity does not promise room that is missing.
  ctx->undo.undoCapacity = ctx->undo.undoBuffer ? kUndoBufferWords : 0;
  CrtTemps(ctx);
  LoadForeignChars(ctx);
  setNumFormatStruct(ctx);
  SSAddFontFace(ctx, &g->faceTable, wqDefaultSansSerifFont);
  SSInitPixMills(ctx);
  AdjustPixelHeightForDefaultSize(ctx);
  SSInitLineAttrs(ctx);
  SSSetupPrintInfo(ctx);
  if (ctx->curWin) ctx->curWin->sheetShown = ctx->curWin->currentCell.sheet;
}

// The old document must be gone by now: ssInitDocStuff overwrites pointers such as scratch without
// freeing what they held.
void ssReInitDocStuff(SSContext* ctx) {
  SSInitGlobals(ctx);
  ssInitDocStuff(ctx);
}

// Returns null only when the record itself cannot be allocated.
SSContext* initSS(TaskId task) {
  auto* ctx = static_cast<SSContext*>(TaskCalloc(task, 1, sizeof(SSContext)));
  if (!ctx) return nullptr;
  // Has to come before the steps below, which take the task for their allocations from the
  // context.
  ctx->heap.ownerTask = task;
  if (SSLangIsEnglish == -1) SSSetLangVar();
  SSInitSSStructStrs(ctx);
  // Freeing a context does not clear this flag, so a context made after the first one has gone
  // still skips the block.
  if (!SSLoadedStrings) {
    ssInitCalcStylePrecs(ctx);
    SSSetCalcDepth(ctx);
    getBlocks(ctx, 1, 1);
    SSLoadedStrings = 1;
    ssInstallAddinFuncs(ctx);
  }
  // The window comes before SSInitGlobals, which sets winCount, curWin and the editor only if the
  // windows array exists.
  ssInitWindow(ctx, 0);
  SSInitGlobals(ctx);
  SSGetProfileInfo(ctx);
  ssInitDocStuff(ctx);
  return ctx;
}

// The secondary windows go first, as closing them would do, so that the
// document's contents are released with the last window.
void ssFreeSSXObjContents(SSContext* ctx) {
  // What the windows hold of the display goes with them.
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i)
    SSDestroyWinRegions(ctx, &ctx->windows[i]);
  SSFreeGCs(ctx);
  for (int i = 1; ctx->windows && i < ctx->winCount; ++i)
    ssFreeWindowBuffers(ctx, &ctx->windows[i]);
  // SSFreeAlloced releases the document's contents only with winCount at 1 or less. With three
  // windows, 1 and 2 have just been freed; were the count left at 3, the contents would stay
  // allocated.
  if (ctx->winCount > 1) {
    ctx->winCount = 1;
    ctx->curWinIndex = 0;
    ctx->curWin = ctx->windows;
  }
  SSFreeDocSpecificStuff(ctx);
  ssFreeRefDepCellLists(ctx);
  ssFreePendingMacroError(ctx);
  ssForgetCopiedData(ctx);
  SSFreeSSStructStrs(ctx);
  // Window 0 goes after the document, whose release still works on the current window's buffers.
  if (ctx->windows) ssFreeWindowBuffers(ctx, &ctx->windows[0]);
  TaskFree(OwnerTask(ctx), ctx->windows);
  TaskFree(OwnerTask(ctx), ctx->winInfo);
  ctx->windows = nullptr;
  ctx->curWin = nullptr;
  ctx->winInfo = nullptr;
  ctx->winInfoCount = 0;
  ctx->winCount = 0;
}

// Accepts null.
void ssFreeSSXObj(SSContext* ctx) {
  if (!ctx) return;
  ssFpContextGone(ctx);
  ssFreeSSXObjContents(ctx);
  TaskFree(OwnerTask(ctx), ctx);
}

}  // namespace gridwork
