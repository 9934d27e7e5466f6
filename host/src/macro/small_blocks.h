// Small blocks of the value table (array blocks, texts, number boxes) are
// kept for reuse by size class when freed, so a value made and freed over
// and over (a row array per row of a range, a cell's description per cell)
// costs a list pop and push instead of a malloc and a free. Every block is a
// malloc block of its class's size; at most kKeptBytes of freed blocks are
// kept, the rest go back to free(). The sanitizer build calls malloc and
// free directly, so that freed blocks stay visible to it.
//
// Safe from any thread (the kept lists have a lock of their own). The size
// given to SmallFree or SmallResize is the one the block was asked for last.
#pragma once

#include <cstddef>

namespace host::values {

inline constexpr size_t kSmallBlockLimit = 256;         // larger blocks are plain malloc blocks
inline constexpr size_t kKeptBytes = size_t{16} << 20;  // freed blocks kept, all classes

void* SmallAlloc(size_t size);
void SmallFree(void* block, size_t size);
// Like realloc: null (the block unchanged) when no memory was to be had.
void* SmallResize(void* block, size_t oldSize, size_t newSize);

// The bytes of freed blocks kept now (0 in the sanitizer build).
size_t SmallKeptBytes();

}  // namespace host::values
