// WqFontCache: the process-wide cache of the font runtime, a cache of named
// caches. Cache 0 lists the caches (item name = cache name, value = its
// number); every other cache holds items of one kind found by a text key and
// made on a miss by the cache's get function. Each cache has a byte limit: an
// insertion into a cache whose bytes in use are at or above it first evicts
// the least-used item. Callers that keep a pointer into a cache's values save
// its eviction counter (kickOutCounterValue) and fetch again once it changed.
//
// Operations that can fail return null or an error string made by
// getErrString ("message: detail\n"), which the caller frees with
// freeErrString. One thread uses the cache; nothing is locked.
#pragma once

#include <stdint.h>

#include "runtime/api.h"

// Item functions of a cache, by their arguments. get makes the value for a name
// (1, or 0 when it cannot); copy makes the item's own value from a caller's
// value on a store (its result is not looked at); free releases a value.
typedef int (*WqCacheGetFunc)(const char* name, void** value, int* size, void* argument);
typedef int (*WqCacheCopyFunc)(const char* name, void** value, int* size, void* source);
typedef void (*WqCacheFreeFunc)(void** value);

typedef struct WqCacheFuncs {
  WqCacheGetFunc get;
  WqCacheCopyFunc copy;
  WqCacheFreeFunc free;
} WqCacheFuncs;

typedef struct CacheItem {
  struct CacheItem* next;  // next item of the same slot
  char* name;              // own copy of the key
  void* value;             // null when loading failed or a store copied nothing
  int32_t size;            // bytes counted against the limit
  int32_t useCount;
  uint64_t sequence;       // insertion order within the cache: newer items sit nearer the head
  struct CacheItem* prev;  // previous item of the same slot, null at the head
} CacheItem;

// The look-up map and eviction order of a cache, kept beside the chains.
struct NamedCacheIndex;

typedef struct NamedCache {
  int32_t byteLimit;
  int32_t bytesInUse;
  int32_t slotCount;        // 256
  CacheItem** slots;        // slotCount chain heads
  int32_t evictionCounter;  // raised by every eviction, 0 whenever the limit is set
  int32_t itemCount;        // raised by every insertion, never lowered
  struct NamedCacheIndex* index;
  uint64_t nextSequence;
} NamedCache;

typedef struct WqFontCache {
  WqCacheGetFunc* getFuncs;  // indexed by cache number
  WqCacheFreeFunc* freeFuncs;
  WqCacheCopyFunc* copyFuncs;
  int32_t cacheCount;  // including cache 0
  NamedCache* caches;
} WqFontCache;

// The cache numbers that start-up makes, in that order.
enum WqCacheNumber {
  kCacheList = 0,
  kTargetMetricsCache = 1,
  kScreenMetricsCache = 2,
  kScreenFontMetricsCache = 3,
  kTargetFontMetricsCache = 4,
  kLetterformsCache = 5,
  kFontFamiliesCache = 6,
  kFontRecordsCache = 7,
  kFontEncodingCache = 8,
  kISOLatin1EncodingCache = 9,
  kFontSpecificCache = 10,
  kWqDingbatsEncodingCache = 11,
  kAdobeStandardEncodingCache = 12,
  kReferenceCellsCache = 13,
  kBaseSetNamesCache = 14,
};

// Modes of getItem.
enum WqCacheMode { kCacheFetch = 0, kCacheStore = 1, kCacheLookUp = 2 };

// The limit that means "no limit".
constexpr int32_t kCacheNoLimit = 2147483647;

extern "C" {

// The one instance.
RT_API extern WqFontCache WqFontCacheRoot;

// Screen and printer resolutions in dots per inch (75 and 300 once the font map is read).
RT_API extern int ScreenRes;
RT_API extern int TargetRes;

// Fetch (mode 0: load on a miss with `argument`), store (mode 1: `value` and
// `size` carry the caller's value in) or look up (mode 2). For modes 0 and 2
// the item's value and size come back. Returns 1, or 0.
RT_API int getItem(int mode, int cache, const char* name, void** value, int* size, void* argument);
// The number of the named cache, made with `functions` when new and they are given; else 0.
RT_API int wqGetCache(const char* cacheName, const WqCacheFuncs* functions);
// Fetch from a cache found by name: null, or an error string (the value is then untouched
// when the cache exists, null when it does not).
RT_API char* wqGetCacheItem(const char* cacheName, const char* itemName, void** value, int* size);
// Store into a cache found by name: the store's result, 0 when there is no such cache.
RT_API int wqLoadCacheItem(const char* cacheName, const char* itemName, void* value, int size);

// Sets a cache's byte limit and resets its eviction counter; never evicts by itself.
RT_API void setCacheLimit(WqFontCache* root, int cache, int limit);
RT_API void setFontCacheLimit(int cache, int limit);
RT_API int kickOutCounterValue(int cache);

// Removes every item of the named cache: 1, or 0 when it is not a cache.
RT_API int emptyCacheList(const char* cacheName);
// Every item name of the cache, each followed by a newline, and the item count: 1;
// 0, a null text and 0 when the name is not a cache or the cache is empty.
RT_API int dumpCachelistNames(const char* cacheName, char** text, int* count);
RT_API void freeCacheNameList(char* text);
// Bytes in use of caches 0 to 13.
RT_API int sizeCache(void);
// Releases every item, slot table and cache, and the function tables; the root is reset.
RT_API void FreeFontCache(void);
// Builds the root and caches 0 to 14: 1, or 0 without memory.
RT_API int initFontCache(void);
// Builds the cache and reads "fontmap.dir": 1 when the file was read, else 0; *result = 0.
RT_API int initFonts(int* result);
// The start of the font runtime: the mil tables, then initFonts.
RT_API int wqtInitFonts(int* result);

// "message: detail\n" (": detail" only for a detail that is not empty), the message
// translated first; null for an empty message. Free with freeErrString.
RT_API char* getErrString(const char* message, const char* detail);
RT_API void freeErrString(char* text);

// Item functions of cache 0: its get function makes a cache from the record of functions.
RT_API int getCacheList(const char* name, void** value, int* size, void* argument);
RT_API int copyCacheList(const char* name, void** value, int* size, void* source);
RT_API void freeCacheList(void** value);
// Item helpers of the 4-byte integer items (caches 0 and 14) and of text items.
RT_API int getTrivialItem(const char* name, void** value, int* size, void* argument);
RT_API int copyTrivialItem(const char* name, void** value, int* size, void* source);
RT_API void freeTrivialItem(void** value);
RT_API int writeIntegerType(void** value, int integer, int* size);
RT_API int writeCharStrType(void** value, const char* text, int* size);

}  // extern "C"
