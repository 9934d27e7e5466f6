// Finding, naming, removing and replacing objects in the sheet lists, the
// text forms of types and properties, and the windows' visible-object lists.
#include <cstring>

#include "host/memory.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/view_spans.h"

namespace gridwork {

// Only the first slot holding the pointer goes, and the record itself is not freed, so the caller
// still owns it. The slots behind it move down by one, which keeps the stacking order.
void ssRemoveObjFromList(SSContext* ctx, SSObject* object, int sheet) {
  SSObject** list = ssGetObjList(ctx, sheet);
  const int n = ssGetNumObjs(ctx, sheet);
  for (int i = 0; list != nullptr && i < n; ++i) {
    if (list[i] != object) continue;
    // With four entries and a match at index 1, the 4 - 1 - 1 = 2 pointers behind it slide down;
    // the block keeps its size and only the count drops.
    std::memmove(list + i, list + i + 1, sizeof(SSObject*) * static_cast<size_t>(n - i - 1));
    // Removing the last entry frees the array too, and null is stored below so that the sheet
    // never points at a freed block.
    if (n == 1) {
      TaskFree(OwnerTask(ctx), list);
      list = nullptr;
    }
    ssUpdateObjList(ctx, sheet, list, n - 1);
    return;
  }
}

// Relies on anchor.firstSheet still naming the sheet that lists the object; remove it before the
// anchor is moved to another sheet.
void removeObjFromList(SSContext* ctx, SSObject* object) {
  ssRemoveObjFromList(ctx, object, object->anchor.firstSheet);
}

// Called after a record was reallocated. The old record is only compared as an address and never
// read, because its memory may already be gone; the sheet therefore comes from the new record.
void SSUpdateGraphicObjList(SSContext* ctx, SSObject* oldRecord, SSObject* newRecord) {
  const int sheet = newRecord->anchor.firstSheet;
  SSObject** list = ssGetObjList(ctx, sheet);
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
    if (list[i] == oldRecord) {
      list[i] = newRecord;
      return;
    }
}

// A null name also gives 1, since the search finds nothing for it.
int SSUniqueObjName(SSContext* ctx, const char* name) {
  return GetNamedObj(ctx, name) == nullptr ? 1 : 0;
}

namespace {

// These words are keys for the translation lookup in SSGenObjName. A type without a case here
// shares the word of the default branch.
const char* nameWord(int32_t type) {
  switch (type) {
    case objtype::kGraphics:
      return "Graphics";
    case objtype::kChart:
      return "Chart";
    case objtype::kEquation:
      return "Equations";
    case objtype::kAudio:
      return "Audio";
    case objtype::kButton:
      return "Button";
    case objtype::kSheet:
      return "Sheet";
    case objtype::kWords:
      return "Words";
    case objtype::kData:
      return "Data";
    case objtype::kHtml:
      return "HTML";
    case objtype::kBuilder:
      return "Builder";
    default:
      return "Unknown";
  }
}

}  // namespace

// The first object of a type gets the bare word and later ones a number: with no translation,
// Chart, then Chart1, then Chart2. The result is 0 only when the word and all its numbered forms
// are taken, and out then holds a name already in use.
int SSGenObjName(SSContext* ctx, int32_t type, char* out) {
  const char* word = XLT2("SS Template Name", nameWord(type));
  // Numbered candidates need the word and five more bytes.
  char base[kObjTextMax + 1 - 5];
  // A longer translated word is cut to kObjTextMax - 5 bytes, so four digits and the terminator
  // still fit within kObjTextMax bytes.
  const size_t n = strnlen(word, sizeof base - 1);
  std::memcpy(base, word, n);
  base[n] = '\0';
  if (GetNamedObj(ctx, base) == nullptr) {
    std::memcpy(out, base, n + 1);
    return 1;
  }
  return ssGenNewObjName(ctx, base, out);
}

// Only marks the object and starts no update itself; 0 means that no object has the name.
int SSSetObjUpdate(SSContext* ctx, const char* name) {
  SSObject* o = GetNamedObj(ctx, name);
  if (o == nullptr) return 0;
  o->flags |= objflag::kUpdateRequested;
  return 1;
}

// Clearing the placement bits first leaves moving with the cells as the only placement mode,
// whatever was set before.
int ssInitGrObjAttrs(SSContext*, SSObject* object) {
  object->flags = (object->flags & ~objflag::kPlacementMask) | objflag::kRedraw |
                  objflag::kUpdateRequested | objflag::kMoveWithCells;
  return 2;
}

// Fills slot index of the current window's list, overwriting what was there. The name is copied
// before anything else changes, so a refused allocation leaves the list as it was.
void ssAddObjToWin(SSContext* ctx, const char* name, const SSRect* rect, int index) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || index < 0) return;
  const TaskId owner = OwnerTask(ctx);
  char* copy = static_cast<char*>(TaskAlloc(owner, std::strlen(name) + 1));
  if (copy == nullptr) return;
  std::strcpy(copy, name);
  // An index may lie past the end by more than one: with 2 entries and index 4 the list grows to
  // 5, and entries 2 to 4 are zeroed. Their null names make ssWinObjEntry skip the gaps.
  if (index >= w->objectCount) {
    auto* grown = static_cast<SSWinObjEntry*>(
        TaskRealloc(owner, w->objects, sizeof(SSWinObjEntry) * static_cast<size_t>(index + 1)));
    if (grown == nullptr) {
      TaskFree(owner, copy);
      return;
    }
    std::memset(grown + w->objectCount, 0,
                sizeof(SSWinObjEntry) * static_cast<size_t>(index + 1 - w->objectCount));
    w->objects = grown;
    w->objectCount = index + 1;
  }
  SSWinObjEntry& e = w->objects[index];
  // The old name is released only now, after the copy was made, so the caller may pass the entry's
  // own name. A newly added slot has a null name here because of the zeroing above.
  TaskFree(owner, e.name);
  e.name = copy;
  e.x = rect->x;
  e.y = rect->y;
  e.width = rect->width;
  e.height = rect->height;
}

