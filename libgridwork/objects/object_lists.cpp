// The per-sheet object lists and the searches, naming and flag setting over
// them. A list grows by one task-block reallocation per added object; a
// failed reallocation leaves the list as it was.
#include "objects/object_lists.h"

#include <cstdio>

#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "objects/sheet_object.h"

namespace gridwork {

namespace {

// The one range check for all list access: a missing sheet table, a negative sheet or one past the
// end gives null, which the list functions turn into an empty list or a failure.
SSPlateRec* plateOf(SSContext* ctx, int sheet) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || g->sheets == nullptr || sheet < 0 || sheet >= g->sheetCount) return nullptr;
  return &g->sheets[sheet];
}

// The first object, in walk order, for which the test holds.
template <typename Test>
SSObject* findObj(SSContext* ctx, Test test) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr) return nullptr;
  for (int sheet = 0; sheet < g->sheetCount; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    const int count = ssGetNumObjs(ctx, sheet);
    // Null slots are skipped, so the tests may read the record without checking it.
    for (int i = 0; list != nullptr && i < count; ++i)
      if (list[i] != nullptr && test(list[i])) return list[i];
  }
  return nullptr;
}

}  // namespace

SSObject** ssGetObjList(SSContext* ctx, int sheet) {
  SSPlateRec* p = plateOf(ctx, sheet);
  return p != nullptr ? p->objects : nullptr;
}

int ssGetNumObjs(SSContext* ctx, int sheet) {
  SSPlateRec* p = plateOf(ctx, sheet);
  return p != nullptr ? static_cast<int>(p->objectCount) : 0;
}

// The old array is not freed here; callers have already reallocated or freed it. The count comes
// back even when the sheet does not exist and nothing was stored.
int ssUpdateObjList(SSContext* ctx, int sheet, SSObject** objects, int count) {
  if (SSPlateRec* p = plateOf(ctx, sheet)) {
    p->objects = objects;
    p->objectCount = static_cast<uint32_t>(count);
  }
  return count;
}

// The new object lands at the end of the array, which is the front of the stack. There is no check
// for a pointer that is already listed.
int ssDoAddObjToList(SSContext* ctx, SSObject* object, int sheet) {
  SSPlateRec* p = plateOf(ctx, sheet);
  if (p == nullptr) return 0;
  const size_t count = p->objectCount;
  auto** grown = static_cast<SSObject**>(
      TaskRealloc(OwnerTask(ctx), p->objects, (count + 1) * sizeof(SSObject*)));
  // On failure the sheet still holds its old array. On success that pointer may be stale, so the
  // grown one must be stored.
  if (grown == nullptr) return 0;
  grown[count] = object;
  ssUpdateObjList(ctx, sheet, grown, static_cast<int>(count + 1));
  return 1;
}

// The flags are set only once the list has taken the object; after a 0 it is unchanged and still
// the caller's to free.
int ssAddObjToList(SSContext* ctx, SSObject* object, int sheet) {
  if (ssDoAddObjToList(ctx, object, sheet) == 0) return 0;
  object->flags |= objflag::kReformat | objflag::kRedraw;
  return 1;
}

// Searches all sheets, so a name used on one sheet counts as taken on the others.
SSObject* GetNamedObj(SSContext* ctx, const char* name) {
  if (name == nullptr) return nullptr;
  return findObj(ctx, [&](const SSObject* o) { return streq(o->name, name) != 0; });
}

// The lowest free number wins: with Chart1 and Chart3 taken, Chart2 is returned. After a 0 the
// buffer holds the last candidate, which is in use. Each try walks the lists again.
int ssGenNewObjName(SSContext* ctx, const char* prefix, char* buffer) {
  for (int n = 1; n <= 9999; ++n) {
    std::sprintf(buffer, "%s%d", prefix, n);
    if (GetNamedObj(ctx, buffer) == nullptr) return 1;
  }
  return 0;
}

// Letters only add flags, so MP on a hidden object leaves it hidden. Order and repeats do not
// matter, and a null text changes nothing.
int setObjAttrs(SSContext*, SSObject* object, const char* letters) {
  for (const char* c = letters; c != nullptr && *c != '\0'; ++c) {
    switch (*c) {
      case 'A':
        object->flags |= objflag::kAtCell;
        break;
      case 'H':
        object->flags |= objflag::kHidden;
        break;
      case 'L':
        object->flags |= objflag::kLocked;
        break;
      case 'M':
        object->flags |= objflag::kMoveWithCells;
        break;
      case 'P':
        object->flags |= objflag::kPrint;
        break;
      case 'R':
        object->flags |= objflag::kResizeWithCells;
        break;
      default:
        break;
    }
  }
  return 1;
}

// With move 0 and resize 1, an object that moved with the cells ends up only resizing with them.
// Passing hidden 0, by contrast, leaves a hidden object hidden.
void SSSetProperties(SSContext*, SSObject* object, int move, int resize, int hidden, int locked,
                     int a, int print) {
  uint32_t f = object->flags & ~objflag::kPlacementMask;
  if (move) f |= objflag::kMoveWithCells;
  if (resize) f |= objflag::kResizeWithCells;
  if (hidden) f |= objflag::kHidden;
  if (locked) f |= objflag::kLocked;
  if (a) f |= objflag::kAtCell;
  if (print) f |= objflag::kPrint;
  object->flags = f;
}

// Graphics, charts and buttons have no case of their own and share 2, so an application type
// cannot be turned back into one object type.
int ssAppTypeFromObjType(int type) {
  switch (type) {
    case objtype::kEquation:
      return 6;
    case objtype::kAudio:
      return 5;
    case objtype::kSheet:
      return 3;
    case objtype::kWords:
      return 1;
    case objtype::kData:
      return 7;
    case objtype::kHtml:
      return 9;
    case objtype::kBuilder:
      return 11;
    default:
      return 2;
  }
}

}  // namespace gridwork

// The application type is worked out from the object's type, not read from its appType field. With
// appType 2, a graphic, a chart or a button can match. A new record has child task -1, so
// searching for -1 finds an object whose child was never set.
gridwork::SSObject* GetObjFromUID(gridwork::SSContext* ctx, int32_t taskId, int32_t appType) {
  using namespace gridwork;
  if (ctx == nullptr) return nullptr;
  return findObj(ctx, [&](const SSObject* o) {
    return o->childTaskId == taskId && ssAppTypeFromObjType(o->type) == appType;
  });
}
