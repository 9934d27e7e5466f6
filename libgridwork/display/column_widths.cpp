// Column widths (column_widths.h), the best width of a column and the
// macro line of a size change made with the pointer.
#include "display/column_widths.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/formats/display_text.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/grid_headers.h"
#include "formula/command_prompt.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/range_text.h"
#include "formula/range_lists.h"
#include "host/interpreter.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"
#include "state/context_flags.h"
#include "views/doc_position_cache.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr int32_t kMacroRowHeights = 246;
constexpr int32_t kMacroColWidths = 245;

// Carried through the cell walk: present is the column's width beforehand, the limit for wrapped
// cells, and best is the widest need so far, 0 until a cell shows text.
struct BestWidth {
  int present;
  int best;
};

int GetCellWidthInChars(SSContext* ctx, uint32_t id, SSCoord* addr, void* data) {
  auto* b = static_cast<BestWidth*>(data);
  SSCell* cell = CellPtr(ctx, id);
  std::string text;
  if ((ctx->docGlobals->options & docopt::kViewFormulas) && CellIsFormula(ctx, cell->kind)) {
    text = GetDspForm(ctx, id, addr->column, addr->row, addr->sheet);
  } else {
    char shown[kDspTextSize];
    // Width -1 keeps the text whole: fitted to the column, an overlong number would come back cut
    // with overflow marks and measure too narrow.
    NewDspStr(ctx, id, cell, -1, shown, 1);
    text = shown;
  }
  if (text.empty()) return 1;
  int32_t width = 0, height = 0;
  SSTextExtent16(ctx, SS_GET_CELL_FONT_INFO_CP(ctx, cell), text.c_str(), &width, &height);
  const int32_t unit = std::max<int32_t>(ctx->units.charWidthPx, 1);
  // Rounds up, so 50 pixels at 7 per character give (50 + 6) / 7 = 8 characters.
  const int chars = static_cast<int>((width + unit - 1) / unit);
  // A wrapped cell can break its lines, so it asks for no more than the present width; other cells
  // get one spare character. With 8 characters and a present width of 6, that is 6 wrapped and 9
  // unwrapped.
  const int need = SS_GET_WRAP_TEXT_DEX(ctx, cell->attr) ? std::min(chars, b->present) : chars + 1;
  b->best = std::max(b->best, need);
  return 1;
}

}  // namespace

void GlblColWidth(SSContext* ctx, int width) {
  for (SSView* v : ssDocViews(ctx))
    if (v->viewFlags & kPropagateWidths) v->defColWidth = static_cast<uint8_t>(width);
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
}

int SetColWidth(SSContext* ctx, int column, int width, int sheet) {
  if (column < 0 || column > kMaxViewColumn) return 0;
  int changed = 0;
  for (SSView* v : ssDocViews(ctx)) {
    // Compares the stored entry, so 255 and an explicit width equal to the default count as
    // different; views that already hold the width are neither redrawn nor counted.
    if (v->sheet != sheet || !(v->viewFlags & kPropagateWidths) || v->colWidths[column] == width)
      continue;
    v->cacheFlags |= kViewObjsStale;
    v->colWidths[column] = static_cast<uint8_t>(width);
    // lastWidthColumn only grows here: with 5 stored, a non-default width for column 9 makes it 9,
    // and setting the default later leaves it at 9.
    if (width != v->defColWidth)
      v->lastWidthColumn = static_cast<int16_t>(std::max<int>(v->lastWidthColumn, column));
    if (isMainView(ctx, v)) {
      const SSRange r{-1,
                      -1,
                      static_cast<int16_t>(column),
                      static_cast<int16_t>(sheet),
                      static_cast<int16_t>(column),
                      static_cast<int16_t>(sheet)};
      ssSetObjRngReFormat(ctx, &r, 1);
    }
    ssSetDocColDamaged(ctx, v, ssGetDocColIndex(ctx, column));
    v->cacheFlags |= kViewColPosDamaged;
    ++changed;
  }
  if (changed) SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return changed;
}

int GetColWidth(SSContext* ctx, int column) { return getColWidth(ctx, ssCurViewPtr(ctx), column); }

