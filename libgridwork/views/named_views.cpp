// Making, saving, copying, loading and deleting views (named_views.h).
#include "views/named_views.h"

#include <cstring>
#include <string>

#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/doc_position_cache.h"
#include "views/view_names.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Creates, finds, copies, stores, loads and deletes views, which sit in two lists of ids: the
// saved views and the temporary ones. Saving goes through StoreCopy and CopyRecord, so a list slot
// gets a record with its own blocks, apart from the one the window shows. Loading points the
// current window at a listed record and restores its cell and scroll position. Deleting goes
// through ssDelViewFromVID, which releases what the record owns but leaves the list slot to its
// caller. Names are shared strings counted by reference, so each record's reference must be taken
// or handed on exactly once.
constexpr size_t kCacheBytes = sizeof(int32_t) * kDocCacheWords;

uint32_t ListOf(SSContext* ctx, int slot) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[slot]) : 0;
}

uint32_t ViewIdAt(SSContext* ctx, uint32_t list, int32_t i) {
  return static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
}

// Gives null for id 0 and for an id that no longer names a valid object, so callers can test the
// result alone.
SSView* ViewOf(SSContext* ctx, uint32_t id) {
  return id && IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

// Name and sheet together are the key, so views on different sheets may share a name. A null name
// is looked up as the empty one. The first match wins, and -1 means none.
int Find(SSContext* ctx, int slot, const char* name, int sheet) {
  const uint32_t list = ListOf(ctx, slot);
  if (list == 0) return -1;
  for (int16_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const SSView* v = ViewOf(ctx, ViewIdAt(ctx, list, i));
    if (v && v->sheet == sheet &&
        std::strcmp(SharedText(ctx, static_cast<uint32_t>(v->name)), name ? name : "") == 0)
      return i;
  }
  return -1;
}

// Null stands for an empty source as well as for failed memory; CopyRecord then sets the count to
// 0 so that count and pointer agree.
template <typename T>
T* Duplicate(SSContext* ctx, const T* block, size_t count) {
  if (!block || count == 0) return nullptr;
  auto* copy = static_cast<T*>(TaskAlloc(OwnerTask(ctx), sizeof(T) * count));
  if (copy) std::memcpy(copy, block, sizeof(T) * count);
  return copy;
}

// The new view's own copies of everything the source view owns, with a
// fresh position cache filled at once.
uint32_t CopyRecord(SSContext* ctx, uint32_t sourceId, bool withCache) {
  // The copied record still refers to the source's arrays and blocks. Each has to be replaced by
  // an own copy, or deleting one view would free what the other uses. The name reference is not
  // taken here: StoreCopy sets the name and ssCopyView takes a reference.
  const uint32_t id = objCopy(ctx, sourceId);
  SSView* v = ViewOf(ctx, id);
  if (!v) return 0;
  v->pageBreaks = v->pageBreaks
                      ? static_cast<int32_t>(CopyArray(ctx, static_cast<uint32_t>(v->pageBreaks)))
                      : 0;
  v = ViewOf(ctx, id);
  v->rowHeights = v->rowHeights
                      ? static_cast<int32_t>(CopyArray(ctx, static_cast<uint32_t>(v->rowHeights)))
                      : 0;
  v = ViewOf(ctx, id);
  // The row heights are copied before this point because filling the cache reads them. Without a
  // cache the two fill calls do nothing.
  v->positionCache = withCache ? TaskCalloc(OwnerTask(ctx), 1, kCacheBytes) : nullptr;
  ssInitDocColWidth(ctx, v);
  ssInitDocRowHeight(ctx, v);
  v->cacheFlags &= ~(kViewRowPosDamaged | kViewColPosDamaged);
  v->rowPageBreaks =
      v->rowPageBreakCount ? Duplicate(ctx, v->rowPageBreaks, v->rowPageBreakCount) : nullptr;
  if (!v->rowPageBreaks) v->rowPageBreakCount = 0;
  v->colPageBreaks =
      v->colPageBreakCount ? Duplicate(ctx, v->colPageBreaks, v->colPageBreakCount) : nullptr;
  if (!v->colPageBreaks) v->colPageBreakCount = 0;
  const auto* entries = static_cast<const SSViewObjPos*>(v->objPositions);
  const int32_t count = v->objPosCount;
  // The list is emptied before the entries are added again. Otherwise the first add would search
  // and resize the array that belongs to the source view.
  v->objPositions = nullptr;
  v->objPosCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    const SSViewObjPos& e = entries[i];
    ssObjDoAddDocPosToView(ctx, e.name, v, nullptr, e.x, e.y, e.width, e.height);
  }
  if (v->objPosCount > 0) v->cacheFlags |= kViewObjsStale;
  v->viewFlags &= ~kViewNotWritten;
  return id;
}

