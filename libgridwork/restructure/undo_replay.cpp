// Undo: the journal read from its end back to its start, each record
// restoring the state it holds (records in docs/formats/undo-journal.md).
//
// Shared strings and formulas freed by the command come back under new ids;
// the old-id and new-id lists map the ids that cell images and formula
// tokens hold. Reading backwards, an object's record is met before the
// images that name it. Nothing read from the file is trusted: every
// trailing length is checked against the position and the kind's size, and
// a record that does not fit ends the replay there, keeping what was
// restored. While the replay runs, releases of strings and formulas are
// deferred to its end.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/pointer_shapes.h"
#include "display/row_col_sizes.h"
#include "formula/arrays/array_formulas.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/fault_hook.h"
#include "model/formats/cell_formats.h"
#include "model/formula_tokens.h"
#include "model/java_client/java_notes.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/cell_moves.h"
#include "restructure/undo_replay.h"

namespace gridwork {

namespace {

// Reads with the progress message: every read of more than 2 bytes counts,
// and the status line shows the count at every thousand past the first.
bool xread(SSContext* ctx, void* buffer, size_t size) {
  SSUndoJournal& u = ctx->undo;
  // After a failed seek the stream is not where the caller expects, so reads fail until a later
  // seek succeeds.
  if (u.undoSeekFailed) return false;
  // The 2000th counted read shows the first message; the 1000th does not pass the middle test.
  if (size > 2 && ++u.undoReadCount > 1000 && u.undoReadCount % 1000 == 0) {
    char text[32];
    std::snprintf(text, sizeof text, "Undo: %d", u.undoReadCount);
    SSStatusMessage(ctx, text);
  }
  // fread returns 0 for a size of 0, which would look like a failure, so an empty read succeeds
  // without it.
  return size == 0 || std::fread(buffer, size, 1, u.undoReadStream) == 1;
}

bool seekTo(SSContext* ctx, long position) {
  SSUndoJournal& u = ctx->undo;
  u.undoSeekFailed = std::fseek(u.undoReadStream, position, SEEK_SET) != 0 ? 1 : 0;
  return u.undoSeekFailed == 0;
}

// The trailing length a kind must have; 0 when any length of at least
// `minimum` fits.
struct SizeRule {
  int32_t exact;
  int32_t minimum;
};
// Lengths run from the kind word up to, but not including, the trailing length word. padded adds 8
// bytes for the kind and id words and rounds the body up to a multiple of four: a body of 10 bytes
// gives 8 + 12 = 20.
SizeRule sizeRule(int32_t kind) {
  const auto padded = [](size_t n) { return static_cast<int32_t>(8 + ((n + 3) & ~size_t{3})); };
  switch (static_cast<SSUndoRecord>(kind)) {
    case SSUndoRecord::kCell:
      return {int32_t(sizeof(SSUndoCellImage)), 0};
    case SSUndoRecord::kOpenCell:
      return {int32_t(sizeof(SSUndoOpenCell)), 0};
    case SSUndoRecord::kArrayRange:
      return {int32_t(sizeof(SSUndoArrayRange)), 0};
    case SSUndoRecord::kRowColFormat:
      return {int32_t(sizeof(SSUndoRowColFormat)), 0};
    case SSUndoRecord::kGrObject:
      return {padded(sizeof(SSUndoGrObject)), 0};
    case SSUndoRecord::kStructure:
      return {12, 0};
    case SSUndoRecord::kString:
      return {0, padded(sizeof(SSSharedStr))};
    case SSUndoRecord::kFormula:
      return {0, padded(sizeof(SSFormulaObj) + 4)};
    default:
      return {0, 8};
  }
}

// Tells readRecordBefore whether an id word stands between the kind word and the payload. It
// decides where the payload starts, so restoreCell copies its structure less 4 bytes and
// restoreRowColFormat less 8.
bool hasId(int32_t kind) {
  return kind != int32_t(SSUndoRecord::kCell) && kind != int32_t(SSUndoRecord::kOpenCell) &&
         kind != int32_t(SSUndoRecord::kArrayRange);
}

// Kinds 2 and 3: the string or formula made again, its old id mapped.
void AlcAndMap(SSUndoReplay& r, const SSUndoRead& rec) {
  SSContext* ctx = r.ctx;
  uint32_t made = 0;
  const size_t n = rec.payload.size();
  if (rec.kind == int32_t(SSUndoRecord::kString)) {
    const auto* text =
        reinterpret_cast<const char*>(rec.payload.data()) + offsetof(SSSharedStr, text);
    const size_t room = n - offsetof(SSSharedStr, text);
    // mkshared gets a bare pointer, so the terminator has to lie inside the payload, or the string
    // would be read past its end.
    if (std::memchr(text, '\0', room) == nullptr) return r.fault();
    made = mkshared(ctx, text);
  } else {
    SSFormulaObj head;
    std::memcpy(&head, rec.payload.data(), sizeof head);
    if (head.size < int32_t(sizeof head) || size_t(head.size) > n) return r.fault();
    made = objAlloc(ctx, head.size, uint16_t(OMType::kFormula));
    if (made == 0) return r.fault();
    auto* bytes = static_cast<uint8_t*>(ObjPtr(ctx, made));
    std::memcpy(bytes, rec.payload.data(), size_t(head.size));
    reinterpret_cast<SSFormulaObj*>(bytes)->refCount = 0;
    // The formula's own references to its strings went when it was freed:
    // take them again, under the strings' new ids, before it is pooled.
    for (int32_t at = sizeof(SSFormulaObj); at + 4 <= head.size;) {
      int16_t type;
      std::memcpy(&type, bytes + at, sizeof type);
      if (type == int16_t(SSTokenType::kEnd)) break;
      const int step = TokenStep(type);
      // A step of 0 would never advance, and a token reaching past the end would be read outside
      // the block. Both end the walk but keep the formula.
      if (step == 0 || at + step > head.size) break;
      if (type == int16_t(SSTokenType::kComment) || type == int16_t(SSTokenType::kStringLiteral)) {
        int32_t sid;
        std::memcpy(&sid, bytes + at + 4, sizeof sid);
        if (sid != 0) {
          sid = r.mapId(sid);
          std::memcpy(bytes + at + 4, &sid, sizeof sid);
          strcopy(ctx, static_cast<uint32_t>(sid));
        }
      }
      at += step;
    }
    // The id to map is the one shareform returns, which need not be the block filled above.
    made = shareform(ctx, made);
  }
  if (made == 0) return;
  // mapId takes the first match, so an old id met again has to overwrite its pair. If 40 was
  // mapped to 71 and an older record for 40 yields 85, the images read after that get 85.
  for (size_t i = 0; i < r.oldIds.size(); ++i) {
    if (r.oldIds[i] == rec.id) {
      r.newIds[i] = static_cast<int32_t>(made);
      return;
    }
  }
  r.oldIds.push_back(rec.id);
  r.newIds.push_back(static_cast<int32_t>(made));
}

// Kind 1: the cell put back as its image holds it.
void restoreCell(SSUndoReplay& r, const SSUndoRead& rec) {
  SSContext* ctx = r.ctx;
  SSUndoCellImage image;
  // The payload lacks the kind word, so the copy starts at objId; readRecordBefore has already
  // matched the length to the image's size.
  std::memcpy(&image.objId, rec.payload.data(), sizeof image - 4);
  const SSCoord addr = image.addr;
  if (addr.row < 0 || addr.row > kMaxRow || addr.column < 0 || addr.column > kMaxColumn ||
      addr.sheet < 0)
    return r.fault();
  int kind = image.cellKind;
  int32_t id = image.objId;
  double value = image.value;
  int arrayIndex = 0, recalc = 0;
  const bool text = kind >= 201 && kind <= 203;
  const bool formula = kind >= 100 && kind <= 117;
  if (text || formula) {
    if (id == 0) return;
    id = r.mapId(id);
  }
  if (formula) {
    if (kind == Kind(SSCellKind::kTextNormal)) value = 0.0;  // its result string went
    // Whatever its recorded kind from 100 to 117, a formula goes back as kNormal with recalc set.
    kind = Kind(SSCellKind::kNormal);
    recalc = 1;
    if (image.arrayForm != 0) {
      // The image holds the old array index, so its range is looked up among the kArrayRange
      // records met so far and registered again under a new one. With no match, or a negative
      // answer, arrayIndex stays 0 and the formula goes in without an array.
      for (const SSUndoReplay::ArrayRange& a : r.arrayRanges) {
        if (a.index != image.arrayForm) continue;
        SSRange range = a.range;
        arrayIndex = addArrayFormulaRange(ctx, &range);
        if (arrayIndex < 0)
          arrayIndex = 0;
        else
          r.arraysAdded.emplace_back(arrayIndex, range);
        break;
      }
    }
  }
  // The address held no cell before the command, so undoing means removing what is there now.
  const bool removed = kind == kUndoNoCell;
  if (removed) {
    kind = Kind(SSCellKind::kRemove);
    if (image.attr == 0) ssResetRowFormatEntry(ctx, &addr);
  }
  const uint32_t cell = PutCell(ctx, 0, &addr, kind, value, id, arrayIndex, recalc);
  // With no cell left to carry the attribute, it is handed to the row list instead.
  if (removed && image.attr != 0)
    addCellToRowList(ctx, nullptr, addr.sheet, addr.row, addr.column, uint16_t(image.attr));
  if (cell != 0 && !removed) {  // setCellStyleForUndo
    CellPtr(ctx, cell)->attr = static_cast<uint16_t>(image.attr);
    SetChanged(ctx, cell, -1);
  }
  SSRange& box = r.restoredRows;
  box.firstRow = std::min(box.firstRow, addr.row);
  box.lastRow = std::max(box.lastRow, addr.row);
  box.firstSheet = std::min(box.firstSheet, addr.sheet);
  box.lastSheet = std::max(box.lastSheet, addr.sheet);
}

void restoreRowColFormat(SSUndoReplay& r, const SSUndoRead& rec) {
  SSUndoRowColFormat f;
  std::memcpy(&f.sheet, rec.payload.data(), sizeof f - 8);
  if (f.sheet < 0 || f.sheet >= kMaxSheets || f.number < 0 || f.number > kMaxRow) return r.fault();
  const int isRow = f.selector == 1 ? 1 : 0;
  // An entry the command made is deleted; one it changed gets back its attribute, the low 16 bits
  // of attrAndNew.
  if (f.attrAndNew & kUndoFormatWasNew) {
    DelFormatFromRowCol(r.ctx, f.sheet, isRow, f.number);
  } else {
    SSCell cell{};
    cell.attr = static_cast<uint16_t>(f.attrAndNew & 0xffffu);
    SetFormatForRowCol(r.ctx, f.sheet, isRow, f.number, &cell);
  }
}

// Sends one record to its handler. restoreCell depends on string, formula and array-range records
// met earlier in the replay for its ids and ranges, so records must be handled in the order they
// are read.
void replayRecord(SSUndoReplay& r, const SSUndoRead& rec) {
  SSContext* ctx = r.ctx;
  switch (static_cast<SSUndoRecord>(rec.kind)) {
    case SSUndoRecord::kCell:
      return restoreCell(r, rec);
    case SSUndoRecord::kString:
    case SSUndoRecord::kFormula:
      return AlcAndMap(r, rec);
    case SSUndoRecord::kOpenCell: {
      SSCoord addr;
      std::memcpy(&addr, rec.payload.data(), sizeof addr);
      if (ctx->curWin && addr.row >= 0 && addr.row <= kMaxRow && addr.column >= 0 &&
          addr.column <= kMaxColumn && addr.sheet >= 0 && addr.sheet < kMaxSheets)
        ctx->curWin->currentCell = addr;
      return;
    }
    case SSUndoRecord::kArrayRange: {
      SSUndoArrayRange a;
      std::memcpy(&a.index, rec.payload.data(), sizeof a - 4);
      // Nothing is restored yet: the range waits in arrayRanges until a cell image names its
      // index.
      r.arrayRanges.push_back({a.index, a.range});
      return;
    }
    case SSUndoRecord::kRowColFormat:
      return restoreRowColFormat(r, rec);
    case SSUndoRecord::kLinkStamp:
    case SSUndoRecord::kNameMade:
    case SSUndoRecord::kNameDeleted:
    case SSUndoRecord::kNameChanged:
      return ssUndoName(r, rec);
    case SSUndoRecord::kObject:
      return ssUndoObject(r, rec);
    case SSUndoRecord::kDbRange:
      return ssUndoDbRange(r, rec);
    case SSUndoRecord::kChartGroups:
      return ssRedefineChartGroups(ctx, rec.payload.data(), int32_t(rec.payload.size()));
    case SSUndoRecord::kGrObject:
      return ssFixObjectForUndo(ctx, rec.payload.data());
    case SSUndoRecord::kStructure:
      return ssUndoStructure(r);
    default:
      return;  // kinds the journal never writes
  }
}

void finish(SSUndoReplay& r) {
  SSContext* ctx = r.ctx;
  SSUndoJournal& u = ctx->undo;
  const SSRange z{};
  if (r.namesPending) {
    Mv2Names(ctx, &z, &z);
    Mv2RNames(ctx, &z, &z, 1);
  }
  std::fclose(u.undoReadStream);
  u.undoReadStream = nullptr;
  u.undoFd = -1;
  // Clearing the kind makes a second Undo report that there is nothing to undo, so the same
  // journal is not replayed twice.
  if (ctx->docGlobals) ctx->docGlobals->undoKind = 0;
  // Lowered before the list below is worked through, because releases are put off while a replay
  // is running and these are meant to happen now.
  u.undoReplaying = 0;
  if (u.undoDeferredFrees != 0) {
    const auto list = static_cast<uint32_t>(u.undoDeferredFrees);
    // Works from the last entry to the first. An id that is no longer valid, or is neither a
    // formula nor a shared string, raises a fault and is not freed.
    for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
      const int type = IsValidObj(ctx, id) ? ObjType(ctx, id) : -1;
      if (type == int(OMType::kFormula))
        formfree(ctx, id);
      else if (type == int(OMType::kSharedStr))
        strfree(ctx, id);
      else
        SS_FAULT(ctx);
    }
  }
  // Left until the whole replay is over, so that the arrays are refreshed over cells already
  // restored.
  if (ctx->docGlobals && ctx->docGlobals->calcMode == 1)
    for (auto& [index, range] : r.arraysAdded) refreshArrayFormulaCells(ctx, &range, index, 1);
  FrontUpdateExpressLine(ctx);
  if (ssInJavaMode(ctx)) SSJVSetUndoType(ctx);
  if (r.pathNotice) FrontPokeDialogs(ctx, 10306, ssDocText(ctx, textbuf::kFullPath));
  if (u.undoDeferredFrees != 0) KillArray(ctx, static_cast<uint32_t>(u.undoDeferredFrees));
  u.undoDeferredFrees = 0;
  SSStatusMessage(ctx, "");
  SetFlag(ctx, ctxflag::kDisplayWanted);
  // A first row beyond the last means that no cell image widened the box, and there is nothing to
  // resize.
  if (SSAutoResizeRows && r.restoredRows.firstRow <= r.restoredRows.lastRow) {
    const SSRange& b = r.restoredRows;
    const SSRange rows{b.firstRow, b.lastRow, 0, b.firstSheet, 0, b.lastSheet};
    AutoResizeRows(ctx, &rows);
  }
  // What came back may lie anywhere on the screen, and the key handler that
  // undoes sizes the screen tables again: every window is painted whole.
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i)
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  if (ctx->curWin) {
    SetWinFlag(ctx->curWin, SSWinFlag::kRowHeadersRepaint);
    SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
  }
}

}  // namespace

