// Journalled single changes of the format store (undo replay, clearing) and
// the formats of the current sheet. Every change is noted for undo before
// it is made; a creation is noted with a zeroed entry carrying only its
// number.
#include "model/formats/cell_formats.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"

namespace gridwork {

void ssNoticeRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr) {
  if (ssInJavaMode(ctx)) SSJVUpdateRowColFormat(ctx, sheet, isRow, number, attr);
}

SSRowColFormat* SetFormatForRowCol(SSContext* ctx, int sheet, int isRow, int number,
                                   const SSCell* cell) {
  if (SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, number, isRow)) {
    NoteRowColFormat(ctx, sheet, entry, 0, isRow);
    entry->attr = cell->attr;
    return entry;
  }
  const SSRowColFormat made{static_cast<uint16_t>(number), 0, 0, nullptr};
  NoteRowColFormat(ctx, sheet, &made, 1, isRow);
  ssNoticeRowColFormat(ctx, sheet, isRow, number, cell->attr);
  return AddFormatToRowCol(ctx, sheet, isRow, number, cell->attr);
}

int DelFormatFromRowCol(SSContext* ctx, int sheet, int isRow, int number) {
  SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, number, isRow);
  if (entry == nullptr) return 0;
  NoteRowColFormat(ctx, sheet, entry, 0, isRow);
  for (int column = 0; isRow != 0 && column < entry->slotCount; ++column) {
    if (entry->slots[column] == kSlotNone) continue;
    const SSCoord at{number, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    NoteCell(ctx, &at, nullptr);
  }
  ssDelRowColFormat(ctx, sheet, number, isRow, entry);
  ssNoticeRowColFormat(ctx, sheet, isRow, number, -1);
  return 1;
}

namespace {

int IsFormatted(SSContext* ctx, int number, int isRow, SSRowColFormat** entry) {
  *entry = nullptr;
  if (ctx->curWin == nullptr) return 0;
  *entry = ssGetRowColFormat(ctx, ctx->curWin->currentCell.sheet, number, isRow);
  return *entry != nullptr ? 1 : 0;
}

}  // namespace

int RowIsFormatted(SSContext* ctx, int row, SSRowColFormat** entry) {
  return IsFormatted(ctx, row, 1, entry);
}

int ColIsFormatted(SSContext* ctx, int column, SSRowColFormat** entry) {
  return IsFormatted(ctx, column, 0, entry);
}

}  // namespace gridwork
