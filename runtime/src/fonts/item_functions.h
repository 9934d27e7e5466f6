// The item functions of the caches that start-up makes and that no public
// header offers: the copy functions that copy nothing, the always-failing
// "ScreenFontMetrics" cache, letterforms and the encoding caches.
#pragma once

#include "runtime/font_cache.h"

extern "C" {

int copyTargetMetrics(const char* name, void** value, int* size, void* source);
int copyScreenMetrics(const char* name, void** value, int* size, void* source);
int getScreenFontMetrics(const char* name, void** value, int* size, void* argument);
int copyScreenFontMetrics(const char* name, void** value, int* size, void* source);
void freeScreenFontMetrics(void** value);
int copyTargetFontMetrics(const char* name, void** value, int* size, void* source);
int copyReferenceCellStruct(const char* name, void** value, int* size, void* source);

int getLetterform(const char* name, void** value, int* size, void* argument);
int copyLetterform(const char* name, void** value, int* size, void* source);
void freeLetterform(void** value);

// "FontEncoding": encoding file name to the encoding name it declares.
int getEncoding(const char* name, void** value, int* size, void* argument);
int copyEncoding(const char* name, void** value, int* size, void* source);
void freeEncoding(void** value);
// Encoding caches: character name to code. Codes enter only by storing.
int getEncodingPair(const char* name, void** value, int* size, void* argument);
int copyEncodingPair(const char* name, void** value, int* size, void* source);
void freeEncodingPair(void** value);

}  // extern "C"

namespace wqrt::fonts {
// The functions of an encoding cache, also for those made at run time.
inline constexpr WqCacheFuncs kEncodingPairFuncs{getEncodingPair, copyEncodingPair,
                                                 freeEncodingPair};
}  // namespace wqrt::fonts
