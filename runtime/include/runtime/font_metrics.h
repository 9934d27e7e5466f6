// Font metrics for the printer ("target", in thousandths of an em, read from
// font metric files) and for the screen (loaded X fonts), the scaled metrics
// of a family at a size and resolution, reference cells, the choice of the
// record and X font name that show a family on the screen, and the character
// look-up in an XFontStruct.
//
// Values handed out belong to their caches: a pointer stays valid while the
// cache's eviction counter (kickOutCounterValue) is unchanged.
#pragma once

#include <X11/Xlib.h>
#include <stdint.h>

#include "runtime/api.h"
#include "runtime/font_records.h"

// FontMetrics.flags
enum WqFontMetricsFlags : uint32_t {
  kMetricsBoxlessChars = 1,  // some characters had no bounding box and took the font's
};

typedef struct FontMetrics {
  XFontStruct* font;          // own; thousandths of an em for target metrics, the X font for screen
  char* encodingName;         // encoding the codes follow, or a tagged file's symbol-set name
  char* secondName;           // a tagged file's symbol-set identifier; null for AFM
  int32_t underlinePosition;  // thousandths of an em
  int32_t underlineThickness;
  int32_t xHeight;  // 450 when the file gives 0 or none
  int32_t capHeight;
  int32_t extraMetric;  // a tagged file's further scaled value; 0 for AFM
  int32_t resolution;   // dots per inch; set only in the screen fallback record
  uint32_t flags;
} FontMetrics;

struct TargetFontMetrics;
typedef void (*WqCharFillFunc)(struct TargetFontMetrics* scaled, int code, XCharStruct* entry);

// Metrics of a family, style and size at a resolution (value of "TargetFontMetrics").
typedef struct TargetFontMetrics {
  int32_t resolution;     // dots per inch
  FontMetrics* source;    // in thousandths of an em, a value of "TargetMetrics"
  FontMetrics* scaled;    // own; per_char filled on first use
  int32_t sourceCounter;  // eviction counter of "TargetMetrics" when `source` was taken
  float pointSize;
  WqCharFillFunc fill;  // initTargetCharMetrics
} TargetFontMetrics;

extern "C" {

// Set by the display owner: the suite's installation folder, which holds "fontmetrics".
RT_API extern char* DezoMorvexDir;

// Accessors over the caches: null and the value, or null value and an error string.
RT_API char* wqGetTargetMetrics(const char* metricsFile, FontRecord* record, FontMetrics** metrics);
// Always null: the X font's metrics, or the screen fallback record.
RT_API char* wqGetScreenMetrics(const char* screenName, FontRecord* record, FontMetrics** metrics);
RT_API char* wqGetReferenceCellStruct(const char* name, XFontStruct** font);
RT_API char* wqGetLetterformImage(const char* name, void* argument, void** value);
RT_API char* wqGetLetterformPixmap(const char* name, void* argument, void** value);

// The family's record and the record that serves the screen (an X alternate, or a
// large X alternate above the high cutoff when a glyph server is present).
RT_API char* wqGetFontRecordForScreen(const char* family, int bold, int italic, int pointSize,
                                      FontRecord** record, FontRecord** screenRecord);
// 1 and the screen X font of the family at a point size (*scalable = 1 when it
// comes from a scalable name); 0 when no screen font can be had.
RT_API int getXFontStruct(const char* family, int pointSize, int bold, int italic, int* scalable,
                          XFontStruct** font);
// The chosen X font name: a new name (free with wqtFreeXLFD) when *scalable, else one
// owned by the record; null when the record has no screen names.
RT_API char* wqGetXLFD(const char* family, int bold, int italic, int pointSize, int* exact,
                       int* scalable);
// 1 and the family's XFontStruct in thousandths of an em; else 0.
RT_API int getPFontStruct(const char* family, int bold, int italic, XFontStruct** font);
// Scaled metrics, size in ten-thousandths of a point: 1 and the record, else 0 and null.
RT_API int wqGetDpiTargetFontMetrics(const char* family, int bold, int italic, int size,
                                     int resolution, TargetFontMetrics** scaled);
RT_API int wqGetTargetFontMetrics(const char* family, int bold, int italic, int size,
                                  TargetFontMetrics** scaled);
RT_API int wqGetTargetFontMetrics300(const char* family, int bold, int italic, int size,
                                     TargetFontMetrics** scaled);
// The scaled character of a code, filled on first use.
RT_API XCharStruct* targetCharStruct(int code, TargetFontMetrics* scaled);
RT_API void initTargetCharMetrics(TargetFontMetrics* scaled, int code, XCharStruct* entry);
// The character of a code: min_bounds for a code outside the font or without per_char.
RT_API XCharStruct* getCharStruct(int code, XFontStruct* font);
// Width in mils of a code of a font in thousandths of an em, bearings in mils.
RT_API int scaledCharWid(int code, XFontStruct* font, double pointSize, int* left, int* right);
// Line height in mils (ascent + descent), the ascent stored in *ascent.
RT_API int ImgTextHeight(const char* family, int pointSize, int weight, int slant, int* ascent);
// A character's width in font units with its bearings (the code taken as 16 bits).
RT_API int milliemCharWid(int character, XFontStruct* font, int* left, int* right);
// Ascent + descent in font units (0 for null metrics), the ascent stored when asked.
RT_API int milliemFontHeight(const FontMetrics* metrics, int* ascent);
// DezoMorvexDir + "/fontmetrics/" + name, a new text (free()).
RT_API char* wqFontmetricsPathname(const char* name);

// Readers of metric files: 1 with a new record and its cache size, else 0 with null and 0.
// An AFM file follows `encodingFile`'s encoding, or its own when null; a tagged file
// takes the symbol set of that name.
RT_API int getAfmMetrics(const char* fileName, FontMetrics** metrics, int* size,
                         const char* encodingFile);
RT_API int getTfmMetrics(const char* fileName, FontMetrics** metrics, int* size,
                         const char* symbolSetName);

// Cache item functions.
RT_API int getTargetMetrics(const char* name, void** value, int* size, void* argument);
RT_API void freeTargetMetrics(void** value);
RT_API int getScreenMetrics(const char* name, void** value, int* size, void* argument);
RT_API void freeScreenMetrics(void** value);
RT_API int getTargetFontMetrics(const char* name, void** value, int* size, void* argument);
RT_API void freeTargetFontMetrics(void** value);
RT_API int getReferenceCellStruct(const char* name, void** value, int* size, void* argument);
RT_API void freeReferenceCellStruct(void** value);
// Frees a FontMetrics with everything it owns.
RT_API void freeFontMetrics(FontMetrics* metrics);
RT_API int fontMetricsSize(const FontMetrics* metrics);

}  // extern "C"
