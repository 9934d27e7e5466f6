// The one-level undo journal of a document: every command that changes the
// document brackets its work with UndoStart and UndoEnd, and the code that
// changes it first notes the state it destroys. Undo reads the journal
// backwards and restores each state (undo_replay.cpp).
//
// Every Note… function writes nothing unless the journal is recording
// (undoActive) and not suspended (undoSuspended).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSRowColFormat;
struct SSView;

// Undo kinds (SSUndoKind) of the commands that journal.
enum class SSUndoKind : int16_t {
  kNone = 0,
  kEntry = 1,
  kPasteCopy = 2,
  kPasteCut = 3,
  kRemove = 4,
  kFill = 5,
  kDataTable = 6,
  kGoalSeek = 7,
  kInsertRows = 8,
  kInsertCols = 9,
  kTextLines = 10,
  kAttributes = 11,
  kProtection = 12,
  kDeleteRows = 13,
  kDeleteCols = 14,
  kBlank = 15,
  kNameCreate = 16,
  kNameDelete = 17,
  kNameChange = 18,
  kLinkCreate = 19,
  kLinkDelete = 20,
  kLinkChange = 21,
  kSort = 26,
  kReplace = 27,
  kReplaceAll = 28,
  kInsertSheets = 30,
  kInsertCells = 31,
  kDeleteCells = 32,
};

// Begins the journal of a command of the undo kind (kNone: it cannot be
// undone). The number form takes the kind as the journal records it.
void UndoStart(SSContext* ctx, int kind);
inline void UndoStart(SSContext* ctx, SSUndoKind kind) { UndoStart(ctx, static_cast<int>(kind)); }
// Closes the command's journal; for kind 10 the result of WarnOverPut, else 0.
int UndoEnd(SSContext* ctx);
// Bell 20571 and 1 when a protected cell was overwritten since UndoStart.
int WarnOverPut(SSContext* ctx);

// Records the cell's image before it changes (null: the address held no
// cell). NoteCell is DoNoteCell with attribute index -1: for a missing cell
// the per-column index is then looked up in the row's format entry.
void NoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell);
void DoNoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell, int attrIndex);
// Writes one object record {kind, id, data padded to 4, trailing length}.
void NoteObject(SSContext* ctx, int kind, uint32_t id, const void* data, int32_t length);
// Records a row (selector 1) or column (0) format entry before it changes;
// isNew 1: the entry is being made (undo deletes it).
void NoteRowColFormat(SSContext* ctx, int sheet, const SSRowColFormat* entry, int isNew,
                      int selector);
// Records an array-formula table entry before it is freed; 1 when written.
int NoteArrayFormEntry(SSContext* ctx, const SSRange* range, int index);
// Records the open cell before the edit line stores into it.
void NoteOpenCell(SSContext* ctx, const SSCoord* addr);
// Views are not journalled.
void NoteView(SSContext* ctx, const SSView* view);
// Records chart series and data groups (a macro value in the host's buffer form).
void NoteDoneWithChartGroups(SSContext* ctx, MoxData value);

// Undoes the last command: 1 when the journal was replayed, 0 (after bell
// 20631) when there was nothing to undo.
int Undo(SSContext* ctx);
// Queues an id whose release waits for the end of the replay.
void ssDeferRelease(SSContext* ctx, uint32_t id);
// Closes and deletes the journal file and frees the buffer (document release).
void ssFreeUndoJournal(SSContext* ctx);

}  // namespace gridwork
