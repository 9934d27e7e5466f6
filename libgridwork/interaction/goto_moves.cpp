// Scanning for a go-to target (goto_moves.h): the data edge and the line end
// stay in the current row or column within the sheet's used extent; the
// other codes walk the existing cells of the current sheet within the
// document's used area, in reading order for directions 0 and 1 and down or
// up the current column for 2 and 3.
#include "interaction/goto_moves.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "formula/eval/evaluator.h"
#include "interaction/find_replace.h"
#include "interaction/scroll_steps.h"
#include "model/attr_accessors.h"
#include "model/byte_text.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// Finds the next cell in a direction that meets a code and makes it the current cell. GotoScan
// notes the move, chooses the limits, takes one step away from the current cell and hands over to
// NextRange, DataEdge, LineEnd or ScanCells. ScanCells and ssSpellGotoText both go through
// WalkCells, giving it a test that itself moves the current cell when it accepts one. Limits holds
// the last row and column that may be visited, both inclusive and counted from 0.
struct Limits {
  int32_t lastRow;
  int32_t lastColumn;
};

// One step from p in the direction; false when it leaves the limits.
bool Step(SSCoord* p, int direction, bool inLine, const Limits& lim) {
  // With inLine the walk stops at the end of the row; otherwise it goes on in the next or previous
  // one. With lastColumn 5, a step left from row 3 column 0 leads to row 2 column 5. When the
  // answer is false p is unchanged, which DataEdge relies on.
  switch (direction) {
    case 0:
      if (p->column > 0) return --p->column, true;
      if (inLine || p->row == 0) return false;
      --p->row;
      p->column = static_cast<int16_t>(lim.lastColumn);
      return true;
    case 1:
      if (p->column < lim.lastColumn) return ++p->column, true;
      if (inLine || p->row >= lim.lastRow) return false;
      ++p->row;
      p->column = 0;
      return true;
    case 2:
      if (p->row == 0) return false;
      return --p->row, true;
    default:
      if (p->row >= lim.lastRow) return false;
      return ++p->row, true;
  }
}

// An address without a cell counts as empty as well, because CoordState gives it the empty kind.
bool Empty(SSContext* ctx, const SSCoord& c) {
  return CoordState(ctx, &c) == Kind(SSCellKind::kEmpty);
}
bool Shown(SSContext* ctx, const SSCoord& c) { return isCellReallyVisible(ctx, &c, nullptr) != 0; }

// Code 0: the edge of the block of data.
int DataEdge(SSContext* ctx, SSCoord p, int direction, const Limits& lim) {
  SSWindowRec* w = ctx->curWin;
  // If the current cell or its neighbour is empty, the goal is the next filled cell; otherwise it
  // is the last filled cell before a gap. With columns 2 to 5 and 9 filled, going right from 3
  // stops at 5, and going right from 5 stops at 9.
  const bool inEmpty = Empty(ctx, w->currentCell) || Empty(ctx, p);
  SSCoord before = w->currentCell;
  for (;;) {
    if (inEmpty) {
      if (!Empty(ctx, p) && Shown(ctx, p)) return w->currentCell = p, 1;
    } else if (Empty(ctx, p) && Shown(ctx, p) && Shown(ctx, before)) {
      return w->currentCell = before, 1;
    }
    before = p;
    // At the limit the current cell still moves to the last cell reached, though the answer is 0.
    if (!Step(&p, direction, true, lim)) return w->currentCell = p, 0;
  }
}

