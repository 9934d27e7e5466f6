// The undo journal of the running command: cell images and copies of shared
// objects recorded before they change or go.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;
struct SSRowColFormat;

// Records the cell's current image (null: the address held no cell).
void NoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell);
// Records a copy of an object (kind 2 shared string, 3 compiled formula)
// before it is freed.
void NoteObject(SSContext* ctx, int kind, uint32_t id, const void* block, int32_t size);
// Records a row (isRow 1) or column format entry of the sheet before it
// changes; isNew 1: the entry is being made (a copy carrying only its
// number is passed).
void NoteRowColFormat(SSContext* ctx, int sheet, const SSRowColFormat* entry, int isNew,
                      int isRow);
// Records an array-formula entry (its range and index) before it is freed;
// 0 when nothing is captured.
int NoteArrayFormEntry(SSContext* ctx, const SSRange* range, int index);
// Undoes the last command; 1 when it undid something.
int Undo(SSContext* ctx);
// Records the open cell's image before an accepted entry replaces it.
void NoteOpenCell(SSContext* ctx, const SSCoord* addr);
// Queues an id whose release waits for the end of the replay.
void ssDeferRelease(SSContext* ctx, uint32_t id);

}  // namespace gridwork
