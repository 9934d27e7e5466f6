// The cell cursor and the status line (cell_cursor.h).
#include "display/paint/cell_cursor.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

#include "display/paint/drawing_contexts.h"
#include "display/paint/header_highlight.h"
#include "display/pointer_shapes.h"
#include "display/screen_arrays.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

// Keeps the cell cursor on the current cell and composes the status line. Drawing the same form
// twice removes it, so the window records the cursor's region, outline and form, and UnDrawOpen
// must run before any of them changes. DrawOpen finds the cell among the screen rows and columns,
// takes off the old cursor, records and draws the new one, then updates the headers and the status
// line. Nothing is drawn unless the window is live and has its screen arrays, which is what this
// test checks.
bool Usable(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  return w && w->live && w->hostWindow > 0 && w->scrRowSheetRow && w->rgnHilite;
}

void DrawForm(SSContext* ctx, bool split) {
  SSWindowRec* w = ctx->curWin;
  if (split)
    SSDrawSplCursor(ctx, w->cursorOutline);
  else
    SSDrawPolyCursor(ctx, w->cursorOutline);
  // Records which form is on screen, because removing the cursor has to repeat that same form.
  SetWinFlag(w, SSWinFlag::kSplitCursorDrawn, split);
}

}  // namespace

void SSDrawPolyCursor(SSContext* ctx, const int32_t* o) {
  XPoint points[5];
  // Five points for four corners: the last repeats the first and closes the outline.
  for (int i = 0; i < 5; ++i)
    points[i] = XPoint{static_cast<short>(o[2 * i]), static_cast<short>(o[2 * i + 1])};
  SSDrawRubberPoly(ctx, ctx->curWin->xWindow, 5, points);
}

void SSDrawSplCursor(SSContext* ctx, const int32_t* o) {
  // The outline's third point is the bottom right corner and belongs to the area, hence the + 1:
  // edges 51 and 119 give a width of 69.
  ss_highlight_region(ctx, ctx->curWin->xWindow, ctx->screen.dspGC, o[0], o[1], o[4] - o[0] + 1,
                      o[5] - o[1] + 1);
}

// Returns 1 when the sheet has no objects and the caller must draw the form itself, 2 when the
// matter is settled here. Under an object nothing is drawn and the region is forgotten, so that no
// later call removes a cursor that is not there.
int drawCellCursorWithObjects(SSContext* ctx, int split) {
  SSWindowRec* w = ctx->curWin;
  if (ssGetNumObjs(ctx, w->currentCell.sheet) == 0) return 1;
  if (OpenCellIsUnderObjects(ctx)) {
    w->cursorRgn = -1;
    SetWinFlag(w, SSWinFlag::kSplitCursorDrawn, false);
    return 2;
  }
  const bool clipped = ssSetRgnClip(ctx, ctx->screen.dspGC) == 1;
  DrawForm(ctx, split != 0);
  if (clipped) ssResetRgnClip(ctx, ctx->screen.dspGC);
  return 2;
}

