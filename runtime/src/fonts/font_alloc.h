// C-heap blocks of the font runtime. Values of the caches, records and the
// texts handed to callers are plain malloc blocks (callers free them with
// free() or the runtime's own free functions). Tests can make the n-th next
// allocation fail (runtime_testing.h) to walk the out-of-memory roads.
#pragma once

#include <cstddef>

namespace wqrt::fonts {

void* Alloc(size_t size);
void* Calloc(size_t count, size_t size);
void* Realloc(void* block, size_t size);
// An own copy of the text; null for a null text or without memory.
char* Dup(const char* text);
// An own copy of the first `length` bytes, terminated.
char* DupN(const char* text, size_t length);

// The message translated by the host's or the filter's XLT (the text itself where none is linked).
const char* Translate(const char* text);

}  // namespace wqrt::fonts
