// Encodings: caches that map a character name to its code, one per encoding
// name ("ISOLatin1Encoding", "FontSpecific", "WqDingbatsEncoding" and
// "AdobeStandardEncoding" from start-up, others when first met);
// "FontEncoding" maps an encoding file to the name it declares.
#pragma once

#include "runtime/api.h"

// A code map between two encodings: table[code - smallest] is the code in the
// second encoding of the first one's character, -1 where it has none. The
// caller frees the table and the record with free().
typedef struct WqEncodingMap {
  int smallest;
  int largest;
  int* table;
} WqEncodingMap;

extern "C" {

// The number of the encoding's cache (made when new).
RT_API int getEncodingType(const char* encodingName);
RT_API const char* wqGetEncodingNameFromFile(const char* encodingFile);
RT_API char* wqGetCharacterCode(const char* encodingName, const char* characterName, int** code);
// The map from one encoding file's encoding to another's, also stored in *map; null when
// either gives no encoding or the first has no codes.
RT_API WqEncodingMap* wqGetEncodingMap(const char* fromFile, const char* toFile,
                                       WqEncodingMap** map);

}  // extern "C"
