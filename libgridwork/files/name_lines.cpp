// The named-range lines of the native file (files/name_lines.h): the
// writer, the two reader forms and the entry a line makes.
#include "files/name_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_sections.h"
#include "files/dump_writer.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/reserved_names.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/names/range_names.h"
#include "model/byte_text.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Carries named ranges between the name list and the file's text lines. DumpNames walks the list
// and picks one of two line forms by the relative flag; the two Loader methods read those forms
// back into an SSRelRange. Both readers end in ssCreateName, which repairs the name and appends
// the entry. The current cell is the shared origin for the plain form, so it has to be the same
// when writing and reading relative parts.
constexpr size_t kFixedNameCut = 26;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The digit loop looks again at text it has just shifted: "1a" is filled to "1aa", and the "1"
// then meets positions 0, 1 and 2 in turn, giving "XXX1aa".
void FixName(SSContext*, const char* name, char* out) {
  std::string s(name);
  for (char& c : s)
    if (c == ' ') c = '_';
  for (const char* reserved : ZrsvdNames) {
    if (reserved != nullptr && strcmpNC(s.c_str(), reserved) == 0) {
      s += '1';
      break;
    }
  }
  while (s.size() < 3) s += 'a';
  // Cut before the "X" characters go in: 26 plus at most 3 of them plus the terminator makes the
  // 30 bytes out must hold.
  if (s.size() > kFixedNameCut) s.resize(kFixedNameCut);
  for (size_t i = 0; i < 3; ++i)
    if (isDigit(s[i])) s.insert(s.begin(), 'X');
  std::memcpy(out, s.c_str(), s.size() + 1);
}

// Works on a copy, so the caller's name is unchanged. FixName runs just when the text still fails
// the check after its characters were replaced.
uint32_t ssCreateName(SSContext* ctx, const char* name, const SSRelRange& range) {
  std::string text(name);
  ssFixName(ctx, text.data());
  char fixed[kNameMax] = "";
  if (!VfyRName(ctx, text.c_str())) {
    FixName(ctx, text.c_str(), fixed);
    text = fixed;
  }
  const uint32_t id = ssAppendNameEntry(ctx, text.c_str());
  SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return 0;
  e->range = range;
  // Assigned whole rather than added, so a kUndefined flag set earlier does not survive.
  e->flags = rngIsRelative(ctx, range) ? nameflag::kRelative : 0;
  return id;
}

void DumpNames(SSContext* ctx, dump::DumpSession* s, int) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  if (list == 0) return;
  const SSCoord origin = ssCurrentCell(ctx);
  for (int32_t i = 0, n = zSizeArray(ctx, list); i < n; ++i) {
    const SSNameEntry* e =
        NameEntry(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
    if (!e || !e->name || (e->flags & nameflag::kUndefined) || e->sourcePath) continue;
    const SSRelRange& r = e->range;
    // Relative parts are written as stored, without the current cell, so they read back unchanged
    // wherever that cell is.
    if (e->flags & nameflag::kRelative) {
      s->out.Linef(dump::kRelNamedRangeWrite, e->name, r.firstColumn, r.firstRow, r.firstSheet,
                   r.secondColumn, r.secondRow, r.secondSheet, r.firstColumnAbs, r.firstRowAbs,
                   r.firstSheetAbs, r.secondColumnAbs, r.secondRowAbs, r.secondSheetAbs);
      continue;
    }
    SSRange abs{};
    RRngToRng(ctx, r, &abs, origin);
    s->out.Linef(dump::kNamedRangeWrite, e->name, getrngstr(ctx, abs).c_str());
  }
}

namespace dump {

// Returns true for malformed lines as well: the line belongs to this form and is used up, with or
// without a new entry.
bool Loader::NamedRangeLine(const std::string& l) {
  char name[61] = "", coord[21] = "";
  // The scanned coordinate just proves that one is present; the range itself is taken from the
  // full line below.
  if (std::sscanf(l.c_str(), kNamedRangeRead, name, coord) != 2) return true;
  if (std::strlen(name) > static_cast<size_t>(kNameMax)) {
    Note(kNoteNameTooLong, l);
    return true;
  }
  // The coordinate is read whole: a range on a two-letter sheet with
  // two-letter columns and five-digit rows is longer than the form's 20
  // characters, and a save that makes links local writes "$" marks.
  const size_t at = l.find(". Coordinate: ");
  const std::string text =
      FirstWord(std::string_view(l).substr(at + std::strlen(". Coordinate: ")));
  SSRange r{};
  SSRelRange rel{};
  if (ssPrsArea(ctx, text.c_str(), &r, 0)) {
    RngToRRng(ctx, r, &rel);
  } else if (ssPrsRArea(ctx, text.c_str(), &rel, 0)) {
    // The unmarked parts are relative to the current cell, against which
    // the writer resolved them.
    if (rngIsRelative(ctx, rel)) makeRngRelative(ctx, &rel, ssCurrentCell(ctx));
  } else {
    Note(kNoteNotARange, l);
    return true;
  }
  ssCreateName(ctx, name, rel);
  return true;
}

bool Loader::RelNamedRangeLine(const std::string& l) {
  char name[61] = "";
  int v[12] = {};
  // 13 is the name plus twelve numbers; a line with fewer adds no entry.
  if (std::sscanf(l.c_str(), kRelNamedRangeRead, name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                  &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]) != 13)
    return true;
  if (std::strlen(name) > static_cast<size_t>(kNameMax)) {
    Note(kNoteNameTooLong, l);
    return true;
  }
  SSRelRange rel{};
  // The order must match the arguments in DumpNames: column, row and sheet of the first corner,
  // the same of the second, then the six absolute marks in that order.
  rel.firstColumn = static_cast<int16_t>(v[0]);
  rel.firstRow = v[1];
  rel.firstSheet = static_cast<int16_t>(v[2]);
  rel.secondColumn = static_cast<int16_t>(v[3]);
  rel.secondRow = v[4];
  rel.secondSheet = static_cast<int16_t>(v[5]);
  rel.firstColumnAbs = static_cast<int16_t>(v[6]);
  rel.firstRowAbs = static_cast<int16_t>(v[7]);
  rel.firstSheetAbs = static_cast<int16_t>(v[8]);
  rel.secondColumnAbs = static_cast<int16_t>(v[9]);
  rel.secondRowAbs = static_cast<int16_t>(v[10]);
  rel.secondSheetAbs = static_cast<int16_t>(v[11]);
  ssCreateName(ctx, name, rel);
  return true;
}

}  // namespace dump
}  // namespace gridwork
