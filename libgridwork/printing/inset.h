// A sheet drawn inside another document (an inset of a text or drawing of
// the suite): the host keeps a windowless instance of the sheet and asks it
// to draw a source (the current view, a named view, a named object, a range,
// or a range shown through a view) into a drawing of its own at a position,
// scale and clip, or to report the source's natural size first. A drawing is
// a print job of one page without a print stream: the print state is set up
// and released around it, and the document's page setup is replaced by the
// inset's for that one drawing. A source that does not exist is shown as a
// one-line error text in its place.
//
// All sizes are mils; the drawing's device units are mils of the host
// drawing.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSPageSetup;

// The host's inset description read into a record.
struct SSInsetParams {
  SSRect insetBox;  // the rectangle in the host drawing
  SSRect clipBox;   // the clip, the rectangle's values where none is given
  double xPercent, yPercent;
  int32_t xGiven, yGiven;
  int32_t scaleMode;  // 0 clip to fit, 1 scale to fit, 2 scale if clips
  int32_t keepProportions;
  int32_t centre;
  int32_t clearFirst;
  int32_t border;  // 0 none, 2 dashed (style 2), any other solid
  int32_t greyOut;
  int32_t clipGiven;
};

// The source of one drawing or measurement made into the print view.
struct SSInsetSource {
  int isTemporary;    // a temporary view was made for a range
  int copied;         // printView is a copy of its own, deleted after
  int isObject;       // the source is an object (the chart source object)
  char name[1026];    // the name or range text asked for, for the error text
  char tempView[16];  // the temporary view's name, when one was made
  int tempSheet;
};

// Longest scale below which an inset is refused (percent).
inline constexpr int kInsetMinScale = 10;
// A sheet without source larger than this (either way) shows its first page.
inline constexpr int32_t kInsetFirstPageLimit = 10000;

// ---- The description ----
// Converts {x, y, width, height} given in units of `unitsPer` to `inches`
// to mils in place; units that are not a positive ratio leave the values as
// mils.
void ssConvertInstanceRectToMils(int32_t rect[4], double unitsPer, double inches, int ignored);
// Reads the inset description into params, and the inset page setup (the
// document's with no margins and the rectangle's size as its page) into
// `setup`.
void ssInsetMoxToInsetP(SSContext* ctx, MoxData description, SSInsetParams* params,
                        SSPageSetup* setup);
// Sets the inset clip, the content's origin (x, y), scaleX and scaleY for a
// rectangle of width x height (in), and returns the content size through
// width and height; pageArea follows.
void ssSetInsetScaleFactors(SSContext* ctx, const SSInsetParams* params, int32_t* x, int32_t* y,
                            int32_t* width, int32_t* height);

// ---- Sources ----
// Makes the print view of the source (element 2 of the data array; 0 for
// none): 0, or 20647 with the name asked for in source->name.
int ssSourceToView(SSContext* ctx, MoxData source, SSInsetSource* out);
// Deletes the print view copy and the temporary view the source made.
void ssReleaseInsetSource(SSContext* ctx, SSInsetSource* source);
// The natural size of the source in mils: 0, or the code of the source or
// of its view's set-up (the error text's box, or 1 x 1).
int ssGetDocSourceArea(SSContext* ctx, int ignored, MoxData source, int32_t* width,
                       int32_t* height);
// The first page (10000 x 10000 mils) of the current view as a view of the
// context alone, its size through width and height; its id, 0 when none.
uint32_t ssGetViewForFirstPage(SSContext* ctx, int32_t* width, int32_t* height);
// The print area of an object source: at (0, 0), its source size, no titles.
void InsInitObject(SSContext* ctx);
void ssInsGetObjDim(SSContext* ctx, SSObject* object);
// Frees the first-page view (the instance ends).
void ssFreeInsetViews(SSContext* ctx);

// ---- The error text ----
// "name: No such Chart, View or Range in SS doc", translated; task memory
// the caller frees, null without memory.
char* ssGetErrInsViewStr(SSContext* ctx, const char* name);
// The text's box in bold 14-point sans-serif, plus 2 mils each way; 1 x 1
// when no text can be made. The code is not used.
void ssGetErrorInsViewDim(SSContext* ctx, int code, const char* name, int32_t* width,
                          int32_t* height);
// Draws the text at x, its baseline the ascent below y (mapped), scaled and
// clipped as the inset is.
void ssDispErrorInsStr(SSContext* ctx, const char* name, int32_t x, int32_t y);

// ---- Drawing ----
// Draws the inset into the drawable: 0 (also for an icon and when the
// content cannot be paginated), the source's or its view's code after
// drawing the error text, or 1 after the scale message (title and detail in
// the deferred-error texts).
int ssPrintInset(SSContext* ctx, void* drawable, MoxData data, MoxData description);

}  // namespace gridwork
