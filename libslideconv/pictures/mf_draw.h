// What the WMF and EMF readers share while they play records: the error callbacks, the mapping
// of logical units to mils, the pieces of the attribute update (brush and pen to fill and line
// attributes of the record's current attribute block), and clip paths.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/thing.h"
#include "pictures/mf_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;

// The error callbacks of the two readers; their result becomes the failing operation's. The
// readers install MfError and EMfError, which answer the code unchanged.
using MfErrorCallback = int (*)(GEstate* ge, int code);
extern MfErrorCallback MfErrorFunc;
extern MfErrorCallback EMfErrorFunc;
int MfError(GEstate* ge, int code);
int EMfError(GEstate* ge, int code);

// The device-context stack: a push copies the current state into a new top (at most 20 saved),
// a pop drops the top; beyond either end the error callback gets 25670.
int MfPushState(MfContext* s, GEstate* ge, MfErrorCallback error);
int MfPopState(MfContext* s, GEstate* ge, MfErrorCallback error);

// Mapped coordinates stay within this many mils of 0, so that the model's sums and differences
// of them stay inside 32 bits.
inline constexpr std::int32_t kMfMostMils = 1 << 29;

// scale x factor x v rounded half away from zero, with v negated first when the current window
// extent of that axis is negative.
int xgemils(const MfContext* s, std::int64_t v);
int ygemils(const MfContext* s, std::int64_t v);
// A value in mils, rounded half away from zero and kept within kMfMostMils.
int mfMils(double v);

// The slot's object, or null for an empty slot or one outside the table.
MfObject* mfObjectAt(MfContext* s, std::int64_t slot);

// The stock objects, by the EMF numbering: 0 to 4 solid brushes of white, light grey, grey, dark
// grey and black, 5 the hollow brush, 6 and 7 white and black pens, 8 the null pen, 13 a font of
// height 8 in "Helvetica"; null for any other number. The defaults of a device context are the
// black pen, the white brush and the font.
std::unique_ptr<MfObject> mfStockObject(int id);
inline constexpr int kMfStockWhiteBrush = 0, kMfStockBlackPen = 7, kMfStockFont = 13;

// The slot's object is gone: every state of the device context, saved ones too, that selects it
// selects the default object of that kind (the slot given for it) instead. A state thus keeps the
// object it selected, never whatever later takes the slot.
void mfForgetSelection(MfContext* s, std::int64_t slot, std::int32_t defaultPen,
                       std::int32_t defaultBrush, std::int32_t defaultFont);

// Attribute-block pieces (tagWord bits: 0x1 fillValue, 0x2 fillType, 0x4 fillFore, 0x8
// fillBack, 0x40 lineFore, 0x80 lineBack, 0x200 lineStyle, 0x400 thickness).
void mfNoFill(GEattrs* a);
// Clears the fill and line colours before an image is made.
void mfClearColours(GEattrs* a);
// fillValue and fillType of a brush style (hatch table for style 2); other styles leave them.
void mfBrushFill(GEattrs* a, int style, int hatch);
// A pattern brush: its colours and named fill.
void mfPatternFill(GEattrs* a, int fore, int back, int fill);
// Line style and thickness of the pen; the null pen copies a pattern brush's fill into the line.
void mfPenLine(GEattrs* a, const MfObject& pen, int colour, int thickness, const MfObject* brush);

// Gives the Thing the clip path of the box (mils, origin offset included) and recomputes its
// extents.
void mfGiveClip(GEstate* ge, Thing* t, const GEbox& box);
// Whether the rectangle is all zeros.
int mfRectIsEmpty(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Intersects the clip rectangle of the device context with left, top, right, bottom (or takes
// them when it is all zeros) and switches the clip on or off.
void mfIntersectClip(MfDCState* dc, std::int64_t left, std::int64_t top, std::int64_t right,
                     std::int64_t bottom);

// A POLYLINE of one path per part (origin offset added), bounds over all points, on the paint
// list and made the current Thing. False when it cannot be made.
bool mfPolyPolygon(GEstate* ge, CvtFileRec* rec, const std::vector<std::vector<GEpoint>>& parts);

// What an arc record draws: the open arc (not filled), a chord (closed by the line between its
// ends) or a pie (closed through the centre).
enum class MfArcKind { ARC, CHORD, PIE };
// Part of an ellipse, counter-clockwise from the start point to the end point; the angles are
// those of the points (cx, cy, start, end) taken with y growing down (the WMF reader gives its
// logical points, the EMF reader its points in mils), the shape is drawn in mils.
struct MfArc {
  MfArcKind kind;
  std::int64_t cx, cy, startX, startY, endX, endY;
  GEpoint centre, start, end;
  int width, height;
};
void mfDrawArc(GEstate* ge, CvtFileRec* rec, const MfArc& arc);

// Adds a to b saturating at the 32-bit limits.
std::int32_t mfAdd(std::int64_t a, std::int64_t b);

}  // namespace slideconv