// An id without an entry comes back unchanged, which suits strings and formulas that kept their id
// because the command did not free them.
int32_t SSUndoReplay::mapId(int32_t id) const {
  for (size_t i = 0; i < oldIds.size(); ++i)
    if (oldIds[i] == id) return newIds[i];
  return id;
}

// Only marks the damage: the handler has to return by itself, and Undo's loop then stops before
// the next record.
void SSUndoReplay::fault() {
  SS_FAULT(ctx);
  damaged = true;
}

// Finds a record from its end through the trailing length. With end 100 and a length of 24, the
// length word is at 96, the record starts at 100 - 4 - 24 = 72, and end becomes 72. Of the 24
// bytes, 20 follow the kind word, or 16 after an id. On failure end stays as it was.
std::optional<SSUndoRead> SSUndoReplay::readRecordBefore(long& end) {
  int32_t length = 0;
  if (end < 4 || !seekTo(ctx, end - 4) || !xread(ctx, &length, sizeof length)) {
    fault();
    return std::nullopt;
  }
  // Checked before the length is used to seek or to size the payload: it must hold two words, be a
  // multiple of four and not reach before the start of the file.
  if (length < 8 || length % 4 != 0 || length > end - 4) {
    fault();
    return std::nullopt;
  }
  const long start = end - 4 - length;
  int32_t kindWord = 0;
  if (!seekTo(ctx, start) || !xread(ctx, &kindWord, sizeof kindWord)) {
    fault();
    return std::nullopt;
  }
  SSUndoRead rec{kindWord & kUndoRecordKindMask, 0, {}};
  const SizeRule rule = sizeRule(rec.kind);
  if ((rule.exact != 0 && length != rule.exact) || length < rule.minimum) {
    fault();
    return std::nullopt;
  }
  int32_t rest = length - 4;
  if (hasId(rec.kind)) {
    if (!xread(ctx, &rec.id, sizeof rec.id)) {
      fault();
      return std::nullopt;
    }
    rest -= 4;
  }
  rec.payload.resize(static_cast<size_t>(rest));
  if (!xread(ctx, rec.payload.data(), rec.payload.size())) {
    fault();
    return std::nullopt;
  }
  end = start;
  return rec;
}

