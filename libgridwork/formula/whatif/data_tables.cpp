// Data tables: a block filled with PREDICT formulas of one formula cell.
// The formula text is made once per sheet of the table, compiled as if it
// stood at the first cell it fills, and that one compiled formula is stored
// in every cell it fills, its relative references reading each cell's trial
// values from the table's first column (and, with two inputs, first row).
// The current cell is put back on every path.
#include <cstdio>
#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/whatif/what_if.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/range_arith.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

constexpr int64_t kMaxCells = 32767;

// An address written with "$" before the column and/or the row, on its
// sheet with letters.
std::string ref(SSContext* ctx, int column, int32_t row, int sheet, bool absColumn, bool absRow) {
  return getplatestr(ctx, static_cast<int16_t>(sheet), true) + (absColumn ? "$" : "") +
         getcolstr(ctx, static_cast<int16_t>(column)) + (absRow ? "$" : "") +
         getrowstr(ctx, row, kRowPlain);
}

std::string ref(SSContext* ctx, const SSCoord& a, bool absColumn, bool absRow) {
  return ref(ctx, a.column, a.row, a.sheet, absColumn, absRow);
}

// Compiles the text as if it stood at the address (the current cell's sheet
// set to the table's sheet meanwhile); 0 when it does not compile.
uint32_t compileAt(SSContext* ctx, const std::string& text, const SSCoord& at) {
  if (ctx->curWin) ctx->curWin->currentCell.sheet = at.sheet;
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back('\0');
  int32_t msg = 0;
  int16_t pos = 0;
  return GetExp(ctx, buf.data(), at.column, at.row, at.sheet, &msg, &pos);
}

// Stores the compiled formula in every cell of the block; false when a store
// failed (the table then ends). A formula no cell took is freed.
bool storeAll(SSContext* ctx, uint32_t f, int sheet, int32_t firstRow, int32_t lastRow,
              int firstColumn, int lastColumn) {
  bool ok = true;
  for (int c = firstColumn; c <= lastColumn && ok; ++c)
    for (int32_t r = firstRow; r <= lastRow && ok; ++r) {
      const SSCoord at{r, static_cast<int16_t>(c), static_cast<int16_t>(sheet)};
      ok = PutCell(ctx, kPutCheckLimit, &at, Kind(SSCellKind::kNormal), 0.0,
                   static_cast<int32_t>(f), 0, 1) != 0;
    }
  if (!formIsShared(ctx, f)) {
    form_in_use(ctx, f);
    formfree(ctx, f);
  }
  return ok;
}

// Runs fill for every sheet of the table with the current cell saved and put
// back, then reports overwritten data.
template <typename Fill>
void eachSheet(SSContext* ctx, const SSRange* table, Fill fill) {
  if (RngSize(ctx, table) > kMaxCells) return;
  const SSCoord saved = ctx->curWin ? ctx->curWin->currentCell : SSCoord{};
  for (int s = table->firstSheet; s <= table->lastSheet; ++s)
    if (!fill(s)) break;
  if (ctx->curWin) ctx->curWin->currentCell = saved;
  WarnOverPut(ctx);
}

}  // namespace

void Table1(SSContext* ctx, const SSRange* table, const SSCoord* input, const SSCoord* formula) {
  const char sep = ctx->argSeparator;
  eachSheet(ctx, table, [&](int s) {
    const std::string text = std::string("+") + (BltPredictStr ? BltPredictStr : "PREDICT") + "(" +
                             ref(ctx, *formula, true, true) + sep + ref(ctx, *input, true, true) +
                             sep + ref(ctx, table->firstColumn, table->firstRow, s, false, false) +
                             ")";
    const SSCoord at{table->firstRow, static_cast<int16_t>(table->firstColumn + 1),
                     static_cast<int16_t>(s)};
    const uint32_t f = compileAt(ctx, text, at);
    return f != 0 && storeAll(ctx, f, s, table->firstRow, table->lastRow, at.column, at.column);
  });
}

void Table2(SSContext* ctx, const SSRange* table, const SSCoord* rowInput,
            const SSCoord* columnInput, const SSCoord* formula) {
  const char sep = ctx->argSeparator;
  eachSheet(ctx, table, [&](int s) {
    const std::string text =
        std::string("+") + (BltPredictStr ? BltPredictStr : "PREDICT") + "(" +
        ref(ctx, *formula, true, true) + sep + ref(ctx, *rowInput, true, true) + sep +
        ref(ctx, table->firstColumn, table->firstRow + 1, s, true, false) + sep +
        ref(ctx, *columnInput, true, true) + sep +
        ref(ctx, table->firstColumn + 1, table->firstRow, s, false, true) + ")";
    const SSCoord at{table->firstRow + 1, static_cast<int16_t>(table->firstColumn + 1),
                     static_cast<int16_t>(s)};
    const uint32_t f = compileAt(ctx, text, at);
    return f != 0 && storeAll(ctx, f, s, at.row, table->lastRow, at.column, table->lastColumn);
  });
}

}  // namespace gridwork