// Code 1: the outermost filled visible cell of the line, else the sheet's edge.
int LineEnd(SSContext* ctx, int direction, const Limits& lim) {
  // Searches from the far end back towards the current cell, so the first hit is the outermost
  // one. From column 3 with last used column 10 and only column 7 filled, it tries 10, 9, 8 and
  // stops at 7.
  SSWindowRec* w = ctx->curWin;
  const SSCoord from = w->currentCell;
  const bool rows = direction >= 2;
  const bool towardsEnd = direction == 1 || direction == 3;
  const int32_t here = rows ? from.row : from.column;
  const int32_t outer = towardsEnd ? (rows ? lim.lastRow : lim.lastColumn) : 0;
  // Where the line goes if nothing is found: the edge of the whole grid, not of the used area.
  const int32_t none = towardsEnd ? (rows ? kMaxRow : kMaxColumn) : 0;
  const int step = towardsEnd ? -1 : 1;
  int32_t found = none;
  for (int32_t v = outer; towardsEnd ? v > here : v < here; v += step) {
    SSCoord c = from;
    if (rows)
      c.row = v;
    else
      c.column = static_cast<int16_t>(v);
    // An empty cell with a format of its own also stops the search, since CoordNull answers 0 for
    // it.
    if (!CoordNull(ctx, &c) && Shown(ctx, c)) {
      found = v;
      break;
    }
  }
  if (rows)
    w->currentCell.row = found;
  else
    w->currentCell.column = static_cast<int16_t>(found);
  return 0;
}

// Code 51: the first cell of the next (previous) range of the selection.
int NextRange(SSContext* ctx, const SSCoord& p, int direction) {
  // Looks through the marks for the range whose first cell follows p most closely, as the marks
  // need not be in order. A range starting in p's row beats those in other rows, then the nearest
  // row wins, then the nearest column. Forward from row 4 column 3, with ranges starting at (4,8),
  // (4,5) and (6,0), the choice is (4,5).
  const int n = InfoMarks(ctx, 1);
  bool have = false;
  SSRange best{};
  const bool back = direction == 0;
  for (int i = 0; i < n; ++i) {
    SSRange r{};
    if (GetMark(ctx, 1, i, &r) != 0) continue;
    bool take = false;
    if (r.firstRow == p.row) {
      const bool sideOk = back ? r.firstColumn <= p.column : r.firstColumn >= p.column;
      if (!sideOk) continue;
      // A best range from another row gives way to the first one found in p's own row.
      if (!have || best.firstRow != p.row)
        take = true;
      else
        take = back ? r.firstColumn > best.firstColumn : r.firstColumn < best.firstColumn;
    } else if (back ? r.firstRow < p.row : r.firstRow > p.row) {
      if (have && best.firstRow == p.row) continue;
      if (!have)
        take = true;
      else if (r.firstRow != best.firstRow)
        take = back ? r.firstRow > best.firstRow : r.firstRow < best.firstRow;
      else
        take = back ? r.firstColumn > best.firstColumn : r.firstColumn < best.firstColumn;
    }
    if (take) best = r, have = true;
  }
  if (!have) return 0;
  // Only row and column are set; the sheet stays, and the cell is not tested for being visible.
  ctx->curWin->currentCell.row = best.firstRow;
  ctx->curWin->currentCell.column = best.firstColumn;
  return 1;
}

// The number must use up the whole text: "1e3" passes, "12x" and the empty text do not. strtod
// skips leading blanks and takes its decimal point from the C locale.
bool ReadsAsNumber(const char* text) {
  if (*text == '\0') return false;
  char* end = nullptr;
  std::strtod(text, &end);
  return end != text && *end == '\0';
}