struct Propagation {
  int widths, heights, breaks;
};

void StoreAt(SSContext* ctx, uint32_t list, int index, uint32_t id) {
  const int32_t entry = static_cast<int32_t>(id);
  zWriteArray(ctx, list, index, &entry);
}

// Stores a copy of the view base at slot i of list, or at a new slot at the
// end when i is negative. The copy takes the listed view's name reference;
// a listed view that is not kept gives up its record, a kept one keeps its
// name and the copy takes a reference of its own. Returns the copy's id.
uint32_t StoreCopy(SSContext* ctx, uint32_t list, int i, const char* name, uint32_t base, bool keep,
                   int sheet, Propagation propagate) {
  int32_t nameRef = 0;
  int index = i;
  if (i < 0) {
    nameRef = static_cast<int32_t>(strcopy(ctx, mkshared(ctx, name ? name : "")));
    index = zSizeArray(ctx, list);
  } else {
    const uint32_t listed = ViewIdAt(ctx, list, i);
    // The index comes from a search that matches only valid views, so the listed record exists
    // here.
    nameRef = ViewOf(ctx, listed)->name;
    if (keep) {
      strcopy(ctx, static_cast<uint32_t>(nameRef));
    } else {
      // Clearing the name first keeps ssDelViewFromVID from releasing the reference that the copy
      // is about to take over.
      ViewOf(ctx, listed)->name = 0;
      ssDelViewFromVID(ctx, listed);
    }
  }
  // The listed view is already deleted here unless it was kept, so a caller must pass keep when
  // the base is the listed view itself.
  const uint32_t id = CopyRecord(ctx, base, true);
  SSView* v = ViewOf(ctx, id);
  if (!v) return 0;
  v->name = nameRef;
  v->sheet = sheet;
  v->viewFlags &= ~(kPropagateWidths | kPropagateHeights | kPropagateBreaks);
  // Only the lowest bit of each setting counts: 3 turns the flag on, 2 leaves it off.
  if (propagate.widths & 1) v->viewFlags |= kPropagateWidths;
  if (propagate.heights & 1) v->viewFlags |= kPropagateHeights;
  if (propagate.breaks & 1) v->viewFlags |= kPropagateBreaks;
  StoreAt(ctx, list, index, id);
  return id;
}

// The view-name list of the sheet tabs takes the view's display text; its
// count is what the list should hold.
void AddViewName(SSContext* ctx, uint32_t id) {
  const std::string text = xgetviewstr(ctx, ViewOf(ctx, id), false, false);
  ctx->viewNames = addViewNameToViewStrs(ctx, ctx->viewNames, ctx->viewNameCount, text.c_str(), id);
  ctx->viewNameCount = getViewStrSize(ctx);
}

// The id is read and the record deleted while the slot still exists; the slot is removed after
// that. Only the saved list marks the document as changed and the tabs as out of date.
void Unlisted(SSContext* ctx, int slot, const char* name, int sheet, bool marksChange) {
  const int i = Find(ctx, slot, name, sheet);
  if (i < 0) {
    bellmsg(ctx, kMsgNoSuchView, name ? name : "");
    return;
  }
  const uint32_t list = ListOf(ctx, slot);
  ssDelViewFromVID(ctx, ViewIdAt(ctx, list, i));
  RmvElement(ctx, list, i);
  if (marksChange) {
    SetModifiedState(ctx, 1);
    SSPlatesDisplayIsOutOfDate(ctx, -1);
  }
}

}  // namespace

// Index -1 gives id 0, so the result of GetView or GetTempView can be passed in without a test.
uint32_t ssViewIdAt(SSContext* ctx, int index, bool temporary) {
  const uint32_t list = ListOf(ctx, temporary ? handle::kTempViews : handle::kViews);
  return index < 0 || list == 0 ? 0 : ViewIdAt(ctx, list, index);
}

SSView* ssViewOf(SSContext* ctx, uint32_t id) { return ViewOf(ctx, id); }

