// The drawing contexts of the sheet windows and the small drawing operations
// the painters share: clearing to the background, XOR highlighting, rubber
// bands, polylines and segments, the copy, clear and XOR functions, solid,
// dashed and dotted lines with a dash phase tied to the grid origin, and the
// pixels of colour-table entries.
//
// Four contexts per sheet context, made with its first window on the host's
// dummy window: the edit-line context (in window 0's edit line, copied to
// later windows with it), the second window context (in the window record),
// the main context dspGC and the XOR context (in the context). Every
// context is returned to SSFgPixel and SSBgPixel after temporary changes.
// SSFreeGCs frees the four when the last window goes.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

void SSCreateGCs(SSContext* ctx);
void SSFreeGCs(SSContext* ctx);

// Fill with SSBgPixel (copy function, all planes), then the foreground goes
// back to SSFgPixel. clear_block works on the current window with dspGC,
// edit_clear_block on the edit line's window with its context.
void ClearBlock(SSContext* ctx, Drawable drawable, GC gc, int x, int y, int width, int height);
void clear_block(SSContext* ctx, int x, int y, int width, int height);
void edit_clear_block(SSContext* ctx, SSEditLineRec* editLine, int x, int y, int width, int height);

// XOR highlight of a rectangle: applying it twice restores the picture.
void ss_highlight_region(SSContext* ctx, Drawable drawable, GC gc, int x, int y, int width,
                         int height);
// The same on the current window, kept off the sheet's objects.
void SSHighLightArea(SSContext* ctx, int x, int y, int width, int height);
// XOR outline through the main context; plain polyline; segments on the
// current window.
void SSDrawRubberPoly(SSContext* ctx, Drawable drawable, int count, XPoint* points);
void SSPolyline(SSContext* ctx, Drawable drawable, int count, XPoint* points);
void SSDrawSegments(SSContext* ctx, XSegment* segments, int count);

// Drawing function of the main context.
void SetCopyMode(SSContext* ctx);
void SetClearMode(SSContext* ctx);
void SetXORMode(SSContext* ctx);
void ResetXORMode(SSContext* ctx);

// Line modes: width 0, butt caps, bevel joins; dashed 5 on 3 off, dotted 1
// on 1 off, both double-dashed from dashOffset.
void SetLineModeToSolid(SSContext* ctx, GC gc);
void SetLineModeToDashed(SSContext* ctx, GC gc, int dashOffset);
void SetLineModeToDotted(SSContext* ctx, GC gc, int dashOffset);
// (position + (origin mod P)) mod P, origin the window's grid top offset for
// vertical lines, its grid left offset for horizontal ones.
int GetDottedPatternOffset(SSContext* ctx, int position, int vertical);
int GetDashedPatternOffset(SSContext* ctx, int position, int vertical);

// The pixel of a colour index; black (foreground) or white (background)
// for an unknown index.
unsigned long SSGetFgPixel(SSContext* ctx, int colour);
unsigned long SSGetBgPixel(SSContext* ctx, int colour);
// Pixels of the main context; SSResetColors puts back SSFgPixel and SSBgPixel.
void SSSetColors(SSContext* ctx, unsigned long foreground, unsigned long background);
void SSResetColors(SSContext* ctx);

}  // namespace gridwork
