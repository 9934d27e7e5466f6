// Objects follow inserted and deleted rows and columns: their anchors are
// shifted or stretched at once (journalled for undo) and the reformat pass
// recomputes their rectangles (chart ranges: restructure/chart_moves.cpp).
// Lost pie-chart groups: restructure/pie_groups.cpp.
#include "restructure/object_moves.h"

#include <cstring>

#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {

namespace {

// Journals the object's state before an insert or delete moves it (nothing
// when no command's journal is recording).
void NoteGrObject(SSContext* ctx, const SSObject* object) {
  if (!object) return;
  SSUndoGrObject r{};
  r.type = object->type;
  r.x = object->rect.x;
  r.y = object->rect.y;
  r.anchor = object->anchor;
  const double offsets[4] = {object->topXOff, object->topYOff, object->botXOff, object->botYOff};
  // The four offsets are copied as one block, so the build stops if the record's array ever
  // differs in size.
  static_assert(sizeof offsets == sizeof r.offsets);
  std::memcpy(r.offsets, offsets, sizeof offsets);
  // The length comes from the record, so the object's name, path and button text must be at least
  // as large as the record's fields.
  std::memcpy(r.name, object->name, sizeof r.name);
  std::memcpy(r.path, object->path, sizeof r.path);
  r.flag30 = static_cast<int16_t>((object->flags >> 30) & 1u);
  std::memcpy(r.templateText, object->buttonText, sizeof r.templateText);
  // Bits 1 to 8 of the flags become bits 0 to 7, and bit 16 becomes bit 8: flags of 0x10002 are
  // packed as 0x101.
  r.packedFlags = ((object->flags >> 1) & 0xffu) | (((object->flags >> 16) & 1u) << 8);
  NoteObject(ctx, int(SSUndoRecord::kGrObject), 0, &r, sizeof r);
}

// The highest row and column on which a moved object may end.
constexpr int32_t kLastRow = 32766;
constexpr int32_t kLastColumn = 701;

// One axis of an anchor, rows or columns.
struct Axis {
  // True for columns, false for rows; the accessors let the insert and delete rules be written
  // once for both.
  bool columns;
  int32_t start(const SSObject* o) const {
    return columns ? o->anchor.firstColumn : o->anchor.firstRow;
  }
  int32_t end(const SSObject* o) const {
    return columns ? o->anchor.lastColumn : o->anchor.lastRow;
  }
  void setStart(SSObject* o, int32_t v) const {
    if (columns)
      o->anchor.firstColumn = static_cast<int16_t>(v);
    else
      o->anchor.firstRow = v;
  }
  void setEnd(SSObject* o, int32_t v) const {
    if (columns)
      o->anchor.lastColumn = static_cast<int16_t>(v);
    else
      o->anchor.lastRow = v;
  }
  int32_t last() const { return columns ? kLastColumn : kLastRow; }
};

// kMark leaves the anchor alone and only asks for a reformat, kMove shifts both ends, and kStretch
// shifts the end alone.
enum class Insert { kNone, kMark, kMove, kStretch };

// What an insertion of count at p does to the object, and whether it fits.
Insert insertion(const Axis& a, const SSObject* o, int32_t p, int32_t count, bool* fits) {
  *fits = true;
  // For three rows inserted at row 10 and an object with placement 1, rows 12 to 15 become 15 to
  // 18, while rows 8 to 12 keep their anchor and are only marked. With a placement other than 1 or
  // 2, rows 8 to 12 stretch to 8 to 15.
  const int placement = ObjPlacement(o);
  if (a.end(o) < p) return Insert::kNone;
  if (a.start(o) >= p) {
    if (placement == 2) return Insert::kMark;
    *fits = a.end(o) + count <= a.last();
    return Insert::kMove;
  }
  if (placement == 1 || placement == 2) return Insert::kMark;
  *fits = a.end(o) + count <= a.last() - 1;
  // A stretched object must end at least one row or column before the last, while a moved one may
  // end on it.
  return Insert::kStretch;
}

template <typename Act>
void eachObject(SSContext* ctx, const SSRange* range, Act act) {
  for (int sheet = range->firstSheet; sheet <= range->lastSheet; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    // The count is read once per sheet, so act must not add or remove objects.
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
      if (!(list[i]->flags & objflag::kIncomplete)) act(list[i]);
  }
}

}  // namespace

// Answers 1 when the insertion fits and 0 when an object refuses it. In that case name receives a
// pointer to the first refusing object's own text, not a copy.
int FixInsertGraphicObjects(SSContext* ctx, const SSRange* range, int columns, int32_t count,
                            char** name, int checkOnly) {
  const Axis a{columns != 0};
  const int32_t p = a.columns ? range->firstColumn : range->firstRow;
  // Every object is checked before any changes, so a refusal changes none.
  SSObject* refused = nullptr;
  eachObject(ctx, range, [&](SSObject* o) {
    bool fits = true;
    insertion(a, o, p, count, &fits);
    if (!fits && refused == nullptr) refused = o;
  });
  if (refused != nullptr) {
    if (name != nullptr) *name = refused->name;
    return 0;
  }
  if (checkOnly) return 1;
  eachObject(ctx, range, [&](SSObject* o) {
    bool fits = true;
    // An object's anchor has not changed since the check, so the same case comes out again and
    // fits needs no second look.
    switch (insertion(a, o, p, count, &fits)) {
      case Insert::kNone:
        return;
      case Insert::kMark:
        // The anchor stays as it is, so there is nothing to journal.
        break;
      case Insert::kMove:
        // Noted before the anchor changes, so the record holds the place that undo returns to.
        NoteGrObject(ctx, o);
        a.setStart(o, a.start(o) + count);
        a.setEnd(o, a.end(o) + count);
        break;
      case Insert::kStretch:
        NoteGrObject(ctx, o);
        a.setEnd(o, a.end(o) + count);
        break;
    }
    o->flags |= objflag::kReformat;
  });
  return 1;
}

// Objects that end before the deleted block are left alone. When rows 5 to 7 go, n is 3 and an
// object on rows 9 to 12 moves to 6 to 9, while one that started on row 6 now starts on row 5.
// Placement 2 keeps its anchor and is only marked.
void FixDeleteGraphicObjects(SSContext* ctx, const SSRange* range, int columns) {
  const Axis a{columns != 0};
  const int32_t first = a.columns ? range->firstColumn : range->firstRow;
  const int32_t last = a.columns ? range->lastColumn : range->lastRow;
  const int32_t n = last - first + 1;
  eachObject(ctx, range, [&](SSObject* o) {
    if (a.end(o) < first) return;
    const bool fixed = ObjPlacement(o) == 2;
    if (!fixed && a.start(o) > last) {
      NoteGrObject(ctx, o);
      a.setStart(o, a.start(o) - n);
      a.setEnd(o, a.end(o) - n);
    } else if (!fixed && a.start(o) >= first) {
      NoteGrObject(ctx, o);
      a.setStart(o, first);
      // The row or column in which the offset was measured is gone, so the object begins at the
      // very edge of its new start.
      if (a.columns)
        o->topXOff = 0.0;
      else
        o->topYOff = 0.0;
    }
    o->flags |= objflag::kReformat;
  });
}

}  // namespace gridwork
