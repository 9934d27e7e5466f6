// The rasteriser's services that the text runtime calls: the pixel of a colour, the foreground
// pixel, mils and pixels of a rasteriser context, and (for display and recording) the fill of a
// text stencil and the recording of a text. They are reached through one table that the owner of
// the rasteriser fills (libslideconv's rasteriser, the host's X layer); until it does, and for a
// text without rasteriser context, the runtime's own entries serve: the pixel from the display's
// visual, the foreground pixel of the display globals, and conversions at ScreenRes.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/wq_text.h"

struct _XImage;  // XImage of Xlib

extern "C" {

typedef struct WqRasterServices {
  // Index (or pixel) of a colour: model 2 is CMYK, else the first three components are RGB.
  void (*getRealPixel)(int model, int first, int second, int third, int fourth, int highest,
                       int* index);
  unsigned long (*getForegroundPixel)(void);
  // Conversions of a rasteriser context (never called with a null context).
  void (*convMilsToPix)(void* context, int x, int y, int* xOut, int* yOut);
  void (*convPixToMils)(void* context, int x, int y, int* xOut, int* yOut);
  // Paints the set bits of a one-bit image with a text fill; null where no rasteriser is there.
  void (*digitizeFillText)(void* context, struct _XImage* image, int x, int y, int height,
                           int width, TxFill* fill);
  // Records a text into the serial file of the recording device; the runtime's own by default.
  void (*seText)(WqText* text, const std::int32_t* clip, int pass);
} WqRasterServices;

// Copies the table; null entries (or a null table) fall back to the runtime's own.
RT_API void wqtSetRasterServices(const WqRasterServices* services);
// The table in force; never null, and its first four entries are never null.
RT_API const WqRasterServices* wqtGetRasterServices(void);

}  // extern "C"

namespace wqrt {

// Conversions for a text's rasteriser context: through the table when there is a context, at
// ScreenRes otherwise. Null outputs are skipped.
void ContextMilsToPix(void* context, int x, int y, int* xOut, int* yOut);
void ContextPixToMils(void* context, int x, int y, int* xOut, int* yOut);

}  // namespace wqrt
