// Noting changed cells for the Java thin client, and whether a sheet serves
// one. A task serves a client when its task-table flags carry the bound bit;
// each window with a client keeps its own pending cells (java_client_rec.h).
//
// A cell outside columns 0-701, rows 0-32,766 or sheets 0-255 is never
// noted: the client may name any cell (command 3014), and the bit set holds
// only those columns.
#include "model/java_client/java_notes.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/plate_record.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

int JavaMode = 0;

namespace {

bool ServesClient(const SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  return task > 0 && task < WQ_MAX_TASKS && (TaskInfo[task].flags & WQ_TASK_BOUND) != 0;
}

// The sheet's row list with at least row + 1 slots; null when memory runs out.
SSJavaRowList* RowListFor(SSContext* ctx, SSJavaClientRec* rec, int sheet, int row) {
  const TaskId task = OwnerTask(ctx);
  SSJavaRowList* list = rec->pendingSheets[sheet];
  if (list == nullptr) {
    list = static_cast<SSJavaRowList*>(TaskCalloc(task, 1, sizeof(SSJavaRowList)));
    if (list == nullptr) return nullptr;
    rec->pendingSheets[sheet] = list;
    rec->lastPendingSheet = std::max(rec->lastPendingSheet, sheet);
  }
  if (row >= list->capacity) {
    const int32_t want = std::max(row + 1, std::min(list->capacity * 2, kJavaLastRow + 1));
    void* grown =
        TaskRealloc(task, list->rows, sizeof(SSJavaPendingRow*) * static_cast<size_t>(want));
    if (grown == nullptr) return nullptr;
    list->rows = static_cast<SSJavaPendingRow**>(grown);
    std::memset(list->rows + list->capacity, 0,
                sizeof(SSJavaPendingRow*) * static_cast<size_t>(want - list->capacity));
    list->capacity = want;
  }
  list->count = std::max(list->count, row + 1);
  return list;
}

}  // namespace

int ssInJavaMode(SSContext* ctx) {
  return ServesClient(ctx) && ctx->curWin && ctx->curWin->javaClientId != 0 ? 1 : 0;
}

namespace {

bool Noted(int column, int row, int sheet) {
  // Unsigned: a negative number is past every last one.
  return static_cast<unsigned>(sheet) < static_cast<unsigned>(kJavaSheets) &&
         !SuppressedJavaSheet(sheet) &&
         static_cast<unsigned>(column) <= static_cast<unsigned>(kJavaLastColumn) &&
         static_cast<unsigned>(row) <= static_cast<unsigned>(kJavaLastRow);
}

// Whether the cell lies outside what the client was told the sheet holds:
// the window's display is then reset before the cell is noted.
bool PastClientExtents(const SSContext* ctx, int column, int row, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || sheet >= g->sheetCount) return false;
  const SSPlateRec& p = g->sheets[sheet];
  return p.clientColumns != 0 && (column >= p.clientColumns || row >= p.clientRows);
}

// REQUIRES: the task serves a client and the cell is one the client may see.
// Any note that must reset, make the record, the row list or the row's slot.
[[gnu::noinline]] void NoteSlow(SSContext* ctx, SSWindowRec* w, int column, int row, int sheet) {
  SSJavaClientRec* rec = w->javaClient;
  if (rec != nullptr && PastClientExtents(ctx, column, row, sheet)) {
    SSJVSmallHammer(ctx);
    rec = w->javaClient;  // a reset may rebuild the record
  }
  if (rec == nullptr) rec = JavaCreateTaskInfo(ctx, w);
  if (rec == nullptr) return;
  SSJavaRowList* list = rec->pendingSheets[sheet];
  if (list == nullptr || row >= list->count) {
    list = RowListFor(ctx, rec, sheet, row);
    if (list == nullptr) return;
  }
  SSJavaPendingRow*& slot = list->rows[row];
  if (slot == nullptr) {
    slot = static_cast<SSJavaPendingRow*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSJavaPendingRow)));
    if (slot == nullptr) return;
    slot->lowColumn = column;
    slot->highColumn = column;
  } else {
    if (column < slot->lowColumn) slot->lowColumn = column;
    if (column > slot->highColumn) slot->highColumn = column;
  }
  slot->bits[column >> 3] |= static_cast<uint8_t>(1u << (column & 7));
}

// A note to a row that has its slot already takes no call: most notes
// (a pasted block, a recalculation) fall in rows noted before. False, with
// nothing changed, when the note needs the slow road.
inline bool NoteFast(const SSContext* ctx, SSWindowRec* w, int column, int row, int sheet) {
  SSJavaClientRec* rec = w->javaClient;
  if (rec == nullptr || PastClientExtents(ctx, column, row, sheet)) return false;
  const SSJavaRowList* list = rec->pendingSheets[sheet];
  if (list == nullptr || row >= list->count) return false;
  SSJavaPendingRow* slot = list->rows[row];
  if (slot == nullptr) return false;
  slot->lowColumn = std::min(slot->lowColumn, column);
  slot->highColumn = std::max(slot->highColumn, column);
  slot->bits[column >> 3] |= static_cast<uint8_t>(1u << (column & 7));
  return true;
}

inline void NoteIn(SSContext* ctx, SSWindowRec* w, int column, int row, int sheet) {
  if (!NoteFast(ctx, w, column, row, sheet)) NoteSlow(ctx, w, column, row, sheet);
}

[[gnu::noinline]] void NoteEveryWindow(SSContext* ctx, int column, int row, int sheet) {
  for (int i = 0; i < ctx->winCount; ++i) NoteIn(ctx, &ctx->windows[i], column, row, sheet);
}

}  // namespace

void SSJVWinNoteCell(SSContext* ctx, SSWindowRec* w, int column, int row, int sheet) {
  if (ServesClient(ctx) && Noted(column, row, sheet)) NoteIn(ctx, w, column, row, sheet);
}

void JavaNoteCell(SSContext* ctx, int column, int row, int plate) {
  if (!ServesClient(ctx) || ctx->windows == nullptr || !Noted(column, row, plate)) return;
  // One window, its row noted before: no call at all.
  if (ctx->winCount == 1 && NoteFast(ctx, ctx->windows, column, row, plate)) return;
  NoteEveryWindow(ctx, column, row, plate);
}

void SSJavaNotifyResize(SSContext*, int, int, int) {}

int JavaActionNoter(SSContext* ctx, uint32_t, SSCoord* at, void*) {
  JavaNoteCell(ctx, at->column, at->row, at->sheet);
  return 1;
}

int SSJVWinActionNoter(SSContext* ctx, uint32_t, SSCoord* at, void*) {
  if (ctx->curWin != nullptr) SSJVWinNoteCell(ctx, ctx->curWin, at->column, at->row, at->sheet);
  return 1;
}

}  // namespace gridwork