bool Meets(SSContext* ctx, uint32_t id, const SSCoord& at, int code) {
  SSCell* cell = CellPtr(ctx, id);
  const int kind = cell->kind;
  const bool obsolete = (cell->flags & cellflag::kObsolete) != 0;
  const auto errorKind = [](int k) { return (k >= 104 && k <= 113) || (k >= 115 && k <= 117); };
  switch (code) {
    case gotocode::kAnyError:
      // Kinds 100 and 101 count here only while the cell is marked obsolete.
      return errorKind(kind) || kind == 205 || ((kind == 100 || kind == 101) && obsolete);
    case gotocode::kObsolete:
      return obsolete;
    case gotocode::kErrors:
      // Kinds 105, 106 and 107 are left out because they have codes of their own.
      return kind == 104 || (kind >= 108 && kind <= 113) || (kind >= 115 && kind <= 117);
    case gotocode::kNa:
      return kind == 105 || kind == 205;
    case gotocode::kCircular:
      return kind == 106;
    case gotocode::kError:
      return kind == 107;
    case gotocode::kText: {
      const char* find = ctx->ui.searchText;
      if (kind == 201)
        return strdexNC(SharedText(ctx, static_cast<uint32_t>(cell->objId)), find) >= 0;
      if (kind == 101) {
        const double v = cell->value;
        // For kind 101 the value holds the id of a shared text. The range is tested before the
        // cast, because converting a double that does not fit is undefined; a NaN fails the test
        // too and becomes 0, meaning no text.
        const uint32_t s = v >= 0 && v < 4294967296.0 ? static_cast<uint32_t>(v) : 0;
        return s != 0 && strdexNC(SharedText(ctx, s), find) >= 0;
      }
      // The cell's text is built only when the search text itself reads as a number. The match may
      // lie anywhere in it, so "12" finds a constant 3125.
      if ((kind == 200 || kind == 100) && ReadsAsNumber(find)) {
        char text[kFindTextSize];
        getCellStr(ctx, text, id, kind, 0);
        return strdexNC(text, find) >= 0;
      }
      return false;
    }
    default:
      return false;
  }
}

// The cell of a row's column table, 0 when none.
uint32_t CellIn(zArray* columns, int32_t column) {
  // A column table can be shorter than the used width, so a column past its end means there is no
  // cell.
  if (!columns || column < 0 || column >= columns->count) return 0;
  return reinterpret_cast<uint32_t*>(zElements(columns))[column];
}

// Visits the existing cells of p's sheet from p on within the limits, in
// reading order (or down or up p's column), until visit answers true; the
// visit may compute cells, so the tables are looked up again after it.
template <typename Visit>
bool WalkCells(SSContext* ctx, SSCoord p, bool forward, bool inColumn, const Limits& lim,
               Visit&& visit) {
  const uint32_t rowsId = RowTableOf(ctx->docGlobals, p.sheet);
  if (rowsId == 0 || !zArrayHeader(ctx, rowsId)) return false;
  for (int32_t r = p.row; forward ? r <= lim.lastRow : r >= 0; r += forward ? 1 : -1) {
    zArray* rows = zArrayHeader(ctx, rowsId);
    // Rows past the table's end hold no cells. Going forward that ends the walk; going back it
    // only means moving up until the table is reached.
    if (r >= rows->count) {
      if (forward) return false;
      continue;
    }
    const uint32_t colsId = reinterpret_cast<uint32_t*>(zElements(rows))[r];
    if (colsId == 0 || !zArrayHeader(ctx, colsId)) continue;
    // Only the first row begins at p's column; later rows begin at their outer end. Forward from
    // row 2 column 3 with lastColumn 5, row 2 covers 3 to 5 and row 3 covers 0 to 5.
    const int32_t c0 = r == p.row || inColumn ? p.column : forward ? 0 : lim.lastColumn;
    const int32_t c1 = inColumn ? p.column : forward ? lim.lastColumn : 0;
    for (int32_t c = c0; forward ? c <= c1 : c >= c1; c += forward ? 1 : -1) {
      zArray* cols = zArrayHeader(ctx, colsId);
      if (forward && c >= cols->count) break;
      const uint32_t id = CellIn(cols, c);
      if (id != 0 && visit(id, SSCoord{r, static_cast<int16_t>(c), p.sheet})) return true;
    }
  }
  return false;
}

// The other codes: the first existing visible cell from p that meets the code.
int ScanCells(SSContext* ctx, SSCoord p, int direction, int code, const Limits& lim) {
  SSDocGlobals* g = ctx->docGlobals;
  const auto meets = [&](uint32_t id, const SSCoord& at) {
    // In calcMode 1 an obsolete cell is calculated first, so that Meets sees its present kind.
    // This is left out when the obsolete mark itself is being looked for.
    if (code != gotocode::kObsolete && g->calcMode == 1 &&
        (CellPtr(ctx, id)->flags & cellflag::kObsolete))
      CalcCell(ctx, id, at.column, at.row, at.sheet);
    if (!Meets(ctx, id, at, code) || !Shown(ctx, at)) return false;
    ctx->curWin->currentCell = at;
    return true;
  };
  return WalkCells(ctx, p, direction == 1 || direction == 3, direction >= 2, lim, meets) ? 1 : 0;
}

}  // namespace

