// The document's database registry: named entries that keep a database's
// range, its criteria, its output range and the range its last extract
// emptied, as range texts (or names) of at most 30 characters.
//
// An entry is an object of type 16 of exactly 155 bytes; this image is also
// what the undo journal keeps of an entry (record kind 16) and what the
// native file writes as text lines. The registry is the int array of entry
// ids in the document globals' database slot, in order of creation; names
// are compared exactly (strcmp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridwork {

struct SSContext;

inline constexpr size_t kDbFieldMax = 30;  // characters of one text, without its terminator

struct SSDbEntry {
  char range[kDbFieldMax + 1];
  char criteria[kDbFieldMax + 1];
  char extract[kDbFieldMax + 1];
  char name[kDbFieldMax + 1];
  char lastExtract[kDbFieldMax + 1];
};
static_assert(sizeof(SSDbEntry) == 155, "the entry image is stored whole");
static_assert(offsetof(SSDbEntry, name) == 93);

// The undo journal's record kind of an entry image.
inline constexpr int kDbUndoRecord = 16;

// The entry of the id, null when the id holds none.
SSDbEntry* DbEntry(SSContext* ctx, uint32_t id);
// Copies at most kDbFieldMax characters of the text into the field,
// zero-filling the rest.
void SetDbField(char (&field)[kDbFieldMax + 1], const char* text);

// Id of the entry of that name; 0 when none.
uint32_t GetDbId(SSContext* ctx, const char* name);
// Makes an entry of that name with empty texts and appends it; its id, 0
// when the heap is full.
uint32_t makeDbEntry(SSContext* ctx, const char* name);
// Appends an entry made elsewhere (the native file's reader).
void ssAppendDbEntry(SSContext* ctx, uint32_t id);
// Removes the entry of that name from the registry and frees it; 1 when found.
int rmvDbEntry(SSContext* ctx, const char* name);
// Finds the entry of that name (or makes one) and overwrites it with the
// 155-byte image; the entry's id, 0 when none could be made.
uint32_t RedefDb(SSContext* ctx, const char* name, const void* image);

// The registry's entry ids, in order.
int32_t ssDbCount(SSContext* ctx);
uint32_t ssDbIdAt(SSContext* ctx, int32_t i);

}  // namespace gridwork
