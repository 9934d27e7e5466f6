// Reading and writing the row and column format lines. The reader never
// keeps an entry pointer from one line to the next (later lines may grow or
// sort its bucket): a list finds the row of the last row line again.
#include "files/rowcol_format_lines.h"

#include <cstdlib>
#include <string>

#include "files/attr_strings.h"
#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_sections.h"
#include "files/dump_values.h"
#include "files/dump_writer.h"
#include "formula/compiler/ref_text.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/ss_context.h"

namespace gridwork {

using namespace dump;

namespace {

// Moves row and column formats between the sheet tables and text lines. The reader takes one line
// at a time and keeps its place in SSRowColLoadState: a row line sets the row that the list lines
// after it fill, so their order matters. Attribute strings become numbers through the shared
// SSAttrStrHash, and run numbers go through its load map. The writer walks sheets, tables and
// buckets and puts each row's lists directly behind its row line.
constexpr std::string_view kColLine = kFormatColPrefix;
constexpr std::string_view kRowLine = kFormatRowPrefix;
constexpr std::string_view kListLine = kRowListPrefix;
constexpr std::string_view kOlderListLine = kOlderRowListPrefix;
constexpr int kRunsPerListLine = 15;

std::string_view TrimFront(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// A decimal integer at the front of s (blanks before it skipped); false
// when there is none.
bool TakeInt(std::string_view* s, long* out) {
  *s = TrimFront(*s);
  // Copied because strtol needs a terminator, which a view does not promise. At most 12 characters
  // are looked at.
  const std::string digits(s->substr(0, 12));
  char* end = nullptr;
  *out = std::strtol(digits.c_str(), &end, 10);
  if (end == digits.c_str()) return false;
  s->remove_prefix(static_cast<size_t>(end - digits.c_str()));
  return true;
}

// Skips no blanks, so the mark must follow the number directly: "3-7:2" is read as a run, "3 -7:2"
// is not.
bool TakeChar(std::string_view* s, char c) {
  if (s->empty() || s->front() != c) return false;
  s->remove_prefix(1);
  return true;
}

// The format line after its keyword: sheet letters (or "A"), the column
// letters or row number, and the attribute string after the first ":".
struct FormatLine {
  std::string sheet = "A";
  std::string position;
  // Points into the line being read, so it must not outlive that line.
  std::string_view attr;
};

bool SplitFormatLine(std::string_view rest, FormatLine* out) {
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  // Searched before the colon alone, so a "!" inside the attribute string does not split the line.
  // "A !C:" gives the sheet "A ", its blank kept, and the position "C".
  const size_t bang = rest.substr(0, colon).find('!');
  if (bang != std::string_view::npos) {
    out->sheet = std::string(rest.substr(0, bang));
    out->position = std::string(rest.substr(bang + 1, colon - bang - 1));
  } else {
    out->position = std::string(rest.substr(0, colon));
  }
  out->attr = TrimFront(rest.substr(colon + 1));
  return true;
}

bool SheetInRange(const std::string& letters) {
  const int sheet = StrToPlateNum(letters.c_str());
  return sheet >= 0 && sheet <= kMaxSheet;
}

}  // namespace

// False means the line belongs to another section. A line of this section that cannot be applied
// still gives true, so that no other reader tries it.
bool ssLoadRowColFormatLine(SSContext* ctx, std::string_view line, SSAttrStrHash* attrs,
                            SSRowColLoadState* state, const SSLoadNote& note) {
  if (StartsWith(line, kOlderListLine)) return true;
  if (StartsWith(line, kListLine)) {
    const size_t colon = line.find(':', kListLine.size());
    if (state->haveListRow && colon != std::string_view::npos)
      ssLoadPairsToFormat(ctx, *state, line.substr(colon + 1), *attrs, note);
    return true;
  }
  const bool isRow = StartsWith(line, kRowLine);
  if (!isRow && !StartsWith(line, kColLine)) return false;
  FormatLine f;
  // One length serves both keywords, because "Format Col " and "Format Row " are equally long.
  if (!SplitFormatLine(line.substr(kColLine.size()), &f)) return true;
  long row = 0;
  std::string_view number(f.position);
  if (isRow) {
    // Cleared before the checks below, so that the lists behind a rejected row do not land on the
    // row before it.
    state->haveListRow = false;
    if (!TakeInt(&number, &row) || !TrimFront(number).empty()) return true;
  }
  if (!SheetInRange(f.sheet)) {
    note(kNoteSheetOutOfRange);
    return true;
  }
  int kind = 200;
  const int dex = attrs->AttrDex(ctx, f.attr, &kind, 0);
  if (dex < 0) {
    note(kNoteUnknownStyle);
    return true;
  }
  const auto attr = static_cast<uint16_t>(dex);
  if (!isRow) {
    LoadColFormat(ctx, f.sheet.c_str(), f.position.c_str(), attr, &state->current);
    return true;
  }
  // File rows count from 1, so the last valid number is kMaxRow + 1.
  if (row < 1 || row > kMaxRow + 1) return true;
  if (LoadRowFormat(ctx, f.sheet.c_str(), static_cast<int>(row), attr, &state->current) !=
      nullptr) {
    // A separate copy, because a later column line changes current.
    state->listRow = state->current;
    state->haveListRow = true;
  }
  return true;
}

void dump::RowColFormatLine(Loader& ld, const std::string& l) {
  ssLoadRowColFormatLine(ld.ctx, l, &ld.attrs, &ld.formats,
                         [&](std::string_view message) { ld.Note(message, l); });
}

// A run that cannot be parsed ends the line, since the place of the next one is unknown. A run
// that parses but lies outside the grid or the attribute table is noted and skipped.
void ssLoadPairsToFormat(SSContext* ctx, const SSRowColLoadState& state, std::string_view runs,
                         const SSAttrStrHash& attrs, const SSLoadNote& note) {
  const int sheet = state.listRow.sheet, row = state.listRow.row;
  for (int n = 0; n < kRunsPerListLine; ++n) {
    long first = 0, last = 0, number = 0;
    if (!TakeInt(&runs, &first) || !TakeChar(&runs, '-') || !TakeInt(&runs, &last) ||
        !TakeChar(&runs, ':') || !TakeInt(&runs, &number))
      return;
    if (first < 0 || first > last || last > kMaxColumn) {
      note(kNoteRunOutsideGrid);
      continue;
    }
    if (number < 0 || static_cast<size_t>(number) >= attrs.loadMap.size()) {
      note(kNoteRunAttrUnknown);
      continue;
    }
    const uint16_t slot = SlotForAttr(attrs.loadMap[static_cast<size_t>(number)]);
    SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, row, 1);
    // addCellToRowList may hand back a different entry, so each step goes on with the returned
    // pointer; null ends the run.
    for (long column = last; entry != nullptr && column >= first; --column)
      entry = addCellToRowList(ctx, entry, sheet, row, static_cast<int>(column), slot);
  }
}

// Walks from the last column down and joins equal neighbours. Slots 5, 5, none, 8 in columns 0 to
// 3 give the runs "3-3" and "0-1", each with its table number.
void DumpArrayToPairs(SSContext* ctx, DumpSession* s, const SSRowColFormat& row,
                      const std::string& sheetLetters) {
  const SSAttrPools& pools = ctx->attrPools;
  const std::string prefix =
      "Row List " + sheetLetters + " !" + std::to_string(row.number + 1) + ": ";
  std::string line = prefix;
  bool runs = false;
  for (int last = row.slotCount - 1; last >= 0;) {
    const uint16_t slot = row.slots[last];
    if (slot == kSlotNone) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && row.slots[first - 1] == slot) --first;
    const uint16_t attr = AttrOfSlot(slot);
    // An attribute beyond the renumber table is written as number 0.
    const unsigned table = attr < pools.renumberCount ? AttrRenumberNew(pools.renumber[attr]) : 0u;
    const std::string run =
        std::to_string(first) + "-" + std::to_string(last) + ":" + std::to_string(table) + " ";
    // A prefix takes at least 15 characters and a run at least 6, so a line kept under 80 holds at
    // most 10 runs, within the 15 the reader accepts.
    if (runs && line.size() + run.size() >= static_cast<size_t>(kDumpLineLength)) {
      s->out.Line(line);
      line = prefix;
    }
    line += run;
    runs = true;
    last = first - 1;
  }
  if (runs) s->out.Line(line);
}

