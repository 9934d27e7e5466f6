// Small typed helpers over the engine allocator for the model's counted arrays and owned texts.
// Every block still comes from gloc/regloc and goes back through gfree; an array resized to zero
// entries is freed and becomes null, so an empty list never holds a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/filter_runtime.h"
#include "graphics/thing.h"

namespace slideconv::model {

// Resizes an array to n entries (a fresh one for null, freed for n <= 0). Null on failure, with
// the old block left as it was.
template <typename T>
T* resizeArray(GEstate* ge, T* array, std::int64_t n) {
  if (n <= 0) {
    gfree(ge, array);
    return nullptr;
  }
  return static_cast<T*>(regloc(ge, array, static_cast<std::size_t>(n) * sizeof(T)));
}

// A zeroed block of n entries, or null.
template <typename T>
T* zeroedArray(GEstate* ge, std::int64_t n) {
  if (n <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(T);
  void* p = gloc(ge, bytes);
  if (p) std::memset(p, 0, bytes);
  return static_cast<T*>(p);
}

// Frees a block and clears the pointer that held it.
template <typename T>
void release(GEstate* ge, T*& p) {
  gfree(ge, const_cast<void*>(static_cast<const void*>(p)));
  p = nullptr;
}

// An owned copy of an 8-bit text (null for null).
char* copyText(GEstate* ge, const char* s);

// Number of characters before the 0 terminator of a 16-bit text.
std::int32_t txLength(const TXStr* s);

}  // namespace slideconv::model