// Lets a handler take a text stored in the record before its own, a kObject record with id 0.
// Moving position past it keeps Undo's loop from replaying the text as an object.
std::optional<std::string> SSUndoReplay::readTextBefore(int max) {
  long end = position;
  std::optional<SSUndoRead> rec = readRecordBefore(end);
  if (!rec) return std::nullopt;
  if (rec->kind != int32_t(SSUndoRecord::kObject) || rec->id != 0) {
    fault();
    return std::nullopt;
  }
  position = end;
  const auto* text = reinterpret_cast<const char*>(rec->payload.data());
  const size_t n = strnlen(text, rec->payload.size());
  return std::string(text, std::min(n, static_cast<size_t>(max)));
}

int Undo(SSContext* ctx) {
  SSUndoJournal& u = ctx->undo;
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->undoKind == 0) {
    bellmsg(ctx, kMsgNothingToUndo);
    return 0;
  }
  // The journal is still open for writing, so what is buffered has to reach the file before it is
  // read back. undoFill counts two-byte units: 50 means 100 bytes.
  if (u.undoFd >= 0) {
    const size_t buffered = 2 * static_cast<size_t>(u.undoFill);
    if (buffered > 0) {
      const ssize_t w = ::write(u.undoFd, u.undoBuffer, buffered);
      // After a short write the end of the journal is incomplete and could not be read backwards,
      // so the undo is given up at the check below.
      if (w != static_cast<ssize_t>(buffered))
        g->undoKind = 0;
      else
        u.undoBytes += static_cast<int32_t>(w);
    }
    u.undoFill = 0;
    ::close(u.undoFd);
    u.undoFd = -1;
    u.undoActive = 0;
  }
  if (g->undoKind != 0 && u.undoPath) u.undoReadStream = std::fopen(u.undoPath, "r");
  if (g->undoKind == 0 || !u.undoReadStream) {
    g->undoKind = 0;
    bellmsg(ctx, kMsgNothingToUndo);
    return 0;
  }
  u.undoReplaying = 1;
  u.undoReadCount = 0;
  u.undoSeekFailed = 0;
  if (u.undoDeferredFrees == 0)
    u.undoDeferredFrees = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 64, 64, 1));
  SSUndoReplay r{};
  r.ctx = ctx;
  // Bytes past the command's end belong to an older command and are never read.
  long end = u.undoBytes;
  // A record takes at least 12 bytes, a length of 8 and the length word itself, so end falls with
  // each pass and the loop comes to a stop.
  while (end > 0 && !r.damaged) {
    std::optional<SSUndoRead> rec = r.readRecordBefore(end);
    if (!rec) break;
    // Set before the handler runs, since readTextBefore starts from position and may move it
    // further back.
    r.position = end;
    replayRecord(r, *rec);
    end = r.position;
  }
  // Runs after a damaged record too, so the stream, the flags and the deferred releases are
  // settled either way, and the result is still 1.
  finish(r);
  return 1;
}

}  // namespace gridwork
