// Database ranges follow a move of cells, an insertion or a deletion: every
// range text of every registry entry (database, criteria, extract and last
// extract; names and unreadable texts stay as they are) is read, adjusted
// like any absolute range and written back as a full range text. A range
// wholly deleted becomes "deleted ??". The first change of an entry
// journals its whole image, so undo gives it back; while undo replays the
// journal does that itself and nothing moves here.
#include "restructure/db_moves.h"

#include <cstring>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "functions/db_registry.h"
#include "host/texts.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "restructure/range_adjust.h"

namespace gridwork {

namespace {

using DbField = char (SSDbEntry::*)[kDbFieldMax + 1];
constexpr DbField kRangeTexts[] = {&SSDbEntry::range, &SSDbEntry::criteria, &SSDbEntry::extract,
                                   &SSDbEntry::lastExtract};

// The range of a text that follows moves: none for an empty text, a name,
// or a text that is no block on sheets 0 to 255 (whole rows or columns).
bool movable(SSContext* ctx, const char* text, SSRange* r) {
  if (text[0] == '\0' || GetNameID(ctx, text) != 0) return false;
  if (!ssPrsCell(ctx, text, r, 0) && !ssPrsRng(ctx, text, r, 0)) return false;
  return r->firstSheet >= 0 && r->lastSheet <= 255 && r->firstRow >= 0 && r->firstColumn >= 0;
}

// An insertion would push the range past the grid's far edge.
bool pushedOff(const SSRange& r, const SSRange& source) {
  return r.lastRow > source.lastRow || r.lastColumn > source.lastColumn ||
         r.lastSheet > source.lastSheet;
}

class EntryMove {
 public:
  EntryMove(SSContext* ctx, uint32_t id) : ctx_(ctx), id_(id) {}

  void write(DbField field, const char* text) {
    if (!noted_) {
      NoteObject(ctx_, kDbUndoRecord, id_, DbEntry(ctx_, id_), sizeof(SSDbEntry));
      noted_ = true;
    }
    SetDbField(DbEntry(ctx_, id_)->*field, text);
  }
  void write(DbField field, const SSRange& r) {
    // Full texts carry sheet letters, so every range fits the field.
    char text[64];
    getfullrngstr(ctx_, text, sizeof text, r);
    write(field, text);
  }

 private:
  SSContext* ctx_;
  uint32_t id_;
  bool noted_ = false;
};

void moveEntry(SSContext* ctx, uint32_t id, const SSRange& from, const SSRange& to,
               const SSRange* deleted) {
  const SSMoveState& m = ctx->moves;
  const bool inserting = m.insertMode != 0;
  const bool deleting = m.deleteMode != 0 && deleted != nullptr;
  if (inserting) {
    for (DbField field : kRangeTexts) {
      SSRange r{};
      if (movable(ctx, DbEntry(ctx, id)->*field, &r) && pushedOff(r, from)) return;
    }
  }
  const int dCol = to.firstColumn - from.firstColumn;
  const int32_t dRow = to.firstRow - from.firstRow;
  const int dSheet = to.firstSheet - from.firstSheet;
  EntryMove entry(ctx, id);
  for (DbField field : kRangeTexts) {
    SSRange r{};
    if (!movable(ctx, DbEntry(ctx, id)->*field, &r)) continue;
    if (deleting) {
      const int corners = get_range_overlap(ctx, &r, deleted);
      if (corners == 2) {
        entry.write(field, XLT("deleted ??"));
        continue;
      }
      if (corners == 1 && CutDeletedPart(ctx, &r, deleted)) {
        entry.write(field, r);
        continue;
      }
    }
    const SSRange original = r;
    const bool farEdge =
        deleting && (r.lastColumn == deleted->lastColumn || r.lastRow == deleted->lastRow);
    const int moved = MvAdjRange(ctx, &r, farEdge ? &to : &from, dCol, dRow, dSheet);
    bool changed = false;
    if (inserting)
      changed = std::memcmp(&r, &original, sizeof r) != 0;
    else if (deleting)
      changed = moved == 2 || RngXRng(ctx, &original, &to) != 0;
    else
      changed = RngXRng(ctx, &original, &from) != 0 || RngXRng(ctx, &original, &to) != 0;
    if (changed) entry.write(field, r);
  }
}

}  // namespace

void MvDbRanges(SSContext* ctx, const SSRange* source, const SSRange* target,
                const SSRange* deleted) {
  if (ctx->undo.undoReplaying || source == nullptr || target == nullptr) return;
  for (int32_t i = 0; i < ssDbCount(ctx); ++i) {
    const uint32_t id = ssDbIdAt(ctx, i);
    if (DbEntry(ctx, id) != nullptr) moveEntry(ctx, id, *source, *target, deleted);
  }
}

}  // namespace gridwork
