// The undo journal of the running command: cell images and copies of shared
// objects recorded before they change or go.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// Records the cell's current image (null: the address held no cell).
void NoteCell(SSContext* ctx, const SSCoord* addr, const SSCell* cell);
// Records a copy of an object (kind 2 shared string, 3 compiled formula)
// before it is freed.
void NoteObject(SSContext* ctx, int kind, uint32_t id, const void* block, int32_t size);
// Queues an id whose release waits for the end of the replay.
void ssDeferRelease(SSContext* ctx, uint32_t id);

}  // namespace gridwork
