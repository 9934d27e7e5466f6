// The filter library's own versions of the host services that the graphics
// engine and the text runtime are written against: the engine allocator
// (gloc, regloc, gfree), process and task blocks, environment lookup, the
// message translator, widget drawables and the preference lookup.
//
// All blocks are plain heap blocks, so blocks from any of these allocators may
// be freed by any of them; the state, task and handle arguments are accepted
// and ignored. No routine keeps state. They have C linkage so that the runtime
// services linked into this library bind to them by their host names.
#pragma once

#include <cstddef>

namespace slideconv {

struct GEstate;

// An X drawable id. In this library the widget that callers pass around is
// itself the drawable.
using FilterWidget = unsigned long;
using FilterDrawable = unsigned long;

extern "C" {

// Engine blocks. Null when there is no memory; contents are not cleared.
void* gloc(GEstate* ge, size_t size);
// Resizes a block, keeping its contents; a null block makes a new one.
void* regloc(GEstate* ge, void* block, size_t size);
void gfree(GEstate* ge, void* block);
void* CVTrealloc(void* block, size_t size);

// Process-wide and task blocks; the task argument is not used.
void* TrueMalloc(size_t size);
void TrueFree(void* block);
void* THIMalloc(size_t size);
void TaskFree(int task, void* block);

// This library does not translate: the text itself comes back.
const char* XLT(const char* text);
// The environment variable's value, or null.
const char* THIMgetenv(const char* name);

// The widget is the drawable; both offsets are 0.
FilterDrawable WqGetDrawableFromWidget(FilterWidget widget, int* x, int* y);
// Nothing to attach the drawable to; answers it back.
FilterDrawable WqSetDrawableOfWidget(FilterWidget widget, FilterDrawable drawable);
// There are no host preferences here: every lookup answers null.
char* UPbyName(const char* name);

}  // extern "C"

}  // namespace slideconv
