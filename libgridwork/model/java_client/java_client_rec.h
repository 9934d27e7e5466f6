// The Java thin client's record of one sheet window (SSJavaClientRec): what
// the client has been sent and what is still to send. The window owns it
// (SSWindowRec::javaClient); it is zero-filled task memory of the context's
// owner, and every row list and row slot it points at is too.
//
// Pending cells are kept per sheet as a list of row slots, each one bit per
// column (bit c of byte c / 8, lowest bit first) with the lowest and highest
// pending column, so that noting a cell costs a few operations and noting
// it again costs nothing more.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSWindowRec;

inline constexpr int kJavaSheets = 256;
inline constexpr int kJavaColumnBytes = 88;  // 704 bits cover columns 0-701
inline constexpr int kJavaPendingObjects = 10;
inline constexpr int kJavaLastColumn = 701;
inline constexpr int kJavaLastRow = 32766;

// loadState bits.
inline constexpr int32_t kJavaInitialLoad = 1;  // cells of all sheets are still being sent
inline constexpr int32_t kJavaMorePending = 2;  // more cells are pending

struct SSJavaPendingRow {
  int32_t lowColumn;
  int32_t highColumn;
  uint8_t bits[kJavaColumnBytes];
};
static_assert(sizeof(SSJavaPendingRow) == 96);

// The row slots of one sheet: count slots, each none or a pending row.
struct SSJavaRowList {
  int32_t count;
  int32_t capacity;
  SSJavaPendingRow** rows;
};

struct SSJavaClientRec {
  int32_t loadState;
  int32_t poolsSent;
  SSJavaRowList* pendingSheets[kJavaSheets];
  int32_t lastPendingSheet;
  int32_t flushAllRequested;
  int32_t lastUndoKind;
  int32_t paneCount;
  SSRange* panes;
  int32_t busyPointer;
  int32_t objectFlush;
  SSObject* pendingObjects[kJavaPendingObjects];
  int32_t pendingObjectChanged[kJavaPendingObjects];
  int32_t boundWord;
};

// Makes the window's record (loadState 3, poolsSent 1, no pending sheet,
// undo kind -1, all objects to report), bound to the calling task's
// bound-window word, and switches selection notices on.
SSJavaClientRec* JavaCreateTaskInfo(SSContext* ctx, SSWindowRec* w);
// Frees the window's record with its panes and pending rows; nothing when
// there is none.
void SSFreeJavaInfo(SSContext* ctx, SSWindowRec* w);
// Frees the row list of one sheet of the record.
void ssFreeJavaRowList(SSContext* ctx, SSJavaClientRec* rec, int sheet);
// Sheets 256 and above are internal and never reported.
inline bool SuppressedJavaSheet(int sheet) { return sheet >= kJavaSheets; }

}  // namespace gridwork
