// Shared strings: every text of a document (cell texts, text results, string
// literals and comments in formulas, view names) stored once per distinct
// content as an SSSharedStr object (type 2), with a reference count. The pool
// is the handle-table slot 282: an int array of bucket arrays of string ids,
// each bucket in insertion order.
//
// Invariants: a text is pooled at most once; a pooled string's count equals
// the holders that store its id; a string leaves its bucket in the step that
// frees it. Counts start at 0: the holder that keeps an id calls strcopy.
// While the undo journal is replayed no string is freed: releases are queued
// and done after the replay.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSSharedStr {
  int32_t refCount;
  int32_t size;  // object size: text length + 12
  char text[4];  // the text and its terminator run on past the struct
};

inline constexpr int kStringHashBuckets = 32;  // buckets of a new document
inline constexpr int kRtKeyBuckets = 128;

// A string object holding the text, count 0; not pooled.
uint32_t mkstr(SSContext* ctx, const char* text);
// The pooled string of that text, made when missing; the count is unchanged.
uint32_t mkshared(SSContext* ctx, const char* text);
uint32_t strcopy(SSContext* ctx, uint32_t id);
// The count left; at 0 the string is journalled and freed. -1 (nothing
// changes) when the id is not pooled.
int32_t strfree(SSContext* ctx, uint32_t id);
// The text of a string object, "" for an id that is not one.
const char* SharedText(SSContext* ctx, uint32_t id);

// 8-bit byte sums: 0..31 and 0..127.
int HashStr(SSContext* ctx, const char* text);
int HashForm(SSContext* ctx, const void* bytes, int32_t n);

// The real-time plate row of the key "topic*item", assigned on first use.
int32_t mksharedRtName(SSContext* ctx, const char* topic, const char* item);
// Registers a key with a known row (document loading); no search.
int32_t ssMakeSharedRtName(SSContext* ctx, const char* key, int32_t row);

// Makes the three hash tables of a new document (slots 282-284).
void ssMakeSharedTables(SSContext* ctx);

}  // namespace gridwork
