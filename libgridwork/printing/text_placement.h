// The one writer of single-line texts on printed and previewed pages: the
// text aligned in its box, its baseline set by the vertical alignment, the
// point mapped from page mils to the device and drawn at the print scale.
// Measures are the font's own point size, without the screen's zoom.
#pragma once

#include <cstdint>

namespace gridwork {

// 508 blanks, the underline padding of cell texts; filled by every SSinit
// and by the print set-up.
extern char MANY_SPACES[509];

struct SSContext;
struct SSRect;

// Draws the text in the box whose top-left corner is (x, y), width x height
// mils. justification: 2 right, 1 centre, else left (a text wider than its
// box starts at its left edge); vertical alignment: 1 top, 2 centre, else
// bottom; every baseline sits 5 mils above the plain position. The clip is
// in device units, or null. The drawing handle is not used: the text goes
// through the image text drawing (into the print stream while a job runs).
void PTmFwrite(SSContext* ctx, void* drawHandle, int32_t y, int32_t x, int32_t width,
               int justification, const char* text, uint32_t font, int colour, int valign,
               int32_t height, const SSRect* clip);

}  // namespace gridwork
