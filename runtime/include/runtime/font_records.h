// FontRecord: one named face of a family as the font map file "fontmap.dir"
// describes it (weight, slant, metric files, X screen names, encoding, print
// names and alternates), and the reading of that file into the "FontRecords"
// and "FontFamilies" caches.
//
// Texts are own copies or null; lists are own arrays of own texts with their
// count. `given` holds one bit per field that a keyword or a default gave; a
// default is folded into a record only for fields the default gave and the
// record did not.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "runtime/api.h"

// FontRecord.flags
enum WqFontRecordFlags : uint32_t {
  kFontHasScreenNames = 1,  // the record has screen names
  kFontScalable = 2,        // its only screen name is a scalable X font name
  kFontFixedWidth = 4,
  kFontGlyphServer = 32,  // its fonts come from the glyph font server
};

typedef struct FontRecord {
  uint32_t flags;
  char* name;                   // key in "FontRecords"
  char* family;                 // key of its family in "FontFamilies"
  char* alias;                  // the family that this record's family stands for
  int32_t rasterTolerance;      // decipoints
  int32_t toleranceLowCutoff;   // points
  int32_t toleranceHighCutoff;  // points; above it the large X alternate may serve
  int32_t weight;               // 1 bold, 0 regular
  int32_t slant;                // 1 italic, 0 upright
  int32_t metricsFileCount;
  char** metricsFiles;  // the first one is read
  int32_t screenNameCount;
  char** screenNames;        // X font names (XLFD)
  char* scalableScreenName;  // copy of the only screen name when it is scalable
  char* postScriptPrintName;
  char* pclPrintName;
  char* postScriptAlternate;
  char* pclAlternate;
  char* windowsAlternate;
  char* xAlternate;       // family whose record serves the screen instead
  char* largeXAlternate;  // family whose record serves the screen above the high cutoff
  char* type1FontFileName;
  char* encodingFile;  // for AFM metrics, or "unspecified"
  char* encodingName;  // symbol set for tagged metrics
  char* internalEncoding;
  uint64_t given;
} FontRecord;

extern "C" {

// Set by the keyword LetterformPixmaps: letterforms are kept as pixmaps, not images.
RT_API extern int WqtLetterformPixmaps;

// Stores 0 in *result and reads the font map file: 1 when read, 0 when it cannot be opened.
RT_API int updateFontTable(const char* path, int* screenRes, int* targetRes, int* result);
// Reads and applies the font map file: null, or an error string.
RT_API char* wqReadFontMapDirFile(const char* path, int* screenRes, int* targetRes);
// A name beginning with "/" as it is; else the home directory's file of that name,
// then the font metric folder's. The open file, or null.
RT_API FILE* wqOpenFontFile(const char* name);

RT_API FontRecord* newFontRecord(void);
RT_API int getFontRecord(const char* name, void** value, int* size, void* argument);
RT_API int copyFontRecord(const char* name, void** value, int* size, void* source);
RT_API void freeFontRecord(void** value);
// The bytes under which a record is cached.
RT_API int fontRecordSize(const FontRecord* record);
// bold = the style text holds "b", italic = it holds "i".
RT_API void readBoldItal(const char* style, int* bold, int* italic);

}  // extern "C"
