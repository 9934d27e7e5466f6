// The database registry over its int array of entry ids (db_registry.h).
#include "functions/db_registry.h"

#include <algorithm>
#include <cstring>

#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// The registry's array; made when a document had none and make is set.
uint32_t registry(SSContext* ctx, bool make) {
  if (ctx->docGlobals == nullptr) return 0;
  // A reference, so that a newly made array's id is stored in the document globals and found by
  // later calls.
  int32_t& slot = ctx->docGlobals->handles[handle::kDataExtracts];
  if (slot == 0 && make) slot = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  return static_cast<uint32_t>(slot);
}

// The entry's place in the registry, -1 when no entry has the name.
int32_t indexOf(SSContext* ctx, const char* name) {
  for (int32_t i = 0; i < ssDbCount(ctx); ++i) {
    // Ids that yield no entry are skipped, yet they still count as positions.
    const SSDbEntry* e = DbEntry(ctx, ssDbIdAt(ctx, i));
    // The comparison is bounded by the field size, so the length test is needed too: a
    // 31-character name sharing its first 30 with an entry would otherwise match it.
    if (e != nullptr && std::strncmp(e->name, name, kDbFieldMax) == 0 &&
        std::strlen(name) <= kDbFieldMax)
      return i;
  }
  return -1;
}

}  // namespace

SSDbEntry* DbEntry(SSContext* ctx, uint32_t id) {
  // The size test ensures that the object is large enough to be read as an SSDbEntry.
  if (id == 0 || !IsValidObj(ctx, id) ||
      getObjSize(ctx, id) < static_cast<int32_t>(sizeof(SSDbEntry)))
    return nullptr;
  return static_cast<SSDbEntry*>(ObjPtr(ctx, id));
}

void SetDbField(char (&field)[kDbFieldMax + 1], const char* text) {
  // Clearing all 31 bytes first supplies the terminator, since at most 30 are copied, and leaves
  // no old characters behind. A null text gives an empty field.
  std::memset(field, 0, sizeof field);
  if (text != nullptr) std::memcpy(field, text, std::min(std::strlen(text), kDbFieldMax));
}

int32_t ssDbCount(SSContext* ctx) {
  // Asks without making, so counting never creates a registry; a document without one has 0
  // entries.
  const uint32_t list = registry(ctx, false);
  return list != 0 ? zSizeArray(ctx, list) : 0;
}

uint32_t ssDbIdAt(SSContext* ctx, int32_t i) {
  return static_cast<uint32_t>(zReadArray(ctx, registry(ctx, false), nullptr, i, nullptr));
}

uint32_t GetDbId(SSContext* ctx, const char* name) {
  const int32_t i = name != nullptr ? indexOf(ctx, name) : -1;
  return i < 0 ? 0 : ssDbIdAt(ctx, i);
}

void ssAppendDbEntry(SSContext* ctx, uint32_t id) {
  const uint32_t list = registry(ctx, true);
  if (list == 0) return;
  const auto value = static_cast<int32_t>(id);
  // Writing at the index equal to the current size appends.
  zWriteArray(ctx, list, zSizeArray(ctx, list), &value);
}

uint32_t makeDbEntry(SSContext* ctx, const char* name) {
  // The registry is secured before the entry is allocated, so a failure here leaves no entry
  // object outside the list.
  if (registry(ctx, true) == 0) return 0;
  const uint32_t id = objAlloc(ctx, sizeof(SSDbEntry), uint16_t(OMType::kDataExtract));
  if (id == 0) return 0;
  SSDbEntry* e = static_cast<SSDbEntry*>(ObjPtr(ctx, id));
  std::memset(e, 0, sizeof *e);
  SetDbField(e->name, name);
  ssAppendDbEntry(ctx, id);
  return id;
}

int rmvDbEntry(SSContext* ctx, const char* name) {
  const int32_t i = name != nullptr ? indexOf(ctx, name) : -1;
  if (i < 0) return 0;
  // The id has to be read before the element is removed, since afterwards the position no longer
  // stands for this entry.
  const uint32_t id = ssDbIdAt(ctx, i);
  RmvElement(ctx, registry(ctx, false), i);
  objFree(ctx, id);
  return 1;
}

// The name only selects the entry; the image then overwrites all five texts, the name included.
// The image must supply the full 155 bytes.
uint32_t RedefDb(SSContext* ctx, const char* name, const void* image) {
  uint32_t id = GetDbId(ctx, name);
  if (id == 0) id = makeDbEntry(ctx, name);
  if (id == 0) return 0;
  SSDbEntry* e = DbEntry(ctx, id);
  std::memcpy(e, image, sizeof *e);
  // A journal image is outside input: every text keeps its terminator.
  for (char* field : {e->range, e->criteria, e->extract, e->name, e->lastExtract})
    field[kDbFieldMax] = '\0';
  return id;
}

}  // namespace gridwork
