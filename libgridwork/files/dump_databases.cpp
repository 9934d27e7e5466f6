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
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "functions/db_registry.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace dump {
namespace {

constexpr const char* kNoteNameTooLong = "Name too long";
constexpr const char* kNoteNotRange = "Not a range";

struct RangeField {
  const char* text;
  char (SSDbEntry::*field)[kDbFieldMax + 1];
};
constexpr RangeField kRangeFields[] = {
    {"Database Range: ", &SSDbEntry::range},
    {"Criteria Range: ", &SSDbEntry::criteria},
    {"Extract Range: ", &SSDbEntry::extract},
    {"Last Extract Range: ", &SSDbEntry::lastExtract},
};

}  // namespace

void DatabaseLine(Loader& ld, const std::string& l) {
  SSContext* ctx = ld.ctx;
  std::string text;
  if (StartsWith(l, "Database, Name: ")) {
    const bool fits = TildeField(After(l, "Database, Name: "), kDbFieldMax, &text);
    if (text.empty()) return;
    const uint32_t id = objAlloc(ctx, sizeof(SSDbEntry), uint16_t(OMType::kDataExtract));
    if (id == 0) return;
    std::memset(ObjPtr(ctx, id), 0, sizeof(SSDbEntry));
    ld.sec.database = id;
    if (!fits) ld.Note(kNoteNameTooLong, l);
    SetDbField(DbEntry(ctx, id)->name, text.c_str());
    return;
  }
  SSDbEntry* e = DbEntry(ctx, ld.sec.database);
  if (e == nullptr) return;
  if (StartsWith(l, "End Database, Name: ")) {
    const bool fits = TildeField(After(l, "End Database, Name: "), kDbFieldMax, &text);
    if (text.empty()) return;
    if (!fits) {
      ld.Note(kNoteNameTooLong, l);
    } else {
      ssAppendDbEntry(ctx, ld.sec.database);
    }
    ld.sec.database = 0;
    return;
  }
  for (const RangeField& f : kRangeFields) {
    if (!StartsWith(l, f.text)) continue;
    const bool fits = TildeField(After(l, f.text), kDbFieldMax, &text);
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
    SetDbField(DbEntry(ctx, ld.sec.database)->*f.field, full);
    return;
  }
}

void DumpDb(SSContext* ctx, DumpOut* out) {
  for (int32_t i = 0; i < ssDbCount(ctx); ++i) {
    const SSDbEntry* e = DbEntry(ctx, ssDbIdAt(ctx, i));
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
