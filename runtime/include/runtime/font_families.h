// Font families: the records that show one typeface in its styles, the
// look-ups from a family and two style values to a record, the X character
// set of a family, the family list of font menus and the base font set.
//
// A family lives in the "FontFamilies" cache; its members pair a style text
// ("b," bold, "i," italic, both or empty) with a record name.
#pragma once

#include <stdint.h>

#include "runtime/api.h"
#include "runtime/font_records.h"

typedef struct FontFamilyMember {
  char* style;
  char* recordName;
} FontFamilyMember;

typedef struct FontFamily {
  int32_t ordinal;  // item count of "FontFamilies" when the family was made
  int32_t memberCount;
  char* alias;  // the family that this family stands for, or null
  FontFamilyMember** members;
} FontFamily;

extern "C" {

// Look-ups only: a missing family gives "wqDefaultFontFamily"; one alias step is taken.
RT_API char* wqGetFontFamily(const char* familyName, FontFamily** family);
// A new text the caller frees, or an error string.
RT_API char* wqGetFontRecordName(const char* familyName, int bold, int italic, char** recordName);
// The record (owned by the cache), falling back to "wqDefaultFontRecord".
RT_API char* wqGetFontRecord(const char* recordName, FontRecord** record);
// The registry and encoding fields of an X font name for the family.
RT_API const char* wqGetEncodingName(const char* familyName);
// The print device class: 1 PostScript (3 would be PCL).
RT_API int wqPrintDevice(void);
RT_API int nativeFamily(const char* familyName, const FontFamily* family, int device);
// A new sorted array of new texts (the caller frees both with the host's task
// allocator), with the number of names in *count.
RT_API char** wqListFontFamilies(char** extraNames, int extraCount, int* count);
RT_API int isBaseFontSet(const char* metricFileName);
RT_API int cacheBaseFontSetNames(int cache);
// Macro builtin kept with the font runtime (the host's builtin form: argument
// count and values, a 32-bit value back); does nothing here and answers 1.
RT_API uint32_t MoxbGetFontFamilies(int32_t count, const uint32_t* args);

RT_API int getFontFamily(const char* name, void** value, int* size, void* argument);
RT_API int copyFontFamily(const char* name, void** value, int* size, void* source);
RT_API void freeFontFamily(void** value);

}  // extern "C"
