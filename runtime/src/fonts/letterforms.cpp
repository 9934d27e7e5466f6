// The "Letterforms" cache's values: one-bit glyph images (or pixmaps, when the
// font map asks for LetterformPixmaps) keyed by font record, character, screen
// size and pixel transform, and their accessors.
#include <X11/Xutil.h>

#include <cstdint>

#include "fonts/item_functions.h"
#include "runtime/display_globals.h"
#include "runtime/font_metrics.h"
#include "runtime/font_records.h"

extern "C" {

// Least body until the text layout lands: it renders nothing, so every key is
// kept as an empty letterform (the road a failed rendering takes) and the
// character is drawn without a glyph.
int getLetterform(const char*, void** value, int* size, void*) {
  *value = nullptr;
  *size = 0;
  return 1;
}

int copyLetterform(const char*, void**, int*, void*) { return 0; }

void freeLetterform(void** value) {
  if (*value == nullptr) return;
  if (WqtLetterformPixmaps != 0) {
    if (Display* display = wqrt::CurrentDisplay())
      XFreePixmap(display, static_cast<Pixmap>(reinterpret_cast<uintptr_t>(*value)));
  } else {
    XDestroyImage(static_cast<XImage*>(*value));  // frees the image's data too
  }
  *value = nullptr;
}

static char* GetLetterformValue(const char* name, void* argument, void** value) {
  int size = 0;
  if (getItem(kCacheFetch, kLetterformsCache, name, value, &size, argument)) return nullptr;
  *value = nullptr;
  return getErrString("Could not find letterform named", name);
}

RT_API char* wqGetLetterformImage(const char* name, void* argument, void** value) {
  return GetLetterformValue(name, argument, value);
}

RT_API char* wqGetLetterformPixmap(const char* name, void* argument, void** value) {
  return GetLetterformValue(name, argument, value);
}

}  // extern "C"