int GotoScan(SSContext* ctx, int direction, int code) {
  SSWindowRec* w = ctx->curWin;
  SSDocGlobals* g = ctx->docGlobals;
  // The sheet test also guards the index into g->sheets below.
  if (!w || !g || w->currentCell.sheet >= g->sheetCount) return 0;
  // Noted before the search, so a scan that finds nothing leaves an entry too.
  NoteGoto(ctx, direction, code, 0, 0, 0);
  const bool inLine = code == gotocode::kDataEdge || code == gotocode::kLineEnd;
  Limits lim{g->lastRow, g->lastColumn};
  // The data edge and line end codes use the extent of the current sheet; the others keep that of
  // the whole document.
  if (inLine) {
    const SSPlateRec& plate = g->sheets[w->currentCell.sheet];
    lim = Limits{plate.lastRow, plate.lastColumn};
  }
  SSCoord p = w->currentCell;
  // At the edge of the limits there is nowhere to go, and the current cell stays.
  if (!Step(&p, direction, inLine, lim)) return 0;
  switch (code) {
    case gotocode::kSelection:
      return NextRange(ctx, p, direction);
    case gotocode::kDataEdge:
      return DataEdge(ctx, p, direction, lim);
    case gotocode::kLineEnd:
      return LineEnd(ctx, direction, lim);
    default:
      return ScanCells(ctx, p, direction, code, lim);
  }
}

int CoordState(SSContext* ctx, const SSCoord* addr) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  return id ? CellPtr(ctx, id)->kind : Kind(SSCellKind::kEmpty);
}

int CoordNull(SSContext* ctx, const SSCoord* addr) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  if (id == 0) return 1;
  const SSCell* cell = CellPtr(ctx, id);
  return cell->kind == Kind(SSCellKind::kEmpty) && SS_GET_CELL_STYLE_CP(ctx, cell) == 2 &&
                 SS_GET_CELL_HALIGN_CP(ctx, cell) == 0 && SS_GET_CELL_VISIB_CP(ctx, cell) == 0
             ? 1
             : 0;
}

int ssSpellGotoText(SSContext* ctx, char* buffer, int which) {
  SSWindowRec* w = ctx->curWin;
  SSDocGlobals* g = ctx->docGlobals;
  if (!w || !g || w->currentCell.sheet >= g->sheetCount) return 0;
  const Limits lim{g->lastRow, g->lastColumn};
  SSCoord p = w->currentCell;
  // A current cell right of the used columns has nothing left in its row, so the walk begins at
  // column 0 of the next one. Otherwise which 0 starts at the current cell itself, while 1 and -1
  // first step away from it.
  if (which == 0 && p.column > lim.lastColumn) {
    ++p.row;
    p.column = 0;
  } else if (which != 0 && !Step(&p, which > 0 ? 1 : 0, false, lim)) {
    return 0;
  }
  const auto isText = [&](uint32_t id, const SSCoord& at) {
    const SSCell* cell = CellPtr(ctx, id);
    if (cell->kind != Kind(SSCellKind::kText) || !Shown(ctx, at)) return false;
    const char* text = SharedText(ctx, static_cast<uint32_t>(cell->objId));
    if (!text) text = "";
    // The cut at 1024 leaves the last of the buffer's 1,025 bytes for the ending zero.
    const size_t n = strnlen(text, 1024);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    w->currentCell = at;
    return true;
  };
  return WalkCells(ctx, p, which >= 0, false, lim, isText) ? 1 : 0;
}

}  // namespace gridwork
