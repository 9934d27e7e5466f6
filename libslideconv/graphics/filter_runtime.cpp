// Host services of the standalone filter library, on the plain C heap. See
// filter_runtime.h for the contract.
#include "graphics/filter_runtime.h"

#include <cstdlib>

namespace slideconv {

extern "C" {

void* gloc(GEstate*, size_t size) { return std::malloc(size); }

void* regloc(GEstate*, void* block, size_t size) { return std::realloc(block, size); }

void gfree(GEstate*, void* block) { std::free(block); }

void* CVTrealloc(void* block, size_t size) { return std::realloc(block, size); }

void* TrueMalloc(size_t size) { return std::malloc(size); }

void TrueFree(void* block) { std::free(block); }

void* THIMalloc(size_t size) { return std::malloc(size); }

void TaskFree(int, void* block) { std::free(block); }

const char* XLT(const char* text) { return text; }

const char* THIMgetenv(const char* name) { return name ? std::getenv(name) : nullptr; }

FilterDrawable WqGetDrawableFromWidget(FilterWidget widget, int* x, int* y) {
  if (x) *x = 0;
  if (y) *y = 0;
  return widget;
}

FilterDrawable WqSetDrawableOfWidget(FilterWidget, FilterDrawable drawable) { return drawable; }

char* UPbyName(const char*) { return nullptr; }

}  // extern "C"

}  // namespace slideconv
