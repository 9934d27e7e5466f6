// Fonts and measures of cell text. At a zoom of 100 percent the screen
// shows cell text in X fonts (the screen font path); at any other zoom and
// on the page text is measured in thousandths of an inch ("mils") through
// the host's image text (the image text path). Attribute words are the
// packed SSFontInfo of the cell attributes (face, size, bold, italic,
// underline); the face name is the document's typeface table entry.
//
// Screen fonts are kept per font record in the context's font slots with
// the eviction count of the screen-font cache when they were stored, and
// loaded again once the cache has evicted anything since.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSFontRec;

// The face of a font word: the typeface table's name, the point size (the
// zoomed one with zoomed: trunc(size x zoom / 100)), bold and italic.
struct SSTextFace {
  const char* name;
  int size;
  int bold;
  int italic;
};
SSTextFace ssTextFace(SSContext* ctx, uint32_t word, bool zoomed);

// 1 when the screen font path applies (the zoom is 100 percent).
int ssStandardPtSize(SSContext* ctx, const SSFontRec* attr);
// The X font of the attribute word: 1 with it, 0 when none could be loaded.
int getFontPtr(SSContext* ctx, const SSFontRec* attr, XFontStruct** font);
// The X font of the attribute word, loading and keeping it; null when none.
XFontStruct* ssLoadFontPtr(SSContext* ctx, const SSFontRec* attr, int forceReload);
void ssAddFontToTable(SSContext* ctx, int index, XFontStruct* font, int32_t kickOuts);
int LoadFontPtr();
// The size search of a font missing at size S: S, then down to 8, then S
// again and up to 18; the first font load() gives, null when none.
XFontStruct* ssSearchFontSizes(int size, XFontStruct* (*load)(int size, void* arg), void* arg);

// Screen measures in pixels (image text converted at the zoom).
void SSTextExtent16(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t* width,
                    int32_t* height);
void SSTextExtent(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t* width,
                  int32_t* height);
int32_t SSTextWidth16(SSContext* ctx, const char* text, const SSFontRec* attr);
// Width and line height of a text; 1, or 0 when no font could be loaded.
int SSTextSize(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t* width,
               int32_t* height);
// How much of the text fits the width: 0 all of it, 1 no blank to break at,
// 2 a break at a blank (breakLength characters before it).
int SSInqTxExtent16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                    int32_t* breakLength, int32_t* fitLength, int32_t* fullWidth);
int SSInqTxExtent(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                  int32_t* breakLength, int32_t* fitLength, int32_t* fullWidth);
// Splits at the fit length: 0 when everything fits (rest empty), else -1.
// first and rest hold at least the text's length + 1 bytes.
int SplitString16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                  char* first, char* rest, int32_t* fullWidth);

// Image text measures in mils: at the zoomed point size, or at the word's own.
int32_t SSImgTextWidth(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t length);
int32_t SSNonZoomImgTextWidth(SSContext* ctx, const SSFontRec* attr, const char* text,
                              int32_t length);
// Line height; the descent is the height less the ascent.
int32_t SSImgTextHeight(SSContext* ctx, const SSFontRec* attr, int32_t* ascent, int32_t* descent);
int32_t SSNonZoomImgTextHeight(SSContext* ctx, const SSFontRec* attr, int32_t* ascent,
                               int32_t* descent);
// The page twins of the fit query and the split (see the .cpp for how they
// differ); with a null first part the split only measures.
int SSImgInqTxExtent16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                       int32_t* breakLength, int32_t* fitLength, int32_t* width);
int SSImgSplitString16(SSContext* ctx, const char* text, int32_t available, const SSFontRec* attr,
                       char* first, char* rest, int ignored, int32_t* width);

// The row's height in the current view, in mils.
int32_t getMilRowPrtHeight(SSContext* ctx, int32_t row);
// The column's width in characters times the width of "0" in the
// document's default font at the zoom, in mils.
int32_t getMilColPrtWidth(SSContext* ctx, int32_t column);

}  // namespace gridwork
