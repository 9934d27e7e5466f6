// Character metrics of a text run and its letterforms. A character is measured for the page from
// the run's target metrics (thousandths of an em, carried through the run's transforms into mils)
// and for the screen from its X font. A run that X cannot draw itself (turned, sheared, unevenly
// scaled or zoomed, or without an X font near its size) is drawn as letterforms: one-bit glyph
// images rendered once with the nearest X font, resampled through the character's pixel transform
// and shared by every text through the "Letterforms" cache, keyed by formLetterName.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "runtime/api.h"
#include "runtime/font_records.h"
#include "runtime/wq_text.h"

// The request of a letterform fetch; the get function reads the character record (second word).
struct WqtLetterformRequest {
  TxAttr* run;
  PerChar* record;
};

extern "C" {

// The width of a character in the font's units; `box` (x, y, width, height, or null) its ink box,
// at least 5 units high and never 0 wide.
RT_API int WCharWid(int character, XFontStruct* font, std::int32_t* box);
RT_API void updateTargetChar(WqText* text, TxAttr* run, PerChar* record);
RT_API void updateScreenChars(TxAttr* run, PerChar* records, int first, int last);
// 1 to draw the run with its X font, 0 for letterforms.
RT_API int setDrawMethod(WqText* text, TxAttr* run, int scalable, int distance, float yScale);
RT_API int foundMatchingScreenfont(const FontRecord* record, double points, int distance);
// The screen name nearest `points` x `scale` (decipoints), its distance in *distance; null
// without screen names.
RT_API char* wqtGetClosestRasterName(const FontRecord* record, double points, double scale,
                                     int* distance);
RT_API char* getClosestRasterName(const FontRecord* record, TxAttr* run, int* distance);
// The X font name that shows a family at a size on the screen: a new name (*owned = 1) for a
// scalable record, else a screen name of the record when one is near enough.
RT_API char* wqtDirectScreenfont(const char* family, double points, int bold, int italic,
                                 char** name, int* owned, FontRecord** familyRecord);
RT_API int getLetterformInfo(TxAttr* run, PerChar* records, int first, int last,
                             std::uint32_t handle);
RT_API char* formLetterName(TxAttr* run, PerChar* record, std::uint32_t handle);
RT_API void getTransform(const std::int32_t* glyph, const std::int32_t* corners,
                         const TxXformVals* values, int serverFont, PerChar* record,
                         std::uint32_t handle);
// The glyph image resampled into the character's screen box, or null.
RT_API XImage* scaleLetterform(XImage* image, int x0, int y0, int width, int height,
                               const PerChar* record);

}  // extern "C"
