// The keyword lines the splice loader takes, in splice and in link mode, and
// the file's own tables they fill. Every other keyword line is ignored.
//
//   "Attr Table Start" NL line* "Attr Table End"   the file's attribute table
//   "COLORMAP" ... / "TYPEFACE TABLE" ...          the file's colour and face tables
//   "ClipBoard File: Range:" range " Type:" word   (splice) offsets; clears the target
//   "Date Numbers Standard"
//   "Format Row " sheet "!" row ":" attrs          (splice, copied attributes)
//   "Format Col " sheet "!" column ": " attrs      (splice, whole-column clipboard)
//   "Row List " sheet " !" row ": " (first "-" last ":" entry " "){0,15}
//   "Named Range, Name: ." name ". Coordinate: " range          (link)
//   "Shadow Name, Spreadsheet: ~" path "~ DocId: " n " Name: ." name ". Alias: ."
//       alias ". Coordinate: " range " UseExtAttrs: " b          (link)
//   "Spreadsheet Dump Rev " rev " Line Length " n
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/formats/format_ranges.h"
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/shadow_line.h"
#include "files/splice_loader.h"
#include "files/splice_state.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/range_names.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/cell_formats.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"

namespace gridwork {

using namespace dump;

namespace {

constexpr int kClearContents = 997;
constexpr int kClearAll = 999;
constexpr int kRunsPerList = 15;
constexpr size_t kNameMax = 31;  // names are shorter
constexpr size_t kPathMax = 1026;

struct Run {
  int first, last, entry;
};

// "Row List %s !%d: " and its runs: the fields converted (2 + 3 per run),
// 0 when the line does not start that way.
int ParseRowList(const std::string& l, std::string* sheet, int* row, std::vector<Run>* runs) {
  char letters[64];
  int n = 0;
  if (std::sscanf(l.c_str(), "Row List %63s !%d: %n", letters, row, &n) != 2 || n == 0) return 0;
  *sheet = letters;
  int fields = 2;
  const char* p = l.c_str() + n;
  for (int i = 0; i < kRunsPerList; ++i) {
    Run r{};
    int used = 0;
    if (std::sscanf(p, "%d-%d:%d %n", &r.first, &r.last, &r.entry, &used) != 3 || used == 0) break;
    runs->push_back(r);
    fields += 3;
    p += used;
  }
  return fields;
}

// The pooled index of entry n of the file's attribute table (0 for none).
uint16_t TableAttr(SSContext* ctx, SSSpliceState& st, int entry) {
  if (entry < 1 || static_cast<size_t>(entry) >= st.attrTable.size()) return 0;
  int kind = 200;
  const int dex = st.matched.AttrDex(ctx, st.attrTable[static_cast<size_t>(entry)], &kind, 0);
  return dex > 0 ? static_cast<uint16_t>(dex) : 0;
}

void LoadAttrTable(Loader& ld, SSSpliceState& st) {
  st.attrTable.assign(1, std::string());
  ld.Block(kAttrTableEnd, [&](const std::string& l) { st.attrTable.push_back(l); });
}

// A colour map or typeface section into the file's tables; with keep off it
// is only read past.
void LoadColorMap(Loader& ld, SSSpliceState& st, bool keep) {
  freeColorMap(ld.ctx, &st.colors);
  st.haveColors = keep;
  ld.Block("END COLORMAP", [&](const std::string& l) {
    std::string name;
    int number = 0, c[4] = {}, flag = 0;
    if (keep && getColorComp(l, &name, &number, c, &flag))
      SSAddColorDefToTable(ld.ctx, &st.colors, name.c_str(), c[0], c[1], c[2], c[3], number,
                           flag & 1);
  });
}

void LoadFontFaces(Loader& ld, SSSpliceState& st, bool keep) {
  freeFontFaceTable(ld.ctx, &st.faces);
  st.haveFaces = keep;
  ld.Block("END TYPEFACE TABLE", [&](const std::string& l) {
    if (keep) SSAddFontFace(ld.ctx, &st.faces, l.c_str());
  });
}

bool RevisionLine(Loader& ld, SSSpliceState& st, const std::string& l) {
  double rev = 0;
  int len = 0;
  if (std::sscanf(l.c_str(), kRevisionRead, &rev, &len) != 2) return false;
  st.docRev = rev;
  if (len > 1) ld.in.lineLength = len;
  return true;
}

// The clipboard line: offsets from the source range to the insertion point,
// then the target area is selected and cleared. 0 when the clear was
// refused.
int ClipboardLine(SSContext* ctx, SSSpliceState& st, const std::string& l) {
  char range[1024], type[64];
  if (std::sscanf(l.c_str(), "ClipBoard File: Range:%1023s Type:%63s", range, type) != 2) return 1;
  st.clipKind = std::strcmp(type, "Cut") == 0 ? 2 : 1;
  st.colOffset = st.rowOffset = st.plateOffset = 0;
  const int16_t sheet = st.insRng.firstSheet;
  if (!ssPrsRng(ctx, range, &st.clipRange, sheet) && !ssPrsCell(ctx, range, &st.clipRange, sheet))
    return 1;
  st.haveClipRange = true;
  SSRange& ins = st.insRng;
  const SSRange& clip = st.clipRange;
  st.colOffset = ins.firstColumn - clip.firstColumn;
  st.rowOffset = ins.firstRow - clip.firstRow;
  st.plateOffset = ins.firstSheet - clip.firstSheet;
  const int64_t lastRow = int64_t{ins.firstRow} + (clip.lastRow - clip.firstRow);
  const int lastColumn = ins.firstColumn + (clip.lastColumn - clip.firstColumn);
  const int lastSheet = ins.firstSheet + (clip.lastSheet - clip.firstSheet);
  ins.lastRow = static_cast<int32_t>(std::min<int64_t>(lastRow, kMaxRows - 1));
  ins.lastColumn = static_cast<int16_t>(std::min(lastColumn, kMaxColumns - 1));
  ins.lastSheet = static_cast<int16_t>(std::min(lastSheet, kMaxSheets - 1));
  MarksKill(ctx);
  PutMark(ctx, &ins);
  // A locked sheet or protected cells refuse the clear (which says why) and
  // with it the whole paste.
  const auto clear = ssSplicePasteHooks().clearTarget;
  return clear ? clear(ctx, st.useAttrs ? kClearAll : kClearContents) : 1;
}

// A row (isRow) or column format line at its position moved by the
// offsets; the line is ignored when the position leaves the grid.
void FormatLine(SSContext* ctx, SSSpliceState& st, int isRow, const char* letters, int number,
                std::string_view attrs) {
  const int limit = isRow ? kMaxRows : kMaxColumns;
  if (number < 0 || number >= limit) return;
  number += isRow ? st.rowOffset : st.colOffset;
  if (number < 0 || number >= limit) return;
  const int sheet = StrToPlateNum(letters) + st.plateOffset;
  if (sheet < 0 || sheet >= kMaxSheets) return;
  if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) return;
  int kind = 200;
  const int dex = st.plain.AttrDex(ctx, attrs, &kind, 0);
  SSRowColFormat* entry =
      ssDoSetRowColAttr(ctx, ssGetRowColFormat(ctx, sheet, number, isRow), sheet, number, isRow,
                        static_cast<uint16_t>(dex > 0 ? dex : 0));
  st.cur = isRow ? CurRowColFormatInfo{number, 0, sheet, entry}
                 : CurRowColFormatInfo{0, number, sheet, entry};
  st.haveCurRow = isRow && entry != nullptr;
}

// The runs of a list line, on the row of the last row format line.
void ssSplLoadPairsToFormat(SSContext* ctx, SSSpliceState& st, const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    const int last = r.last + st.colOffset;
    const int first = std::max(0, r.first + st.colOffset);
    if (last < 0) continue;
    const uint16_t attr = TableAttr(ctx, st, r.entry);
    for (int c = std::min(last, kMaxColumns - 1); c >= first; --c)
      addNoteCellToRowList(ctx, ssGetRowColFormat(ctx, st.cur.sheet, st.cur.row, 1), st.cur.sheet,
                           st.cur.row, c, attr);
  }
}

