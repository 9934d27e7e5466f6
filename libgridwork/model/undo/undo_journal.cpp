// The writing side of the undo journal: opening a command's journal, the
// notes that record state before it changes, and the buffer that collects
// them (records in docs/formats/undo-journal.md).
//
// The file is made once per document (exclusively, mode 0600), opened once
// and rewound for every command, never truncated: the command's journal is
// the first undoBytes + 2 * undoFill bytes, and whatever lies beyond is an
// older command's and is never read. Notes go to the buffer, which grows
// to its largest size before anything is written, and reach the file only
// when a piece does not fit the largest buffer or when Undo starts.
#include "model/undo/undo_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "host/files.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formats/cell_formats.h"
#include "model/java_client/java_notes.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/ss_context.h"
#include "model/undo/undo_records.h"
#include "model/zarray.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

constexpr const char* kJournalTemplate = "zzSS%%%%";

bool recording(const SSContext* ctx) {
  return ctx->undo.undoActive != 0 && ctx->undo.undoSuspended == 0;
}

// Writes all of n bytes; false when fewer were stored.
bool writeAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

int16_t journalKind(const SSContext* ctx) {
  return ctx->docGlobals ? ctx->docGlobals->undoKind : 0;
}

// Doubles the buffer (up to its largest size) until words more fit; false
// when they cannot, and the buffer stays as it was.
bool growBuffer(SSContext* ctx, int32_t words) {
  SSUndoJournal& u = ctx->undo;
  if (!u.undoBuffer || words > kUndoBufferMaxWords - u.undoFill) return false;
  int32_t capacity = u.undoCapacity > 0 ? u.undoCapacity : kUndoBufferWords;
  while (capacity < u.undoFill + words) capacity = std::min(2 * capacity, kUndoBufferMaxWords);
  if (capacity <= u.undoCapacity) return true;
  void* grown =
      TaskRealloc(OwnerTask(ctx), u.undoBuffer, static_cast<size_t>(capacity) * sizeof(uint16_t));
  if (!grown) return false;
  u.undoBuffer = static_cast<uint16_t*>(grown);
  u.undoCapacity = capacity;
  return true;
}

}  // namespace

// Appends a piece to the buffer, or writes the buffer and the piece straight
// to the file when it does not fit. An odd-sized piece is padded to a word.
void Uwrite(SSContext* ctx, const void* data, int32_t n) {
  SSUndoJournal& u = ctx->undo;
  if (u.undoActive == 0 || n <= 0) return;
  const int32_t words = (n + 1) / 2;
  if (u.undoBuffer && (u.undoFill + words <= u.undoCapacity || growBuffer(ctx, words))) {
    uint16_t* at = u.undoBuffer + u.undoFill;
    std::memcpy(at, data, static_cast<size_t>(n));
    if (n & 1) reinterpret_cast<char*>(at)[n] = 0;
    u.undoFill += words;
    return;
  }
  const size_t buffered = 2 * static_cast<size_t>(u.undoFill);
  bool ok = buffered == 0 || writeAll(u.undoFd, u.undoBuffer, buffered);
  ok = ok && writeAll(u.undoFd, data, static_cast<size_t>(n));
  if (ok && (n & 1)) ok = writeAll(u.undoFd, "", 1);
  u.undoFill = 0;
  if (!ok) {
    u.undoActive = 0;
    return;
  }
  u.undoBytes += static_cast<int32_t>(buffered) + 2 * words;
}

void UndoStart(SSContext* ctx, int kind) {
  SSUndoJournal& u = ctx->undo;
  if (ctx->docGlobals) ctx->docGlobals->undoKind = static_cast<int16_t>(kind);
  if (ssInJavaMode(ctx)) SSJVSetUndoType(ctx);
  u.undoActive = 0;
  if (kind == 0) return;
  if (u.undoFileMade == 0) {
    char path[1026];
    if (WqTempFile(kJournalTemplate, path) != nullptr) {
      const size_t n = std::strlen(path) + 1;
      u.undoPath = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n));
      if (u.undoPath) {
        std::memcpy(u.undoPath, path, n);
        u.undoFd = -1;
        u.undoFileMade = 1;
      } else {
        WqDeleteTempfile(path);
      }
    }
  }
  // The host made the file empty, exclusively and private; it is opened
  // once here and kept open between commands.
  if (u.undoFd == -1 && u.undoPath) u.undoFd = ::open(u.undoPath, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (u.undoFd >= 0 && ::lseek(u.undoFd, 0, SEEK_SET) != 0) {
    ::close(u.undoFd);
    u.undoFd = -1;
  }
  u.undoActive = u.undoFd >= 0 ? 1 : 0;
  u.undoBytes = 0;
  u.undoFill = 0;
  u.undoSuspended = 0;
  u.protectedOverwrite = 0;
}

int UndoEnd(SSContext* ctx) {
  SSUndoJournal& u = ctx->undo;
  if (u.undoActive == 0 && ctx->docGlobals) ctx->docGlobals->undoKind = 0;
  u.undoActive = 0;
  if (journalKind(ctx) == int16_t(SSUndoKind::kTextLines)) return WarnOverPut(ctx);
  return 0;
}

int WarnOverPut(SSContext* ctx) {
  if (ctx->undo.protectedOverwrite == 0) return 0;
  bellmsg(ctx, kMsgProtectedKept);
  return 1;
}

void NoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell) {
  DoNoteCell(ctx, addr, cell, -1);
}

void DoNoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell, int attrIndex) {
  if (!recording(ctx) || !addr) return;
  SSUndoCellImage image{};
  image.kindWord = int32_t(SSUndoRecord::kCell);
  image.addr = *addr;
  if (cell) {
    image.objId = cell->objId;
    image.value = cell->value;
    image.cellKind = cell->kind;
    image.attr = static_cast<int16_t>(cell->attr);
    if (cell->arrayForm != 0 && cell->kind < 200)
      image.arrayForm = static_cast<int16_t>(cell->arrayForm);
  } else {
    image.cellKind = kUndoNoCell;
    int dex = attrIndex != -1 ? attrIndex : getEmptyCellDexInRow(ctx, addr);
    if (dex < 0)
      dex = 0;
    else if (dex == 0)
      dex = 1;
    image.attr = static_cast<int16_t>(dex);
  }
  // The image and its trailing length in one piece: a cell note is the
  // journal's most frequent record.
  char record[sizeof image + 4];
  const int32_t length = sizeof image;
  std::memcpy(record, &image, sizeof image);
  std::memcpy(record + sizeof image, &length, sizeof length);
  Uwrite(ctx, record, sizeof record);
  if (cell && cell->kind >= 201 && cell->kind <= 203 && IsValidObj(ctx, uint32_t(cell->objId)))
    NoteObject(ctx, int(SSUndoRecord::kString), uint32_t(cell->objId),
               ObjPtr(ctx, uint32_t(cell->objId)), getObjSize(ctx, uint32_t(cell->objId)));
}

void NoteObject(SSContext* ctx, int kind, uint32_t id, const void* data, int32_t length) {
  if (!recording(ctx) || length < 0 || (length > 0 && !data)) return;
  const int32_t header[2] = {static_cast<int16_t>(kind), static_cast<int32_t>(id)};
  Uwrite(ctx, header, sizeof header);
  // Every piece a whole number of words: the buffer pads an odd piece, which
  // would put the record's bytes out of step with its length. The last
  // partial word goes with its zero padding.
  const int32_t whole = length & ~3;
  Uwrite(ctx, data, whole);
  char tail[4] = {};
  if (whole < length) {
    std::memcpy(tail, static_cast<const char*>(data) + whole, static_cast<size_t>(length - whole));
    Uwrite(ctx, tail, sizeof tail);
  }
  const int32_t trailing = ((length + 3) & ~3) + 8;
  Uwrite(ctx, &trailing, sizeof trailing);
}

void NoteRowColFormat(SSContext* ctx, int sheet, const SSRowColFormat* entry, int isNew,
                      int selector) {
  if (!recording(ctx) || !entry) return;
  if (selector == 1 && entry->slots) {
    for (int column = entry->slotCount - 1; column >= 0; --column) {
      if (entry->slots[column] == 0) continue;
      const SSCoord at{entry->number, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
      DoNoteCell(ctx, &at, nullptr, entry->slots[column]);
    }
  }
  SSUndoRowColFormat r{};
  r.kindWord = int32_t(SSUndoRecord::kRowColFormat);
  r.sheet = sheet;
  r.selector = selector == 1 ? 1 : 0;
  r.number = entry->number;
  r.attrAndNew = entry->attr | (isNew ? kUndoFormatWasNew : 0u);
  Uwrite(ctx, &r, sizeof r);
  const int32_t length = sizeof r;
  Uwrite(ctx, &length, sizeof length);
}

int NoteArrayFormEntry(SSContext* ctx, const SSRange* range, int index) {
  if (!recording(ctx) || !range) return 0;
  SSUndoArrayRange r{};
  r.kindWord = int32_t(SSUndoRecord::kArrayRange);
  r.index = static_cast<int16_t>(index);
  r.range = *range;
  Uwrite(ctx, &r, sizeof r);
  const int32_t length = sizeof r;
  Uwrite(ctx, &length, sizeof length);
  return 1;
}

void NoteOpenCell(SSContext* ctx, const SSCoord* addr) {
  if (!recording(ctx) || !addr) return;
  const SSUndoOpenCell r{int32_t(SSUndoRecord::kOpenCell), *addr};
  Uwrite(ctx, &r, sizeof r);
  const int32_t length = sizeof r;
  Uwrite(ctx, &length, sizeof length);
}

void NoteView(SSContext*, const SSView*) {}

void NoteDoneWithChartGroups(SSContext* ctx, MoxData value) {
  if (!recording(ctx)) return;
  int32_t length = 0;
  void* buffer = MoxWriteDataToBuf(value, &length);
  if (!buffer) return;
  NoteObject(ctx, int(SSUndoRecord::kChartGroups), 0, buffer, length);
  MoxDestroyDataBuf(buffer);
}

void ssDeferRelease(SSContext* ctx, uint32_t id) {
  SSUndoJournal& u = ctx->undo;
  if (u.undoDeferredFrees == 0)
    u.undoDeferredFrees = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 64, 64, 1));
  const auto entry = static_cast<int32_t>(id);
  if (u.undoDeferredFrees != 0)
    zWriteArray(ctx, static_cast<uint32_t>(u.undoDeferredFrees), -1, &entry);
}

void ssFreeUndoJournal(SSContext* ctx) {
  SSUndoJournal& u = ctx->undo;
  if (u.undoReadStream) std::fclose(u.undoReadStream);
  u.undoReadStream = nullptr;
  if (u.undoFd >= 0) ::close(u.undoFd);
  u.undoFd = -1;
  if (u.undoPath) {
    WqDeleteTempfile(u.undoPath);
    TaskFree(OwnerTask(ctx), u.undoPath);
  }
  u.undoPath = nullptr;
  u.undoFileMade = 0;
  TaskFree(OwnerTask(ctx), u.undoBuffer);
  u.undoBuffer = nullptr;
  u.undoCapacity = 0;
  u.undoActive = 0;
  u.undoFill = 0;
  u.undoBytes = 0;
  u.undoDeferredFrees = 0;
}

}  // namespace gridwork