int IncColWidth(SSContext* ctx, int32_t step) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 1;
  const SSCoord c = w->currentCell;
  // Steps from the width in effect: a column on a default of 10 widened by 1 is stored as an
  // explicit 11.
  const int width = GetColWidth(ctx, c.column) + step;
  // 255 is refused along with larger values because in colWidths it means the default.
  if (width < 1 || width > kMaxColWidth) {
    bellmsg(ctx, kMsgBadColWidth);
    return 1;
  }
  SetColWidth(ctx, c.column, width, c.sheet);
  NewColDesc(ctx, 0, w->numScrCols);
  // Grid lines are redone from the changed column to the right edge, since the columns after it
  // shift; when it is not on screen the search ends at numScrCols and none are redone.
  int from = 0;
  while (from < w->numScrCols && w->scrColSheetCol && w->scrColSheetCol[from] != c.column) ++from;
  if (from < w->numScrCols) NewGridLines(ctx, 0, w->numScrRows, from, w->numScrCols - from);
  SetWinFlag(w, SSWinFlag::kRefit);
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 1;
}

int GetBestColWidth(SSContext* ctx, int column, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  const SSView* view = ssCurViewPtr(ctx);
  BestWidth b{getColWidth(ctx, view, column), 0};
  if (g) {
    const SSRange r{0,
                    std::max<int32_t>(g->lastRow, 0),
                    static_cast<int16_t>(column),
                    static_cast<int16_t>(sheet),
                    static_cast<int16_t>(column),
                    static_cast<int16_t>(sheet)};
    RngAction(ctx, &r, GetCellWidthInChars, &b);
  }
  // A best of 0 means no cell had text. A need of 300 comes back as 254.
  return std::min(b.best > 0 ? b.best : b.present, kMaxColWidth);
}

// Each bound is clamped on its own, which keeps first and last in order. A bound of -1 becomes 0,
// so rows -1 to -1 shrink to row 0 alone.
void limitTheRange(SSRange* range) {
  range->firstRow = std::clamp(range->firstRow, 0, kMaxViewRow);
  range->lastRow = std::clamp(range->lastRow, 0, kMaxViewRow);
  range->firstColumn = static_cast<int16_t>(std::clamp<int>(range->firstColumn, 0, kMaxViewColumn));
  range->lastColumn = static_cast<int16_t>(std::clamp<int>(range->lastColumn, 0, kMaxViewColumn));
  range->firstSheet = static_cast<int16_t>(std::clamp<int>(range->firstSheet, 0, 255));
  range->lastSheet = static_cast<int16_t>(std::clamp<int>(range->lastSheet, 0, 255));
}

void ssRecordRowColWidHt(SSContext* ctx, const SSRange* range, int size, int rows) {
  char text[101];
  DspOneRange(ctx, range, text, sizeof text);
  const char* name = MoxSymbolNameFromId(
      SSMoxMacroId(ctx, rows ? kMacroRowHeights : kMacroColWidths), MoxLanguage);
  char line[256];
  std::snprintf(line, sizeof line, "%s(\"%s\", %d)", name ? name : "", text, size);
  MoxRecord(MOX_RECORD_LINE, line);
}

// Reads the text twice: once to take the first column's width as the common one, then again to
// compare every column with it. The result is -1 when widths differ.
int SSGetColWidths(SSContext* ctx, int32_t view, const char* text) {
  const auto id = static_cast<uint32_t>(view);
  const SSView* v = IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
  if (!v) return ctx->docColWidth;
  const int kind = static_cast<int>(SSPromptKind::kArea);
  SSRange r{};
  int position = 0;
  if (ReadPrompt(ctx, kind, text, &r, &position) != kPromptItem) return v->defColWidth;
  ssVfyRange(ctx, &r);
  const int common = getColWidth(ctx, v, r.firstColumn);
  // Starts again at the first reference, whose remaining columns have not been compared yet.
  position = 0;
  while (ReadPrompt(ctx, kind, text, &r, &position) == kPromptItem) {
    ssVfyRange(ctx, &r);
    const int last =
        r.lastColumn < 0 ? kMaxViewColumn : std::min<int>(r.lastColumn, kMaxViewColumn);
    for (int c = r.firstColumn; c <= last; ++c)
      if (getColWidth(ctx, v, c) != common) return -1;
  }
  return common;
}

}  // namespace gridwork