// The same in link mode: recorded at the source coordinates.
void ssISRLoadPairsToFormat(SSContext* ctx, SSSpliceState& st, const std::string& letters, int row,
                            const std::vector<Run>& runs) {
  const int sheet = StrToPlateNum(letters.c_str());
  if (sheet < 0 || sheet >= kMaxSheets || row < 0 || row >= kMaxRows) return;
  if (st.emptyCells.size() <= static_cast<size_t>(sheet)) st.emptyCells.resize(sheet + 1);
  auto& rows = st.emptyCells[static_cast<size_t>(sheet)].rows;
  if (rows.size() <= static_cast<size_t>(row)) rows.resize(static_cast<size_t>(row) + 1);
  SSIsrEmptyRow& entry = rows[static_cast<size_t>(row)];
  entry.row = static_cast<int16_t>(row);
  for (const Run& r : runs) {
    if (r.first < 0 || r.last < r.first || r.last >= kMaxColumns) continue;
    const uint16_t attr = TableAttr(ctx, st, r.entry);
    if (entry.columns.size() <= static_cast<size_t>(r.last))
      entry.columns.resize(static_cast<size_t>(r.last) + 1);
    for (int c = r.last; c >= r.first; --c) entry.columns[static_cast<size_t>(c)] = attr;
  }
}

