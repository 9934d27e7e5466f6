// The keyword lines of the native file that this folder reads (the frame's
// revision and document-name lines, the attribute table, shared-formula
// numbers, "Problem: " notes, the date standard) and the keeping of every
// other keyword line, with the bodies of the blocks that later sections read,
// for the next save. A section that another folder reads plugs in as a row
// of kKeywordLines.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/kept_lines.h"
#include "host/texts.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/ss_context.h"

namespace gridwork::dump {
namespace {

// Blocks of later sections whose body lines are kept as they are.
struct Block {
  const char* start;
  const char* end;
};
constexpr Block kKeptBlocks[] = {
    {"COLORMAP", "END COLORMAP"},
    {"TYPEFACE TABLE", "END TYPEFACE TABLE"},
    {"CUSTOM STYLES", "END CUSTOM STYLES"},
    {"RT VALUES START", "RT VALUES END"},
    {"Headers And Footers", "Headers And Footers End"},
    {"SHEETS TABLE", "END SHEETS TABLE"},
};

// Keyword lines read here, by how they begin (exact: the whole line). A
// section read by another folder plugs in with a row of its own.
struct KeywordLine {
  const char* text;
  bool exact;
  bool (Loader::*read)(const std::string& line);
};
constexpr KeywordLine kKeywordLines[] = {
    {kAttrTableStart, true, &Loader::AttrTableLine},
    {kProblemPrefix, false, &Loader::ProblemLine},
    {kDateNumbersStd, true, &Loader::DateNumbersLine},
    {kRevisionPrefix, false, &Loader::RevisionLine},
    {kDocNamePrefix, false, &Loader::DocNameLine},
    {kFormulaPrefix, false, &Loader::FormulaLine},
    {kFormatColPrefix, false, &Loader::RowColFormatLine},
    {kFormatRowPrefix, false, &Loader::RowColFormatLine},
    {kRowListPrefix, false, &Loader::RowColFormatLine},
    {kOlderRowListPrefix, false, &Loader::RowColFormatLine},
    {kNamedRangePrefix, false, &Loader::NamedRangeLine},
    {kRelNamedRangePrefix, false, &Loader::RelNamedRangeLine},
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

bool Loader::AttrTableLine(const std::string&) {
  attrs.loadMap.assign(1, 0);
  std::string_view l;
  int n = 0;
  while (GetLine(&l) == 1 && l != kAttrTableEnd) {
    ++n;
    int kind = 200;
    const int dex = attrs.AttrDex(ctx, l, &kind, n == 1 ? 1 : 0);
    attrs.loadMap.push_back(static_cast<uint16_t>(dex < 0 ? 0 : dex));
  }
  group = kKeptAfterAttrs;
  return true;
}

bool Loader::ProblemLine(const std::string& l) {
  if (ctx->startup.batch) return true;
  const std::string text = l.substr(std::strlen(kProblemPrefix));
  if (WQTrace != 0) WQTracer("%s:%d: %s\n", source.c_str(), in.LineNumber(), text.c_str());
  notes.push_back(text);
  return true;
}

bool Loader::DateNumbersLine(const std::string&) {
  dateNumbersStd = true;
  return true;
}

bool Loader::RevisionLine(const std::string& l) {
  double rev = 0;
  int len = 0;
  if (std::sscanf(l.c_str(), kRevisionRead, &rev, &len) != 2) return false;
  docRev = rev;
  // The compiler reads the document's revision to treat names of old files.
  ctx->docGlobals->revision = rev;
  if (len > 1) in.lineLength = len;
  if (group == kKeptBeforeRevision) group = kKeptBeforeAttrs;
  return true;
}

bool Loader::DocNameLine(const std::string& l) {
  char word[textbuf::kSize] = "";
  std::sscanf(l.c_str() + std::strlen(kDocNamePrefix), "%63s", word);
  char* buf = ctx->textBufs[textbuf::kFullPath];
  if (word[0] != '\0' && buf != nullptr) std::snprintf(buf, textbuf::kSize, "%s", word);
  return true;
}

bool Loader::FormulaLine(const std::string& l) {
  int fid = 0;
  if (std::sscanf(l.c_str(), kFormulaLine, &fid) != 1) return false;
  if (lastCid == 0) return true;
  oldFids.push_back(fid);
  newFids.push_back(CellPtr(ctx, lastCid)->objId);
  return true;
}

void Loader::DoLine(const std::string& l) {
  for (const KeywordLine& k : kKeywordLines) {
    if (k.exact ? l != k.text : !StartsWith(l, k.text)) continue;
    if ((this->*k.read)(l)) return;
    break;
  }
  ssKeepLine(ctx, group, l);
  for (const Block& b : kKeptBlocks) {
    if (l != b.start) continue;
    std::string_view body;
    while (GetLine(&body) == 1) {
      ssKeepLine(ctx, group, body);
      if (body == b.end) break;
    }
    return;
  }
}

}  // namespace gridwork::dump
