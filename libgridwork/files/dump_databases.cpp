// The database registry of the native file: one block per database, its
// ranges kept as full range texts with sheet letters (30 characters each).
//
//   block := "Database, Name: ~" name "~" NL "Database Range: ~" range "~" NL
//            "Criteria Range: ~" range "~" NL "Extract Range: ~" range "~" NL
//            "Last Extract Range: ~" range "~" NL "End Database, Name: ~" name "~"
// An entry is made at the block's first line and joins the registry at its
// end line; lines outside a block are ignored.
#include <algorithm>
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "formula/ref_parse.h"
#include "formula/ref_text.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

// A database entry (object type 16): five texts of 30 characters.
struct SSDatabaseEntry {
  char range[31];
  char criteria[31];
  char extract[31];
  char name[31];
  char lastExtract[31];
};

namespace dump {
namespace {

constexpr size_t kFieldMax = 30;
constexpr const char* kNoteNameTooLong = "Name too long";
constexpr const char* kNoteNotRange = "Not a range";

SSDatabaseEntry* Entry(SSContext* ctx, uint32_t id) {
  return id != 0 && IsValidObj(ctx, id) ? static_cast<SSDatabaseEntry*>(ObjPtr(ctx, id)) : nullptr;
}

void Set(char (&field)[31], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), kFieldMax));
}

struct RangeField {
  const char* text;
  char (SSDatabaseEntry::*field)[31];
};
constexpr RangeField kRangeFields[] = {
    {"Database Range: ", &SSDatabaseEntry::range},
    {"Criteria Range: ", &SSDatabaseEntry::criteria},
    {"Extract Range: ", &SSDatabaseEntry::extract},
    {"Last Extract Range: ", &SSDatabaseEntry::lastExtract},
};

}  // namespace

void DatabaseLine(Loader& ld, const std::string& l) {
  SSContext* ctx = ld.ctx;
  std::string text;
  if (StartsWith(l, "Database, Name: ")) {
    const bool fits = TildeField(After(l, "Database, Name: "), kFieldMax, &text);
    if (text.empty()) return;
    const uint32_t id = objAlloc(ctx, sizeof(SSDatabaseEntry), uint16_t(OMType::kDataExtract));
    if (id == 0) return;
    std::memset(ObjPtr(ctx, id), 0, sizeof(SSDatabaseEntry));
    ld.sec.database = id;
    if (!fits) ld.Note(kNoteNameTooLong, l);
    Set(Entry(ctx, id)->name, text);
    return;
  }
  SSDatabaseEntry* e = Entry(ctx, ld.sec.database);
  if (e == nullptr) return;
  if (StartsWith(l, "End Database, Name: ")) {
    const bool fits = TildeField(After(l, "End Database, Name: "), kFieldMax, &text);
    if (text.empty()) return;
    if (!fits) {
      ld.Note(kNoteNameTooLong, l);
    } else {
      auto& registry = ctx->docGlobals->handles[handle::kDataExtracts];
      if (registry == 0) registry = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
      const auto list = static_cast<uint32_t>(registry);
      const auto id = static_cast<int32_t>(ld.sec.database);
      zWriteArray(ctx, list, zSizeArray(ctx, list), &id);
    }
    ld.sec.database = 0;
    return;
  }
  for (const RangeField& f : kRangeFields) {
    if (!StartsWith(l, f.text)) continue;
    const bool fits = TildeField(After(l, f.text), kFieldMax, &text);
    if (text.empty()) return;
    if (!fits) {
      ld.Note(kNoteNameTooLong, l);
      return;
    }
    SSRange r{};
    if (!ssPrsCell(ctx, text.c_str(), &r, 0) && !ssPrsArea(ctx, text.c_str(), &r, 0)) {
      ld.Note(kNoteNotRange, l);
      return;
    }
    char full[64];
    getfullrngstr(ctx, full, sizeof full, r);
    Set(Entry(ctx, ld.sec.database)->*f.field, full);
    return;
  }
}

void DumpDb(SSContext* ctx, DumpOut* out) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kDataExtracts]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const SSDatabaseEntry* e =
        Entry(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
    if (e == nullptr) continue;
    out->Linef("Database, Name: ~%s~", e->name);
    out->Linef("Database Range: ~%s~", e->range);
    out->Linef("Criteria Range: ~%s~", e->criteria);
    out->Linef("Extract Range: ~%s~", e->extract);
    out->Linef("Last Extract Range: ~%s~", e->lastExtract);
    out->Linef("End Database, Name: ~%s~", e->name);
  }
}

}  // namespace dump
}  // namespace gridwork