// A name with its range for link mode; false when a condition fails.
bool NameLine(SSContext* ctx, const std::string& l, std::string* name, SSRange* range) {
  char n[61], coord[21];
  if (std::sscanf(l.c_str(), kNamedRangeRead, n, coord) != 2 || std::strlen(n) >= kNameMax)
    return false;
  ssFixName(ctx, n);
  if (!ssPrsCell(ctx, coord, range, 0) && !ssPrsArea(ctx, coord, range, 0)) return false;
  *name = n;
  return true;
}

bool ShadowNameLine(SSContext* ctx, const SSSpliceState& st, const std::string& l,
                    std::string* name, SSRange* range) {
  SSShadowLine shadow;
  if (!ssReadShadowLine(l, &shadow) || shadow.path.size() >= kPathMax ||
      shadow.source.size() >= kNameMax || shadow.alias.size() >= kNameMax ||
      shadow.coordinate.size() > 20 || !ssPrsArea(ctx, shadow.coordinate.c_str(), range, 0))
    return false;
  std::vector<char> alias(shadow.alias.begin(), shadow.alias.end());
  alias.push_back('\0');
  if (st.docRev < kRev40) ssFixName(ctx, alias.data());
  *name = alias.data();
  return true;
}

}  // namespace

int spl_do_line(Loader& ld, SSSpliceState& st, const std::string& l) {
  SSContext* ctx = ld.ctx;
  if (l == kAttrTableStart) {
    LoadAttrTable(ld, st);
  } else if (l == "COLORMAP") {
    LoadColorMap(ld, st, st.useAttrs);
  } else if (l == "TYPEFACE TABLE") {
    LoadFontFaces(ld, st, st.useAttrs);
  } else if (l == kDateNumbersStd) {
    st.dateNumbersStd = true;
  } else if (StartsWith(l, "ClipBoard File: ")) {
    return ClipboardLine(ctx, st, l);
  } else if (StartsWith(l, kRevisionPrefix)) {
    RevisionLine(ld, st, l);
  } else if (StartsWith(l, kRowListPrefix)) {
    std::string sheet;
    int row = 0;
    std::vector<Run> runs;
    if (ParseRowList(l, &sheet, &row, &runs) >= 2 && st.haveCurRow)
      ssSplLoadPairsToFormat(ctx, st, runs);
  } else if (StartsWith(l, "Format ") && st.useAttrs && !st.valuesOnly) {
    char letters[64], column[4];
    int number = 0;
    std::string_view attrs = std::string_view(l).substr(std::min(l.find(':'), l.size() - 1) + 1);
    while (!attrs.empty() && attrs.front() == ' ') attrs.remove_prefix(1);
    if (std::sscanf(l.c_str(), "Format Row %63[^!]!%d:", letters, &number) == 2) {
      FormatLine(ctx, st, 1, letters, number - 1, attrs);
    } else if (std::sscanf(l.c_str(), "Format Col %63[^!]!%3[^:]:", letters, column) == 2 &&
               st.haveClipRange && RngRowColType(ctx, &st.clipRange) == 0) {
      FormatLine(ctx, st, 0, letters, StrToColNum(column), attrs);
    }
  }
  return 1;
}