uint32_t ssfmkview(SSContext* ctx, const char* name, int sheet) {
  // The four extra words are room for the first spans written below: one row pair and one column
  // pair.
  const int32_t size = static_cast<int32_t>(sizeof(SSView) + 4 * sizeof(int32_t));
  const uint32_t id = objAlloc(ctx, size, uint16_t(OMType::kView));
  if (id == 0) return 0;
  const uint32_t nameId = mkshared(ctx, name ? name : "");
  void* cache = TaskCalloc(OwnerTask(ctx), 1, kCacheBytes);
  const auto pageBreaks = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  const auto rowHeights = static_cast<int32_t>(xMakeArray(ctx, 6, 0, 16, 16, 0));
  // The record's address is fetched after the cache and the arrays have been allocated, not
  // before.
  auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
  v->name = nameId ? static_cast<int32_t>(strcopy(ctx, nameId)) : 0;
  v->sheet = sheet;
  v->topLeft.sheet = static_cast<int16_t>(sheet);
  v->openCell.sheet = static_cast<int16_t>(sheet);
  v->positionCache = cache;
  v->pageBreaks = pageBreaks;
  v->rowHeights = rowHeights;
  v->defColWidth = static_cast<uint8_t>(ctx->docColWidth);
  SSDocGlobals* g = ctx->docGlobals;
  v->defRowHeight = g && g->defPointSize ? g->defPointSize : 14;
  std::memset(v->colWidths, 255, sizeof v->colWidths);
  v->viewFlags = kPropagateWidths | kPropagateHeights | kPropagateBreaks;
  v->rowSpanCount = 1;
  v->colSpanCount = 1;
  // Row pairs come first and column pairs follow them. With one pair each, words 0 and 1 are the
  // rows and words 2 and 3 the columns, so the new view shows everything.
  int32_t* spans = ViewSpans(v);
  spans[0] = 0;
  spans[1] = 32766;
  spans[2] = 0;
  spans[3] = 701;
  if (const uint32_t list = ListOf(ctx, handle::kViews)) StoreAt(ctx, list, -1, id);
  return id;
}

// A view fresh from ssfmkview has a cache of zeros with no block marked. Damaging the full range
// makes the next ssUpdateRowColDocPosition compute the real totals.
void ssInitView(SSContext* ctx, uint32_t viewId, int sheet) {
  SSRange all{0, 32766, 0, static_cast<int16_t>(sheet), 701, static_cast<int16_t>(sheet)};
  ssTouchDocPositionFlags(ctx, ViewOf(ctx, viewId), &all);
  if (!TestFlag(ctx, ctxflag::kTabsQuiet)) SSPlatesDisplayIsOutOfDate(ctx, -1);
}

uint32_t mkview(SSContext* ctx, const char* name, int sheet) {
  const uint32_t id = ssfmkview(ctx, name, sheet);
  if (id != 0) ssInitView(ctx, id, sheet);
  return id;
}

int GetView(SSContext* ctx, const char* name, int sheet) {
  return Find(ctx, handle::kViews, name, sheet);
}

int GetTempView(SSContext* ctx, const char* name, int sheet) {
  return Find(ctx, handle::kTempViews, name, sheet);
}

void SaveView(SSContext* ctx, int propagateWidths, int propagateBreaks, const char* name,
              int propagateHeights, int sheet) {
  const uint32_t list = ListOf(ctx, handle::kViews);
  if (list == 0 || !ctx->curWin) return;
  const auto own = static_cast<uint32_t>(ctx->curWin->view);
  const int i = GetView(ctx, name, sheet);
  // A listed view that another window shows stays with that window; the
  // slot takes the copy, as when the current window shows it.
  const uint32_t listed = i < 0 ? 0 : ViewIdAt(ctx, list, i);
  bool shown = false;
  for (int k = 0; listed != 0 && k < ctx->winCount; ++k)
    if (static_cast<uint32_t>(ctx->windows[k].view) == listed) shown = true;
  // When the listed view is the window's own, it counts as shown and is kept, so the source still
  // exists when StoreCopy copies it.
  const uint32_t id = StoreCopy(ctx, list, i, name, own, shown, sheet,
                                {propagateWidths, propagateHeights, propagateBreaks});
  if (id == 0) return;
  SetModifiedState(ctx, 1);
  SSPlatesDisplayIsOutOfDate(ctx, -1);
  // A replaced view keeps its name and sheet, so the tab names need a new entry only when the view
  // is new to the list.
  if (i < 0) AddViewName(ctx, id);
}

void SaveTempView(SSContext* ctx, int propagateWidths, int propagateBreaks, const char* name,
                  int propagateHeights, int sheet, int fromCurrent) {
  const uint32_t list = ListOf(ctx, handle::kTempViews);
  if (list == 0 || !ctx->curWin) return;
  const auto own = static_cast<uint32_t>(ctx->curWin->view);
  const int main = GetView(ctx, "", sheet);
  const uint32_t mainId = main < 0 ? 0 : ViewIdAt(ctx, ListOf(ctx, handle::kViews), main);
  // The copy is made from the sheet's view with the empty name, unless the caller asks for the
  // window's view or no such view is listed.
  const uint32_t base = fromCurrent || mainId == 0 ? own : mainId;
  const int i = GetTempView(ctx, name, sheet);
  // If the temporary view is itself the source, it must survive StoreCopy, which would otherwise
  // delete it before copying.
  const bool keep = i >= 0 && ViewIdAt(ctx, list, i) == base;
  StoreCopy(ctx, list, i, name, base, keep, sheet,
            {propagateWidths, propagateHeights, propagateBreaks});
}

