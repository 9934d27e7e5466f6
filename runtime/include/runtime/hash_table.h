// WqhTable: chained hash table mapping keys to one word each, creating the value
// on first lookup through the owner's create function, so that it serves as a
// cache. Keys are 0-terminated strings, or byte blocks of a given length (the
// functions ending in "I"). A table uses one key family for its whole life.
//
// The record is the caller's; the table owns its bucket array, its items and
// the key copies. Values belong to the owner and are released through the free
// function. A table with no buckets holds nothing.
#pragma once

#include "runtime/api.h"

// Generic form of the create function; cast yours to it. String tables call it as
// WqhCreateStrFunc, byte-block tables as WqhCreateBlockFunc.
typedef void (*WqhCreateFunc)(void);
typedef void* (*WqhCreateStrFunc)(const char* key, void* argument);
typedef void* (*WqhCreateBlockFunc)(const void* key, int length, void* argument);
typedef void (*WqhFreeFunc)(void* value, void* argument);

typedef struct WqhItem {
  struct WqhItem* next;
  void* key;  // owned copy: a 0-terminated string or a block of the key's length
  void* value;
} WqhItem;

typedef struct WqhTable {
  int nbuckets;           // fixed at creation
  WqhCreateFunc create;   // may be null: new values are then 0
  WqhFreeFunc freeValue;  // may be null
  WqhItem** buckets;      // owned array of nbuckets chain heads
} WqhTable;

extern "C" {

RT_API WqhTable* wqhInitTable(WqhTable* table, int nbuckets, WqhCreateFunc create,
                              WqhFreeFunc freeValue);
// Releases every item (values through the free function with `argument`) and the buckets.
RT_API void wqhDeleteTable(WqhTable* table, void* argument);

// Stores the value of `key` in *value, creating the item when absent. Returns 1 when a
// value was stored, 0 for a null table, one without buckets, or no memory (*value = 0).
RT_API int wqhGetItem(const char* key, WqhTable* table, void* argument, void** value);
// Removes the item (its value released). Returns the table when one was removed, else null.
RT_API WqhTable* wqhTossItem(const char* key, WqhTable* table, void* argument);
RT_API int wqhTestItem(const char* key, WqhTable* table);
// Replaces the value of a present key (old value released, argument 0): 1; absent: 0.
RT_API int wqhWriteItem(const char* key, WqhTable* table, void* value);

RT_API int wqhGetItemI(const void* key, int length, WqhTable* table, void* argument, void** value);
RT_API WqhTable* wqhTossItemI(const void* key, int length, WqhTable* table, void* argument);
RT_API int wqhTestItemI(const void* key, int length, WqhTable* table);
RT_API int wqhWriteItemI(const void* key, int length, WqhTable* table, void* value);

// An allocated array of pointers to the keys (not copies), bucket by bucket in chain
// order; *count its length. Free it with wqhFreeListNames. Returns 0, or -1 without memory.
RT_API int wqhListNames(WqhTable* table, char*** names, int* count);
RT_API void wqhFreeListNames(char** names);

RT_API int hashIndex(const WqhTable* table, const char* key);
RT_API int hashIndexI(const WqhTable* table, const void* key, int length);

}  // extern "C"
