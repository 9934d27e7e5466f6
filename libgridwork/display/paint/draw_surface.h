// The drawing surface of printed and previewed pages: the mapping of page
// mils to device coordinates, the current clip rectangle, polylines through
// the host's TmPolyline with the context's drawing attribute record,
// clearing a block to the background and an inset's frame. Every page layer
// computes in page mils and draws through these.
//
// While printing the device is addressed in mils: x' = L + trunc((x - L) x
// scaleX / 100) with L the left margin (y alike with the top margin); in the
// preview x' = trunc(x x scaleX / 100 + origin) plus, when fitted, the
// margin's share of the fitted scale. Each drawing function that finds no
// clip set clips to what it draws and resets it afterwards.
#pragma once

#include <cstdint>

#include "host/print.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSDrawAttrs;

// The whole area (no clip): 0, 0, 32000, 32000.
extern const SSRect ResetClipRect;

// Page mils to device coordinates, and lengths scaled by the print scale.
int32_t SSPrtMapX(const SSContext* ctx, int32_t x);
int32_t SSPrtMapY(const SSContext* ctx, int32_t y);
int32_t SSPrtScaleX(const SSContext* ctx, int32_t length);
int32_t SSPrtScaleY(const SSContext* ctx, int32_t length);

void SSPrtSetClip(SSContext* ctx, const SSRect* rect);
// The intersection of two rectangles into out, all zeros when they do not
// meet.
void getIntersectClip(SSContext* ctx, const SSRect* a, SSRect* out, const SSRect* b);
// The clip {x1, y1, x2 - x1 + 1, y2 - y1 + 1}.
void SSPrtSetClipWithXY(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void SSPrtResetClip(SSContext* ctx);

// TmPolyline with the attribute record and a copy of the clip (or none).
void SSPolyLine(void* target, int32_t count, SSDrawAttrs* attrs, const TmPolyDesc* polylines,
                const SSRect* clip);
// Fills the page rectangle with the plain background, clipped to `clip`
// (device units) when given; puts the line defaults back.
void SSPrtClearBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     const SSRect* clip);
// Makes the mapped rectangle grown by 10 the clip and fills it; the clip
// stays set.
void SSPrtClipClearBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
// An inset's rectangle (device units): cleared with fill, else outlined with
// the dash style.
void ssDrawInsetBorder(SSContext* ctx, const SSRect* rect, int dashStyle, int fill);
// The dash style the line defaults leave: 4 while grid lines print in grid
// style 1, else 0.
int ssGridDashStyle(const SSContext* ctx);

}  // namespace gridwork
