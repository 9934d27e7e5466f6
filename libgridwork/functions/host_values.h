// The function library's view of the host's macro values and task memory:
// task blocks in the context's owner task, and nested macro arrays seen as
// planes of rows of columns.
//
// The host owns the values (host/macro_values.h); nothing here keeps one.
// Elements handed back are still owned by their array. A one-level array is
// 0 planes x 0 rows x its length; two levels are 0 planes x rows x the
// longest row; three levels add the planes (the longest plane's rows).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/macro_values.h"
#include "host/memory.h"

namespace gridwork {

struct SSContext;

// Task memory of the context's owner task; null when the host refuses.
void* ssTaskAlloc(SSContext* ctx, size_t size);
void* ssTaskCalloc(SSContext* ctx, size_t count, size_t size);
void* ssTaskRealloc(SSContext* ctx, void* block, size_t size);
void ssTaskFree(SSContext* ctx, void* block);

// 1 and the sizes when the value is an array, else 0 (sizes untouched).
int getArrayDimensions(SSContext* ctx, MoxData array, int32_t* planes, int32_t* rows,
                       int32_t* columns);
// The element at (plane, row, column), -1 for a level the array lacks; null
// outside the array or where a shorter row or plane has none.
MoxData getDataFromArray(SSContext* ctx, MoxData array, int32_t plane, int32_t row,
                         int32_t column);
// Whether every row of the array has the same length.
int ssArrayIsPerfectPlane(SSContext* ctx, MoxData array);

}  // namespace gridwork
