// The external links of the native file: shadow names (a range of another
// document under a local name) and the "*LINK" directives. The plain and
// relative named ranges are read and written in name_lines.cpp.
//
//   shadow   := "Shadow Name, Spreadsheet: ~" path "~ DocId: " n " Name: ." source
//               ". Alias: ." name ". Coordinate: " range " UseExtAttrs: " b
//   links    := "Num ExtLinks: " n NL ("*LINK " path NL)*
// Shadow names are added as they come: the reader does not look for an
// entry of the same name.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/formats/range_attrs.h"
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/name_lines.h"
#include "files/shadow_line.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "host/files.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/context_flags.h"

namespace gridwork {
namespace {

constexpr size_t kNameMaxLength = 30;
constexpr int kQueryDataDocument = 211;
constexpr const char* kNoteAliasTooLong = "Alias name too long";

char* Copy(SSContext* ctx, const std::string& text) {
  auto* p = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
  if (p != nullptr) std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

}  // namespace

namespace dump {
namespace {

// A coordinate of a name line: a cell or an area, absolute.
bool Coordinate(SSContext* ctx, const std::string& text, SSRange* out) {
  return ssPrsCell(ctx, text.c_str(), out, 0) || ssPrsArea(ctx, text.c_str(), out, 0);
}

}  // namespace

// The plain and relative forms are the loader's own readers.
void PlainNameLine(Loader& ld, const std::string& l) { ld.NamedRangeLine(l); }
void RelativeNameLine(Loader& ld, const std::string& l) { ld.RelNamedRangeLine(l); }

void ShadowNameLine(Loader& ld, const std::string& l) {
  SSShadowLine shadow;
  if (!ssReadShadowLine(l, &shadow) || shadow.path.size() > 1024 || shadow.source.size() > 60 ||
      shadow.alias.size() > 60)
    return;
  const char* path = shadow.path.c_str();
  const char* source = shadow.source.c_str();
  const char* alias = shadow.alias.c_str();
  const int docId = shadow.docId;
  const int useAttrs = shadow.useExtAttrs;
  if (std::strlen(source) > kNameMaxLength) {
    ld.Note(kNoteNameTooLong, l);
    return;
  }
  if (std::strlen(alias) > kNameMaxLength) {
    ld.Note(kNoteAliasTooLong, l);
    return;
  }
  SSContext* ctx = ld.ctx;
  SSRange r{};
  if (!Coordinate(ctx, shadow.coordinate, &r)) {
    ld.Note(kNoteNotARange, l);
    return;
  }
  SSDocGlobals* g = ctx->docGlobals;
  g->highestSheet = std::max<int16_t>(g->highestSheet, r.lastSheet);
  g->lastRow = std::max(g->lastRow, r.lastRow);
  g->lastColumn = std::max<int16_t>(g->lastColumn, r.lastColumn);
  SSRelRange rel{};
  RngToRRng(ctx, r, &rel);
  const uint32_t id = ssCreateName(ctx, alias, rel);
  SSNameEntry* e = NameEntry(ctx, id);
  if (e == nullptr) return;
  e->linkSerial = docId;
  e->sourceText = Copy(ctx, source);
  e->sourcePath = Copy(ctx, path);
  // The path is as stored (relative to the document when written so).
  char* merged = WqMergePaths(ssDocFolder(ctx).c_str(), path);
  const bool query = merged != nullptr && RecognizeFile(merged) == kQueryDataDocument;
  TaskFree(OwnerTask(ctx), merged);
  e = NameEntry(ctx, id);
  e->flags = (e->flags & ~(nameflag::kUseExtAttrs | nameflag::kUndefined)) |
             ((useAttrs & 1) != 0 && !query ? nameflag::kUseExtAttrs : 0);
  ++g->extLinkCount;
}

std::string ssDocFolder(SSContext* ctx) {
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ssLinkPathForFile(SSContext* ctx, const char* path) {
  if (!TestFlag(ctx, ctxflag::kRelativeLinks)) return path;
  char out[WQ_PATH_MAX + 1];
  return AFGetLinkPath(ssDocText(ctx, textbuf::kFullPath), path, out);
}

int DumpExtLinks(SSContext* ctx, DumpOut* out) {
  if (ctx->docGlobals->extLinkCount == 0) return 0;
  const SSCoord origin = ssCurrentCell(ctx);
  const bool local = TestFlag(ctx, ctxflag::kLocalizeLinks);
  EachName(ctx, [&](uint32_t, const SSNameEntry& e) {
    if (e.sourcePath == nullptr) return;
    SSRange target{};
    RRngToRng(ctx, e.range, &target, origin);
    if (local) {
      Protect(ctx, &target, 0);
      out->Linef("Named Range, Name: .%s. Coordinate: %s", e.name,
                 getRfullrngstr(ctx, e.range, origin).c_str());
      return;
    }
    char range[512];
    getfullrngstr(ctx, range, sizeof range, target);
    out->Linef(
        "Shadow Name, Spreadsheet: ~%s~ DocId: %d Name: .%s. Alias: .%s. Coordinate: %s "
        "UseExtAttrs: %d",
        ssLinkPathForFile(ctx, e.sourcePath).c_str(), e.linkSerial,
        e.sourceText != nullptr ? e.sourceText : "", e.name, range,
        (e.flags & nameflag::kUseExtAttrs) != 0 ? 1 : 0);
  });
  return 1;
}

int DumpWqLinkDirectives(SSContext* ctx, DumpOut* out) {
  const int count = ctx->docGlobals->extLinkCount;
  out->Linef("Num ExtLinks: %d", count);
  if (count == 0) return 0;
  EachName(ctx, [&](uint32_t, const SSNameEntry& e) {
    if (e.sourcePath != nullptr)
      out->Linef("%s %s", "*LINK", ssLinkPathForFile(ctx, e.sourcePath).c_str());
  });
  for (const std::string& path : ssLinkedObjectPaths(ctx))
    out->Linef("%s %s", "*LINK", ssLinkPathForFile(ctx, path.c_str()).c_str());
  return 1;
}

}  // namespace dump
}  // namespace gridwork