// A row with attribute 0 but filled slots still gets its row line, because the reader needs it to
// know where the lists belong.
void DumpOneRCFormat(SSContext* ctx, double, DumpSession* s, const SSRowColFormat& entry, int isRow,
                     int sheet) {
  bool slots = false;
  for (int c = 0; c < entry.slotCount && !slots; ++c) slots = entry.slots[c] != kSlotNone;
  if (entry.attr == 0 && !slots) return;
  const std::string letters = ssSheetLetters(sheet);
  const std::string attr = DumpStyleProtection(s->attrs, entry.attr, false);
  if (isRow == 0) {
    const std::string column = getcolstr(ctx, static_cast<int16_t>(entry.number));
    s->out.Line("Format Col " + letters + " !" + column + ":" + attr + " ");
    return;
  }
  s->out.Line("Format Row " + letters + " !" + std::to_string(entry.number + 1) + ":" + attr + " ");
  DumpArrayToPairs(ctx, s, entry, letters);
}

// Stops at the smaller of the document's sheet count and kMaxSheets. Empty buckets are null and
// are passed over.
void DumpRowColFormats(SSContext* ctx, double revision, DumpSession* s) {
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount && sheet < kMaxSheets; ++sheet) {
    for (int isRow = 0; isRow <= 1; ++isRow) {
      const SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
      for (const SSRowColBucket* bucket : table->buckets) {
        for (int i = 0; bucket != nullptr && i < bucket->count; ++i)
          DumpOneRCFormat(ctx, revision, s, bucket->entries[i], isRow, sheet);
      }
    }
  }
}

}  // namespace gridwork
