// Shifting the scrolling rows, what the windows show, and the work region
// (window_fit.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "display/window_fit.h"
#include "display/window_regions.h"
#include "model/cell_store.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "state/display_context.h"
#include "state/win_obj_entry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Bits are stored lowest first: number 10 is bit 2 of byte 1. A missing bit array or a number
// outside 0 to limit - 1 counts as not set.
bool Bit(const uint8_t* bits, int32_t n, int32_t limit) {
  return bits && n >= 0 && n < limit && (bits[n / 8] & (1u << (n % 8))) != 0;
}

}  // namespace

// A positive n moves towards higher sheet rows, a negative one towards lower. Only the row
// mapping, the header marks and the top-left row change; row heights and painting are left to the
// caller. 0 means that nothing moved.
int ShiftScreenRows(SSContext* ctx, int n) {
  SSWindowRec* w = ctx->curWin;
  if (!w || n == 0 || n < -200 || n > 200 || w->numScrRows <= w->titleRowsOnScr) return 0;
  const auto id = static_cast<uint32_t>(w->view);
  if (!IsValidObj(ctx, id)) return 0;
  auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
  const int titles = w->titleRowsOnScr, rows = w->numScrRows;
  std::vector<int16_t> taken;
  if (n > 0) {
    // Collects the next visible rows below the last one on screen; hidden rows are skipped and do
    // not count towards n. Near the sheet's end fewer than n may be found.
    for (int32_t r = w->scrRowSheetRow[rows - 1] + 1;
         r <= 32766 && static_cast<int>(taken.size()) < n; ++r)
      if (RowVisible(ctx, r, v)) taken.push_back(static_cast<int16_t>(r));
    const int got = static_cast<int>(taken.size());
    if (got == 0) return 0;
    const int scrolling = rows - titles;
    // No more rows can be replaced than scroll. With 10 rows, 2 of them titles, and 12 rows taken,
    // 8 are replaced by the last 8 taken, and the result is still 12.
    const int moved = std::min(got, scrolling);
    // Source and destination overlap, hence memmove. Title rows at the front stay where they are.
    std::memmove(w->scrRowSheetRow + titles, w->scrRowSheetRow + titles + moved,
                 sizeof(int16_t) * static_cast<size_t>(scrolling - moved));
    for (int i = 0; i < moved; ++i) {
      w->scrRowSheetRow[rows - moved + i] = taken[static_cast<size_t>(got - moved + i)];
      w->rowHdrDrawn[rows - moved + i] = 0;
    }
    // The former last row now sits just above the new ones, and its header is drawn again as well.
    // The test skips this when that row has scrolled away and the index would fall on a title row.
    if (rows - moved - 1 >= titles) w->rowHdrDrawn[rows - moved - 1] = 0;
  } else {
    // Walking upwards collects the nearest row first, so the list is in descending order.
    for (int32_t r = w->scrRowSheetRow[titles] - 1; r >= 0 && static_cast<int>(taken.size()) < -n;
         --r)
      if (RowVisible(ctx, r, v)) taken.push_back(static_cast<int16_t>(r));
    const int got = static_cast<int>(taken.size());
    if (got == 0) return 0;
    const int scrolling = rows - titles;
    const int moved = std::min(got, scrolling);
    std::memmove(w->scrRowSheetRow + titles + moved, w->scrRowSheetRow + titles,
                 sizeof(int16_t) * static_cast<size_t>(scrolling - moved));
    for (int i = 0; i < moved; ++i) {
      // The list is read backwards to restore ascending order: with row 20 on top and 3 rows to
      // move, 19, 18, 17 were taken and the screen gets 17, 18, 19.
      w->scrRowSheetRow[titles + i] = taken[static_cast<size_t>(moved - 1 - i)];
      w->rowHdrDrawn[titles + i] = 0;
    }
  }
  // Must follow the shift, since it reads the new first scrolling row from the array.
  w->topLeft.row = w->scrRowSheetRow[titles];
  return static_cast<int>(taken.size());
}

int cellOnScreen(SSContext* ctx, int sheet, int32_t row, int32_t column) {
  for (int i = 0; i < ctx->winCount; ++i) {
    const SSWindowRec& w = ctx->windows[i];
    if (!w.scrRowSheetRow) return 0;
    // The sheet is compared as well because the bits hold only row and column numbers, which would
    // match on any sheet.
    if (w.currentCell.sheet == sheet && Bit(w.visRowBits, row, 32768) &&
        Bit(w.visColBits, column, 704))
      return 1;
  }
  return 0;
}

// The same test as in cellOnScreen for one window; a null window or cell, or a window without
// screen arrays, gives 0.
int ssCellVisibleInWindow(SSContext*, const SSWindowRec* w, const SSCoord* cell) {
  if (!w || !cell || !w->scrRowSheetRow) return 0;
  return w->currentCell.sheet == cell->sheet && Bit(w->visRowBits, cell->row, 32768) &&
                 Bit(w->visColBits, cell->column, 704)
             ? 1
             : 0;
}

int ssRowIsOnScreen(SSContext* ctx, int32_t row) {
  return ctx->curWin && Bit(ctx->curWin->visRowBits, row, 32768) ? 1 : 0;
}

int ssColIsOnScreen(SSContext* ctx, int32_t column) {
  return ctx->curWin && Bit(ctx->curWin->visColBits, column, 704) ? 1 : 0;
}

// The rectangles of the window's objects on screen, each cut to the cell
// area, come out of the work region: grid painting and the selection's
// highlight clipped to it never reach over an object.
void ssSetGraphicObjsRgn(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || ssGetNumObjs(ctx, w->currentCell.sheet) == 0 || !w->wholeRgn) return;
  // Starting again from the whole region gives back the places that moved or removed objects had
  // cut out; otherwise the holes would add up from call to call.
  ssResetWorkRgn(ctx);
  for (int i = 0; i < w->objectCount; ++i) {
    const SSWinObjEntry& e = w->objects[i];
    SSRect r{e.x, e.y, e.width, e.height};
    SSClipRectToWin(ctx, &r);
    if (r.width <= 0 || r.height <= 0) continue;
    // The union below adds to the scratch region, so without emptying it each object would also
    // bring the rectangles of those before it.
    ssXEmptyRegion(ctx, &w->scratchRgn);
    // XRectangle has 16-bit fields; clamping keeps a large coordinate from wrapping, as 40000
    // would become -25536.
    XRectangle box{static_cast<short>(std::clamp(r.x, -32768, 32767)),
                   static_cast<short>(std::clamp(r.y, -32768, 32767)),
                   static_cast<unsigned short>(std::min(r.width, 65535)),
                   static_cast<unsigned short>(std::min(r.height, 65535))};
    XUnionRectWithRegion(&box, w->scratchRgn, w->scratchRgn);
    ssXSubtractRegion(ctx, w->workRgn, w->scratchRgn, &w->workRgn);
  }
}

// Subtracting an empty region serves as a copy: the work region becomes equal to the whole region,
// which stays unchanged. The empty region belongs to this function and is destroyed here.
void ssResetWorkRgn(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->wholeRgn) return;
  Region empty = XCreateRegion();
  ssXSubtractRegion(ctx, w->wholeRgn, empty, &w->workRgn);
  XDestroyRegion(empty);
}

}  // namespace gridwork