// The copy is put in no list; the caller gets the id and has to place it. It gets a position cache
// only if the source has one.
uint32_t ssCopyView(SSContext* ctx, uint32_t viewId, int sheet) {
  const SSView* source = ViewOf(ctx, viewId);
  if (!source) return 0;
  const uint32_t id = CopyRecord(ctx, viewId, source->positionCache != nullptr);
  SSView* v = ViewOf(ctx, id);
  if (!v) return 0;
  // The copied record names the same shared string as the source, so it needs a reference of its
  // own; deleting either view releases one.
  strcopy(ctx, static_cast<uint32_t>(v->name));
  v->sheet = sheet;
  SetModifiedState(ctx, 1);
  return id;
}

// Tells whether a view has anything to show; a lone span of -1 stands for no visible rows or
// columns. The index must be valid, as it is not checked here.
int ViewOk(SSContext* ctx, int index) {
  const SSView* v = ViewOf(ctx, ViewIdAt(ctx, ListOf(ctx, handle::kViews), index));
  if (!v) return 0;
  if (v->rowSpanCount >= 2 && v->colSpanCount >= 2) return 1;
  const int32_t* s = ViewSpans(const_cast<SSView*>(v));
  if (v->rowSpanCount == 1 && s[0] == -1 && s[1] == -1) return 0;
  // The column pairs start after all row pairs: with 3 row spans, at word 6.
  const int32_t* c = s + 2 * v->rowSpanCount;
  if (v->colSpanCount == 1 && (c[0] == -1 || c[1] == -1)) return 0;
  return 1;
}

int LoadView(SSContext* ctx, const char* name, int sheet) {
  const int i = GetView(ctx, name, sheet);
  if (i < 0) {
    bellmsg(ctx, kMsgNoSuchView, name ? name : "");
    return 0;
  }
  if (!ViewOk(ctx, i)) {
    bellmsg(ctx, kMsgViewShowsNothing, name ? name : "");
    return 0;
  }
  SSWindowRec* w = ctx->curWin;
  // The position is stored in the view being left before the new one is loaded, so returning to it
  // restores the place. Loading the view already shown therefore keeps the window where it is.
  if (SSView* shown = ViewOf(ctx, static_cast<uint32_t>(w->view))) {
    shown->topLeft = w->topLeft;
    shown->openCell = w->currentCell;
  }
  const uint32_t id = ViewIdAt(ctx, ListOf(ctx, handle::kViews), i);
  ssLoadView(ctx, ViewOf(ctx, id), id);
  return 1;
}

void ssLoadView(SSContext* ctx, SSView* view, uint32_t viewId) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !view) return;
  w->view = static_cast<int32_t>(viewId);
  SetFlag(ctx, ctxflag::kViewLoaded);
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  w->currentCell = view->openCell;
  w->topLeft = view->topLeft;
  const int32_t* spans = ViewSpans(view);
  const int32_t firstRow = spans[0], firstCol = spans[2 * view->rowSpanCount];
  // If either the row or the column is hidden, both move to the first visible ones. With rows 5-20
  // and columns 2-9 visible, a saved cell at row 3, column 4 becomes row 5, column 2.
  auto fix = [&](SSCoord& c) {
    if (!RowVisible(ctx, c.row, view) || !ColVisible(ctx, c.column, view)) {
      c.row = firstRow;
      c.column = static_cast<int16_t>(firstCol);
    }
  };
  fix(w->currentCell);
  fix(w->topLeft);
  // The sheet is taken from the view and not from the stored cells, because a view copied to
  // another sheet still carries the source's sheet number in them.
  const auto sheet = static_cast<int16_t>(view->sheet);
  w->currentCell.sheet = w->topLeft.sheet = sheet;
  w->sheetShown = sheet;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetWinFlag(w, SSWinFlag::kRowHeightsChanged);
}