int DrawOpen(SSContext* ctx) {
  if (!Usable(ctx)) return 0;
  SSWindowRec* w = ctx->curWin;
  int row = -1;
  // Summed from the grid's start, one pixel before it. With gridTop 20 and rows of 18, row 2 has
  // top 55; the plain outline then runs from 56 to 72, the split one from 58 to 70.
  int32_t top = w->gridTop - 1;
  for (int r = 0; r < w->numScrRows; ++r) {
    if (w->scrRowSheetRow[r] == w->currentCell.row) {
      row = r;
      break;
    }
    top += ScrRowPixels(ctx, w, r);
  }
  // The current cell is not on screen; the earlier cursor and its record are left untouched.
  if (row < 0) return 0;
  int col = -1;
  int32_t left = w->gridLeft - 1;
  for (int c = 0; c < w->numScrCols; ++c) {
    if (w->scrColSheetCol[c] == w->currentCell.column) {
      col = c;
      break;
    }
    left += ScrColPixels(ctx, w, c);
  }
  if (col < 0) return 0;
  const int region = ScreenCordToRgnId(ctx, col, row);
  if (region == w->cursorRgn) return 0;
  // Must come before the outline is overwritten, since removal draws the old one again.
  UnDrawOpen(ctx, 1);
  w->cursorRgn = region;
  const bool split = w->rgnHilite[region] != 0;
  const int inset = split ? 3 : 1;
  const int32_t right = left + ScrColPixels(ctx, w, col);
  const int32_t l = left + inset, r = right - inset, t = top + inset;
  const int32_t b = top + ScrRowPixels(ctx, w, row) - inset;
  const int32_t outline[10] = {l, t, r, t, r, b, l, b, l, t};
  std::copy(outline, outline + 10, w->cursorOutline);
  w->openCellY = t;
  if (drawCellCursorWithObjects(ctx, split) == 1) DrawForm(ctx, split);
  // Uses the local region, because w->cursorRgn is -1 by now if the cell lies under an object.
  ssHighlightCursorDescs(ctx, region);
  if (!ctx->screen.statusWarning) SSUpdateStatusLine(ctx, &w->currentCell);
  return 1;
}

void UnDrawOpen(SSContext* ctx, int unhighlight) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->cursorRgn == -1 || !Usable(ctx)) return;
  // Kept aside because the drawing below can reset cursorRgn, and the headers still need it.
  const int region = w->cursorRgn;
  const bool split = w->rgnHilite[region] != 0 && WinFlag(w, SSWinFlag::kSplitCursorDrawn);
  if (drawCellCursorWithObjects(ctx, split) == 1) DrawForm(ctx, split);
  if (unhighlight) ssUnHighlightCursorDescs(ctx, region);
  w->cursorRgn = -1;
  SetWinFlag(w, SSWinFlag::kSplitCursorDrawn, false);
}

void SSUpdateStatusLine(SSContext* ctx, const SSCoord* cell) {
  SSWindowRec* w = ctx->curWin;
  const SSDocGlobals* g = ctx->docGlobals;
  if (!w || !g) return;
  std::string text;
  // The zoom note is the last choice: each other text turns it off. A link note is added to the
  // page text, while a dragged range replaces both.
  bool zoomNote = (g->options & docopt::kBackCalc) == 0;
  if (NumOfSelectedObjs(ctx) >= 1) {
    ssDispObjsStatusLine(ctx);
    return;
  }
  if (g->options & docopt::kShowPageBreaks) {
    int32_t pageRow = 0, pageCol = 0;
    FrontGetPageNum(ctx, cell->row, cell->column, &pageRow, &pageCol);
    w->pageOfCurrentCell[0] = pageRow;
    w->pageOfCurrentCell[1] = pageCol;
    text = FrontGetDspPageNum(ctx, pageRow, pageCol);
    zoomNote = false;
  }
  if (const SSNameEntry* link = CellInExtRange(ctx, cell->sheet, cell->row, cell->column, 0)) {
    const char* source = link->sourceText ? link->sourceText : link->name ? link->name : "";
    std::string note = XLT("Link to external range '%s'");
    // The placeholder is replaced by hand, so the translated text never serves as a printf format;
    // a translation without it is shown as it is.
    if (const size_t at = note.find("%s"); at != std::string::npos) note.replace(at, 2, source);
    text += note;
    zoomNote = false;
  }
  if (w->rangeDragEdge != 0) {
    char range[128];
    getfullrngstr(ctx, range, sizeof range, w->rangeDragRange);
    text = range;
    zoomNote = false;
  }
  if (zoomNote && g->zoom != 100) {
    char note[32];
    std::snprintf(note, sizeof note, "%3d%%  zoom", static_cast<int>(g->zoom));
    text = note;
  }
  SSStatusMessage(ctx, text.c_str());
}

}  // namespace gridwork
