// Repainting on demand: every screen cell that a pixel rectangle of the
// current window touches (after objects moved or went, after exposures of
// the work window), and the exposed parts of a window's header windows.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRect;

// Repaints the screen cells under the rectangle. 0.
int RegenKey(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
// Clears the rectangle and repaints it restricted to it.
void RegenAnArea(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
// The cells from (x1, y1) to (x2, y2) repainted inside clip.
void DoRegenKey(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const SSRect* clip);
// An exposed area of window windowIndex's column-header (row-header) window.
void HandleColExpose(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     int windowIndex);
void HandleRowExpose(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     int windowIndex);

}  // namespace gridwork
