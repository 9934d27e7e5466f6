// The keyword lines of the native file: the dispatch of a line to the
// reader of its section (one table, made from keyword_lines.def and indexed
// by first character), the frame's own lines (revision and document name,
// the attribute table, shared-formula numbers, "Problem: " notes, the date
// standard) and the text helpers the sections share.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "formula/compiler/vocabulary.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/ss_context.h"

namespace gridwork::dump {
namespace {

enum Match { kExact, kPrefix };

struct KeywordLine {
  std::string_view text;
  Match match;
  void (*read)(Loader& ld, const std::string& line);
};

constexpr KeywordLine kKeywordLines[] = {
#define X(text, match, reader) {text, match, &reader},
#include "files/keyword_lines.def"
#undef X
};

// The rows by the first character of their text.
const std::array<std::vector<const KeywordLine*>, 128>& ByFirstCharacter() {
  static const auto index = [] {
    std::array<std::vector<const KeywordLine*>, 128> out;
    for (const KeywordLine& k : kKeywordLines)
      out[static_cast<unsigned char>(k.text[0])].push_back(&k);
    return out;
  }();
  return index;
}

}  // namespace

void Loader::DoLine(const std::string& l) {
  const auto first = static_cast<unsigned char>(l[0]);
  if (first >= 128) return;
  for (const KeywordLine* k : ByFirstCharacter()[first]) {
    if (k->match == kExact ? l != k->text : !StartsWith(l, k->text)) continue;
    k->read(*this, l);
    return;
  }
}

bool TildeField(std::string_view rest, size_t max, std::string* out) {
  out->clear();
  const size_t open = rest.find('~');
  if (open == std::string_view::npos) return false;
  const size_t close = rest.find('~', open + 1);
  if (close == std::string_view::npos) return false;
  *out = rest.substr(open + 1, close - open - 1);
  if (out->size() <= max) return true;
  out->resize(max);
  return false;
}

std::string FirstWord(std::string_view text) {
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const size_t e = text.find_first_of(" \t", b);
  return std::string(text.substr(b, e == std::string_view::npos ? e : e - b));
}

bool WithinLimit(Loader& ld, const std::string& line, std::string_view text, size_t max) {
  if (text.size() <= max) return true;
  ld.Note(kNoteTextTooLong, std::string_view(line).substr(0, 80));
  return false;
}

void AttrTableLine(Loader& ld, const std::string&) {
  ld.attrs.loadMap.assign(1, 0);
  int n = 0;
  ld.Block(kAttrTableEnd, [&](const std::string& l) {
    ++n;
    int kind = 200;
    // An entry past the first reads as its text up to the ")", the prefix a
    // cell line carries: the cells then find the record made here.
    std::string_view key = l;
    if (n > 1 && !key.empty() && key[0] == '<') {
      const size_t close = key.find(')');
      if (close != std::string_view::npos) key = key.substr(1, close);
    }
    int dex = ld.attrs.AttrDex(ld.ctx, key, &kind, n == 1 ? 1 : 0);
    // The first entry is the document's default, record 1: applied on top
    // of it, it changes record 1 itself (as a set applied to a cell of
    // record 1 does), so that the default reads back as it was written.
    if (n == 1 && dex > 1) {
      auto& attrs = ld.ctx->attrPools.attrs;
      *attrs.index[1] = *attrs.index[dex];
      dex = 1;
    }
    ld.attrs.loadMap.push_back(static_cast<uint16_t>(dex < 0 ? 0 : dex));
  });
}

void ProblemLine(Loader& ld, const std::string& l) {
  if (ld.ctx->startup.batch) return;
  const std::string text = l.substr(std::strlen(kProblemPrefix));
  if (WQTrace != 0) WQTracer("%s:%d: %s\n", ld.source.c_str(), ld.in.LineNumber(), text.c_str());
  ld.notes.push_back(text);
}

void DateNumbersLine(Loader& ld, const std::string&) { ld.dateNumbersStd = true; }

void RevisionLine(Loader& ld, const std::string& l) {
  double rev = 0;
  int len = 0;
  if (std::sscanf(l.c_str(), kRevisionRead, &rev, &len) != 2) return;
  ld.docRev = rev;
  // The compiler reads the document's revision to treat names of old files.
  ld.ctx->docGlobals->revision = rev;
  if (len > 1) ld.in.lineLength = len;
  if (rev < kRev40) {
    // Names of older files may hold ":" (the end of the load puts the
    // current table back).
    ld.ctx->badNameChars = NmBadChars311;
    ld.ctx->docGlobals->options &= ~docopt::kCalcTypeConversion;
  }
}

// The name a file gives itself is where it was written, not where it is: a
// document does not choose the path it is saved to and locked by, so the
// line changes nothing.
void DocNameLine(Loader&, const std::string&) {}

void FormulaLine(Loader& ld, const std::string& l) {
  int fid = 0;
  if (std::sscanf(l.c_str(), kFormulaLine, &fid) != 1 || ld.lastCid == 0) return;
  ld.formulaOfNumber[fid] = CellPtr(ld.ctx, ld.lastCid)->objId;
}

}  // namespace gridwork::dump
