// Sheet utilities that touch cells, views, files and the object heap: cell
// protection, border thickness, a view's row-height list, writing a memory
// block as a file, and preparing a new document's object heap.
//
// A view's row-height list is an array of 6-byte entries ascending by row
// that holds only rows whose height differs from the view's default or whose
// mark is set.
#include "model/sheet_cells.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/fault_hook.h"
#include "model/formats/cell_formats.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"
#include "runtime/file_replace.h"

namespace gridwork {
namespace {

using RowHeight = SSRowHeight;

// The row heights changed, so positions and objects are laid out again.
constexpr uint32_t kViewRowHeightsChanged = kViewObjsStale;

// Index of the row's entry, or -(insertion point) - 1.
int32_t FindRow(SSContext* ctx, uint32_t list, uint16_t row) {
  int32_t lo = 0;
  int32_t hi = zSizeArray(ctx, list) - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const auto* e = static_cast<const RowHeight*>(ReadArrayP(ctx, list, mid));
    if (e->row == row) return mid;
    if (e->row < row) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -lo - 1;
}

}  // namespace

int IsProtected(SSContext* ctx, const SSCoord* cell) {
  if (const uint32_t id = GetCell(ctx, cell->column, cell->row, cell->sheet); id != 0)
    return SS_GET_CELL_PROT(ctx, id);
  const int dex = getEmptyCellDex(ctx, cell);
  return SS_GET_PROT_DEX(ctx, static_cast<uint16_t>(dex >= 0 ? dex : ctx->defAttrDex));
}

int ProtACell(SSContext* ctx, SSCell* cell, const SSCoord* addr, int protect) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  if (SS_GET_CELL_PROT_CP(ctx, cell) != protect) {
    NoteCell(ctx, addr, cell);
    ssSetCellProt(ctx, cell, protect);
    if (id != 0) SetChanged(ctx, id, -1);
  }
  FrontStoreLastCell(ctx, id, addr);
  return 1;
}

int CellProtect(SSContext* ctx, const SSCoord* addr) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  if (id == 0) {
    SS_FAULT(ctx);
    return 0;
  }
  return ProtACell(ctx, CellPtr(ctx, id), addr, 1);
}

int getBorderThickness(SSContext*, int kind) {
  switch (kind & 0xFF) {
    case 1:
    case 4:
      return 1;
    case 2:
      return 2;
    case 3:
    case 5:
      return 3;
    default:
      return 0;
  }
}

int containsBorders(SSContext*, const SSBorderRec* borders) {
  for (int side = 0; side < 4; ++side) {
    if (borders->sides[4 * side] != 0) return 1;
  }
  return 0;
}

int SSSetRowHeight(SSContext* ctx, SSView* view, uint16_t row, uint16_t height, int16_t flag) {
  view->cacheFlags |= kViewRowHeightsChanged;
  const bool isDefault = height == static_cast<uint16_t>(view->defRowHeight) && flag == 0;
  auto list = static_cast<uint32_t>(view->rowHeights);
  if (list == 0) {
    if (isDefault) return 0;
    list = xMakeArray(ctx, sizeof(RowHeight), 0, 16, 16, 0);
    if (list == 0) return 0;
    view->rowHeights = static_cast<int32_t>(list);
  }
  const int32_t at = FindRow(ctx, list, row);
  if (at >= 0) {
    auto* e = static_cast<RowHeight*>(ReadArrayP(ctx, list, at));
    const int changed = e->height != height ? 1 : 0;
    if (isDefault) {
      RmvElement(ctx, list, at);
    } else {
      e->height = height;
      e->mark = flag;
    }
    return changed;
  }
  if (!isDefault) {
    const RowHeight e{row, height, flag};
    InsertArrayElement(ctx, list, -at - 1, &e);
  }
  return 0;
}

// The block replaces the target only once every byte is written, so a failed
// write loses no earlier file; the file gets the mode less the umask.
int SSWriteBufAsDoc(SSContext*, const char* path, mode_t mode, const void* data, int32_t length) {
  wqrt::ReplaceOptions options;
  options.mode = static_cast<int>(mode & 07777);
  const int err = wqrt::ReplaceFile(
      path,
      std::string_view(static_cast<const char*>(data), static_cast<size_t>(std::max(length, 0))),
      options);
  return err == 0 ? 0 : ErrnoErrOf(err);
}

int ssInitBoom(SSContext* ctx) {
  objDefaults(ctx);
  ctx->heapReady = objInit(ctx);
  ctx->docVersion = AGetCurrentVersion();
  if (ctx->heapReady == 0) {
    bellmsg(ctx, kMsgHeapInitFailed, TestFlag(ctx, ctxflag::kQuiet) ? 1 : 0);
  } else {
    SetFlag(ctx, ctxflag::kHeapReady);
  }
  return 0;
}

}  // namespace gridwork