// The result points into the window's array and goes stale once ssAddObjToWin grows the list or
// the list is freed.
SSWinObjEntry* ssWinObjEntry(SSWindowRec* w, const char* name) {
  for (int i = 0; w != nullptr && i < w->objectCount; ++i)
    if (w->objects[i].name != nullptr && streq(w->objects[i].name, name)) return &w->objects[i];
  return nullptr;
}

// The match is by name, not by record address, so an entry stays valid when the record is
// reallocated but is no longer found after a rename.
SSWinObjEntry* ssGetObjFromWinList(SSContext* ctx, const SSObject* object) {
  return object != nullptr ? ssWinObjEntry(ctx->curWin, object->name) : nullptr;
}

// When the object has no entry, out is left untouched, so test the result before using the
// rectangle.
int ssGetObjRectFromWinList(SSContext* ctx, SSObject* object, SSRect* out) {
  const SSWinObjEntry* e = ssGetObjFromWinList(ctx, object);
  if (e == nullptr) return 0;
  *out = SSRect{e->x, e->y, e->width, e->height};
  return 1;
}

// Drops the entries from count on: cutting 5 entries to 3 frees the names of 3 and 4. The array
// keeps its size, and a count at or above the current one changes nothing.
void ssCutWinObjList(SSContext* ctx, int count) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || count >= w->objectCount) return;
  if (count <= 0) {
    ssFreeWinObjList(ctx, w);
    return;
  }
  for (int i = count; i < w->objectCount; ++i) TaskFree(OwnerTask(ctx), w->objects[i].name);
  w->objectCount = count;
}

// Frees the names before the array that holds them, then resets pointer and count so the window
// can be filled again. The window record stays, and w must not be null.
void ssFreeWinObjList(SSContext* ctx, SSWindowRec* w) {
  for (int i = 0; i < w->objectCount; ++i) TaskFree(OwnerTask(ctx), w->objects[i].name);
  TaskFree(OwnerTask(ctx), w->objects);
  w->objects = nullptr;
  w->objectCount = 0;
}

// Each window has to be made current first, because the view is looked up through the context
// after the switch.
void ssAddObjToAllWin(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    ssReFormatGrObjs(ctx, ssWindowViewPtr(ctx));
  }
  SSResetCurWin(ctx);
}

// Knows fewer words than nameWord: Equations or Words, for example, give 0 just as a null text
// does.
int SSCvtStrToObjType(SSContext*, const char* text) {
  if (text == nullptr) return 0;
  if (streq(text, "Graphics")) return objtype::kGraphics;
  if (streq(text, "Chart")) return objtype::kChart;
  if (streq(text, "Audio")) return objtype::kAudio;
  if (streq(text, "Button")) return objtype::kButton;
  return 0;
}

// Uses the same letters as setObjAttrs, in the fixed order M, R, A, P, L, H; an object that moves
// with cells, prints and is hidden gives MPH. Six letters and the terminator need 7 bytes in out.
void SSCvtPropertiesToStr(SSContext*, const SSObject* object, char* out) {
  const uint32_t f = object->flags;
  // While openState is non-zero the lock is read from the saved bit, so the text does not depend
  // on the current kLocked.
  const uint32_t lockBit = object->openState != 0 ? objflag::kSavedLocked : objflag::kLocked;
  char* p = out;
  if (f & objflag::kMoveWithCells) *p++ = 'M';
  if (f & objflag::kResizeWithCells) *p++ = 'R';
  if (f & objflag::kAtCell) *p++ = 'A';
  if (f & objflag::kPrint) *p++ = 'P';
  if (f & lockBit) *p++ = 'L';
  if (f & objflag::kHidden) *p++ = 'H';
  *p = '\0';
}

// The stay result carries the resize-with-cells bit, and locked reads kLocked directly even while
// the object is open.
void SSExtractProperties(SSContext*, const SSObject* object, int* move, int* stay, int* hidden,
                         int* locked, int* atCell, int* print) {
  const uint32_t f = object->flags;
  *move = (f & objflag::kMoveWithCells) ? 1 : 0;
  *stay = (f & objflag::kResizeWithCells) ? 1 : 0;
  *hidden = (f & objflag::kHidden) ? 1 : 0;
  *locked = (f & objflag::kLocked) ? 1 : 0;
  // These two are written only when their flag is set; otherwise the caller's value stays, so it
  // must be initialised before the call.
  if (f & objflag::kAtCell) *atCell = 1;
  if (f & objflag::kPrint) *print = 1;
}

}  // namespace gridwork