int isr_do_line(Loader& ld, SSSpliceState& st, const std::string& l, std::string* name,
                SSRange* range) {
  SSContext* ctx = ld.ctx;
  if (l == kAttrTableStart) {
    LoadAttrTable(ld, st);
  } else if (l == "COLORMAP") {
    LoadColorMap(ld, st, true);
  } else if (l == "TYPEFACE TABLE") {
    LoadFontFaces(ld, st, true);
  } else if (l == kDateNumbersStd) {
    st.dateNumbersStd = true;
  } else if (StartsWith(l, kRevisionPrefix)) {
    RevisionLine(ld, st, l);
  } else if (StartsWith(l, kRowListPrefix)) {
    std::string sheet;
    int row = 0;
    std::vector<Run> runs;
    if (ParseRowList(l, &sheet, &row, &runs) >= 2)
      ssISRLoadPairsToFormat(ctx, st, sheet, row - 1, runs);
  } else if (StartsWith(l, kNamedRangePrefix)) {
    return NameLine(ctx, l, name, range) ? 2 : 1;
  } else if (StartsWith(l, "Shadow Name, ")) {
    return ShadowNameLine(ctx, st, l, name, range) ? 2 : 1;
  }
  return 1;
}

void isrAddEmptyCellListToCurRowList(SSContext* ctx, SSSpliceState& st, SSLinkSortRecord* records,
                                     int count) {
  for (int i = 0; i < count; ++i) {
    SSLinkSortRecord& rec = records[i];
    if (!rec.sourceFound || !rec.useExtAttrs) continue;
    const SSRange& src = rec.source;
    for (int s = std::max<int>(src.firstSheet, 0);
         s <= src.lastSheet && static_cast<size_t>(s) < st.emptyCells.size(); ++s) {
      const auto& rows = st.emptyCells[static_cast<size_t>(s)].rows;
      for (int32_t r = std::max(src.firstRow, 0);
           r <= src.lastRow && static_cast<size_t>(r) < rows.size(); ++r) {
        const SSIsrEmptyRow& row = rows[static_cast<size_t>(r)];
        if (row.columns.empty()) continue;
        const int sheet = rec.target.firstSheet + (s - src.firstSheet);
        const int32_t targetRow = rec.target.firstRow + (r - src.firstRow);
        for (int c = std::max<int>(src.firstColumn, 0);
             c <= src.lastColumn && static_cast<size_t>(c) < row.columns.size(); ++c) {
          const uint16_t attr = row.columns[static_cast<size_t>(c)];
          if (attr == 0) continue;
          const int column = rec.target.firstColumn + (c - src.firstColumn);
          rec.target.lastColumn =
              static_cast<int16_t>(std::max<int>(rec.target.lastColumn, column));
          rec.target.lastRow = std::max(rec.target.lastRow, targetRow);
          rec.target.lastSheet = static_cast<int16_t>(std::max<int>(rec.target.lastSheet, sheet));
          if (column < 0 || column >= kMaxColumns || targetRow < 0 || targetRow >= kMaxRows ||
              sheet < 0 || sheet >= kMaxSheets)
            continue;
          if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) break;
          SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, targetRow, 1);
          if (entry == nullptr) entry = AddFormatToRowCol(ctx, sheet, 1, targetRow, 0);
          if (entry == nullptr) break;
          addNoteCellToRowList(ctx, entry, sheet, targetRow, column, attr);
        }
      }
    }
  }
}

void ssFreeSpliceTables(SSContext* ctx, SSSpliceState& st) {
  freeColorMap(ctx, &st.colors);
  freeFontFaceTable(ctx, &st.faces);
  st.haveColors = st.haveFaces = false;
  st.attrTable.assign(1, std::string());
  st.emptyCells.clear();
}

int getMatchingColorIndex(SSContext* ctx, int fileIndex) {
  const SSSpliceState* st = ssSpliceState();
  if (st != nullptr && st->haveColors && fileIndex >= 0 && fileIndex < st->colors.count) {
    const char* name = st->colors.entries[fileIndex].name;
    const int found = SSGetColorIndexFromName(ctx, name != nullptr ? name : "");
    if (found >= 0) return found;
  }
  return kColorDefaultFg;
}

int getMatchingFaceIndex(SSContext* ctx, int fileIndex) {
  const SSSpliceState* st = ssSpliceState();
  // Entry 0 is each document's own default face.
  if (st == nullptr || !st->haveFaces || fileIndex <= 0 || fileIndex >= st->faces.count) return 0;
  const char* name = st->faces.names[fileIndex];
  if (name == nullptr) return 0;
  const int found = SSGetAddFontFace(ctx, &ctx->docGlobals->faceTable, name);
  return found >= 0 ? found : 0;
}

}  // namespace gridwork
