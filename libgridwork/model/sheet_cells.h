// Sheet functions that touch cells, views, files and the object heap: cell
// protection, border thickness, a view's row heights, writing a buffer as a
// file and preparing a new document's object heap.
#pragma once

#include <sys/types.h>
#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSCell;
struct SSView;
struct SSBorderRec;

int ProtACell(SSContext* ctx, SSCell* cell, const SSCoord* addr, int protect);
int CellProtect(SSContext* ctx, const SSCoord* addr);
// The protection of one cell: its own, or what an empty cell there would
// take from the row and column formats or the document's default.
int IsProtected(SSContext* ctx, const SSCoord* cell);
int getBorderThickness(SSContext* ctx, int kind);
int containsBorders(SSContext* ctx, const SSBorderRec* borders);
int SSSetRowHeight(SSContext* ctx, SSView* view, uint16_t row, uint16_t height, int16_t flag);
// 0, or the suite's error code; an existing file at the path stays whole
// unless the new one was written completely.
int SSWriteBufAsDoc(SSContext* ctx, const char* path, mode_t mode, const void* data,
                    int32_t length);
int ssInitBoom(SSContext* ctx);

}  // namespace gridwork