void ssCopyTempViewOnToCurrentView(SSContext* ctx, const char* name, int sheet) {
  const int i = GetTempView(ctx, name, sheet);
  if (i < 0) {
    bellmsg(ctx, kMsgNoSuchView, name ? name : "");
    return;
  }
  const uint32_t temps = ListOf(ctx, handle::kTempViews);
  const uint32_t t = ViewIdAt(ctx, temps, i);
  const SSView* current = ViewOf(ctx, static_cast<uint32_t>(ctx->curWin->view));
  if (!current) return;
  // Held as a string of its own, because DelView releases the deleted view's reference to the
  // shared text and the name is still needed for that call.
  const std::string currentName = SharedText(ctx, static_cast<uint32_t>(current->name));
  const int currentSheet = current->sheet;
  SSView* tv = ViewOf(ctx, t);
  strfree(ctx, static_cast<uint32_t>(tv->name));
  tv->name = static_cast<int32_t>(strcopy(ctx, mkshared(ctx, currentName.c_str())));
  // The old view leaves the list before the temporary one joins it under the same name; with both
  // listed, a search by name would find just the first.
  DelView(ctx, currentName.c_str(), currentSheet);
  StoreAt(ctx, ListOf(ctx, handle::kViews), -1, t);
  // Only the slot is removed. The record lives on, now held by the list of saved views.
  RmvElement(ctx, temps, i);
  // The window may still refer to the view just deleted, so it has to be pointed at the new one
  // here.
  ssLoadView(ctx, ViewOf(ctx, t), t);
  AddViewName(ctx, t);
}

void DelView(SSContext* ctx, const char* name, int sheet) {
  const int i = GetView(ctx, name, sheet);
  if (i < 0) {
    bellmsg(ctx, kMsgNoSuchView, name ? name : "");
    return;
  }
  const uint32_t id = ViewIdAt(ctx, ListOf(ctx, handle::kViews), i);
  // The display text is built from the record, so the tab name has to be removed before ssDelView
  // deletes the view. The count is read again after that, when the list has its new length.
  const std::string text = xgetviewstr(ctx, ViewOf(ctx, id), false, false);
  ctx->viewNames =
      remViewNameFromViewStrs(ctx, ctx->viewNames, ctx->viewNameCount, text.c_str(), id);
  ssDelView(ctx, name, sheet);
  ctx->viewNameCount = getViewStrSize(ctx);
}

// Unlike DelView, this leaves the tab names alone; DelView calls it after removing the name
// itself.
void ssDelView(SSContext* ctx, const char* name, int sheet) {
  Unlisted(ctx, handle::kViews, name, sheet, true);
}

void DelTempView(SSContext* ctx, const char* name, int sheet) { ssDelTempView(ctx, name, sheet); }

void ssDelTempView(SSContext* ctx, const char* name, int sheet) {
  Unlisted(ctx, handle::kTempViews, name, sheet, false);
}

// Pointers and counts are reset along with the freeing, so the record stays usable without a
// cache: ssDocCache then gives null and the cache functions do nothing. With positions false the
// object rectangles are kept.
void ssFreeViewBlocks(SSContext* ctx, SSView* v, bool positions) {
  if (!v) return;
  const TaskId task = OwnerTask(ctx);
  TaskFree(task, v->positionCache);
  v->positionCache = nullptr;
  TaskFree(task, v->rowPageBreaks);
  TaskFree(task, v->colPageBreaks);
  v->rowPageBreaks = v->colPageBreaks = nullptr;
  v->rowPageBreakCount = v->colPageBreakCount = 0;
  if (!positions) return;
  auto* entries = static_cast<SSViewObjPos*>(v->objPositions);
  // Each entry owns its name, so the names are freed before the array that holds them.
  for (int32_t i = 0; entries && i < v->objPosCount; ++i) TaskFree(task, entries[i].name);
  TaskFree(task, entries);
  v->objPositions = nullptr;
  v->objPosCount = 0;
}

// The record goes last, because it holds the ids and pointers of all that is released before it.
// The list slot still names the id afterwards, so the caller must overwrite or remove it.
void ssDelViewFromVID(SSContext* ctx, uint32_t viewId) {
  SSView* v = ViewOf(ctx, viewId);
  if (!v) return;
  // A name of 0 means the reference was handed on, as StoreCopy does, and is not released here.
  if (v->name) strfree(ctx, static_cast<uint32_t>(v->name));
  ssFreeViewBlocks(ctx, v, true);
  v = ViewOf(ctx, viewId);
  if (v->pageBreaks) KillArray(ctx, static_cast<uint32_t>(v->pageBreaks));
  v = ViewOf(ctx, viewId);
  if (v->rowHeights) KillArray(ctx, static_cast<uint32_t>(v->rowHeights));
  objFree(ctx, viewId);
}

}  // namespace gridwork
