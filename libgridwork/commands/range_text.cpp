// Reference texts to range arrays and back: one reference or a list of
// them, the absolute form of a reference and whether one is absolute, and
// the small reference-text services of the row, column and link commands.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "formula/names/range_names.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// The end of the list item that starts at position (blanks skipped): the
// comma, blank or end that closes it.
int ItemEnd(const char* text, int position) {
  while (text[position] != '\0' && text[position] != ',' && text[position] != ' ') ++position;
  // May be the position of the terminator, so a caller must check before stepping past it. For
  // "A1,B2" from position 0 the result is 2.
  return position;
}

// An item the prompt reader refused, read as a relative reference (with
// "$" markers) resolved against the current cell.
bool ReadRelative(SSContext* ctx, const std::string& item, SSRange* out) {
  SSRelRange rel{};
  // A zero from the parser means the item is no reference, and the output range is then left
  // untouched.
  if (item.empty() || PrsRArea(ctx, item.c_str(), &rel) == 0) return false;
  const SSCoord origin = ssMoxOrigin(ctx);
  // The parser gives coordinates; the unmarked ones become offsets.
  if (rngIsRelative(ctx, rel)) makeRngRelative(ctx, &rel, origin);
  RRngToRng(ctx, rel, out, origin);
  return true;
}

}  // namespace

// Fails for a value that is not a string or is longer than kMoxRefTextMax, and leaves the output
// string as it was. Callers that start with an empty string can therefore still use it after a
// failure.
bool ssMoxRefText(MoxData value, std::string* text) {
  if (!WqIsString(value)) return false;
  const char* p = WqStrPtrFromDataPtr(value);
  if (std::strlen(p) > static_cast<size_t>(kMoxRefTextMax)) return false;
  *text = p;
  return true;
}

// Relative references are resolved against this cell. With no current window it is row 0, column 0
// of sheet 0.
SSCoord ssMoxOrigin(SSContext* ctx) {
  return ctx->curWin != nullptr ? ctx->curWin->currentCell : SSCoord{};
}

// The element order is first column, first row, last column, last row, first sheet, last sheet.
// Columns 1 to 3 and rows 4 to 9 on sheet 0 give [1, 4, 3, 9, 0, 0].
MoxData ssMoxRangeArray(const SSRange& r) {
  MoxData a = WqMakeArray(6);
  a = WqAddIntToArray(a, 0, r.firstColumn);
  a = WqAddIntToArray(a, 1, r.firstRow);
  a = WqAddIntToArray(a, 2, r.lastColumn);
  a = WqAddIntToArray(a, 3, r.lastRow);
  a = WqAddIntToArray(a, 4, r.firstSheet);
  return WqAddIntToArray(a, 5, r.lastSheet);
}

// With listMode 0 the text must hold a single reference and the result is its array of six
// numbers, or 0. Otherwise the result is an array of such arrays, one for each item in text order.
MoxData SSMoxStrToRange(SSContext* ctx, MoxData value, int listMode) {
  std::string text;
  if (!ssMoxRefText(value, &text)) return 0;
  const int kind = listMode != 0 ? int(SSPromptKind::kCellOrRange) : int(SSPromptKind::kArea);
  MoxData list = listMode != 0 ? WqMakeArray(0) : 0;
  int position = 0;
  for (;;) {
    SSRange r{};
    while (text[static_cast<size_t>(position)] == ' ') ++position;
    // ReadPrompt is given the position to move, so the item's start is kept for the second attempt
    // with ReadRelative.
    const int start = position;
    const int read = ReadPrompt(ctx, kind, text.c_str(), &r, &position);
    if (read == kPromptEnd) break;
    if (read == kPromptItem) {
      ssVfyRange(ctx, &r);
    } else {
      const int end = ItemEnd(text.c_str(), start);
      if (!ReadRelative(ctx, text.substr(static_cast<size_t>(start), size_t(end - start)), &r)) {
        // One unreadable item voids the whole result: the ranges gathered so far are released and
        // 0 is returned.
        WqFreeData(list);
        return 0;
      }
      // Steps over the separator but never over the terminator. An item "$A1" at the start of
      // "$A1,B2" ends at 3, and reading goes on at 4.
      position = text[static_cast<size_t>(end)] == '\0' ? end : end + 1;
    }
    if (listMode == 0) {
      while (text[static_cast<size_t>(position)] == ' ') ++position;
      // Only blanks may follow a single reference; other text left over makes the result 0.
      return text[static_cast<size_t>(position)] == '\0' ? ssMoxRangeArray(r) : 0;
    }
    // The current size is the index of the next free element, so this appends.
    list = WqWriteArray(list, WqArraySize(list), ssMoxRangeArray(r));
  }
  return list;
}

// Parses the text, makes all of the reference absolute and writes it out again. A value that is no
// readable reference gives 0.
MoxData SSMoxRngStrToAbsRngStr(SSContext* ctx, MoxData value) {
  std::string text;
  SSRelRange rel{};
  if (!ssMoxRefText(value, &text) || PrsRArea(ctx, text.c_str(), &rel) == 0) return 0;
  absolutifyRRng(ctx, &rel);
  return WqMakeStrData(-1, getRfullrngstr(ctx, rel, ssMoxOrigin(ctx)).c_str());
}

MoxData SSMoxIsRngAbs(SSContext* ctx, MoxData value) {
  std::string text;
  SSRelRange rel{};
  // An unreadable reference gives the empty value 0, whereas a readable one gives an integer
  // value.
  if (!ssMoxRefText(value, &text) || PrsRArea(ctx, text.c_str(), &rel) == 0) return 0;
  // A reference without a sheet prefix has no sheet part to be relative:
  // "$B$2" is absolute.
  if (text.find(':') == std::string::npos) rel.firstSheetAbs = rel.secondSheetAbs = 1;
  return WqMakeIntData(rngIsRelative(ctx, rel));
}

// Returns 1 if either step altered the name. For kinds 100 and 109 the caller's own buffer is
// upper-cased in place, so the name passed in changes too.
int AdjustRangeNameForForeignSS(SSContext* ctx, char* name, char* out, int32_t length, int kind) {
  int changed = 0;
  if (kind == 100 || kind == 109) {
    for (int32_t i = 0; i < length && name[i] != '\0'; ++i) {
      // The cast keeps bytes above 127 from becoming negative where char is signed.
      const int c = static_cast<unsigned char>(name[i]);
      const int upper = Atoupper(c);
      if (upper != c) {
        name[i] = static_cast<char>(upper);
        changed = 1;
      }
    }
  }
  // Runs after the upper-casing, so it checks the name in its adjusted form.
  if (AssureValidRangeName(ctx, name, out, length) != 0) changed = 1;
  return changed;
}

// Turns a bare sheet name into a cell reference in place: "Sheet" becomes "Sheet:A1" and the
// result is 0. A text that already has a colon is left alone and gives 1. The buffer needs room
// for three more characters.
int ssAddCellToSheetString(SSContext*, char* text) {
  if (std::strchr(text, ':') != nullptr) return 1;
  std::strcat(text, ":A1");
  return 0;
}

MoxData SSMoxCellInExtRange(SSContext* ctx, MoxData args) {
  if (!WqIsArray(args)) SSMoxAbort(ctx, 1, XLT("Invalid cell string passed"), nullptr);
  std::string text;
  SSRange cell{};
  if (!ssMoxRefText(WqArrayElement(args, 0), &text) || PrsCell(ctx, text.c_str(), &cell) == 0)
    SSMoxAbort(ctx, 1, XLT("Invalid cell string passed"), nullptr);
  const MoxData modeValue = WqArrayElement(args, 1);
  // The mode is optional and counts as 1 when the element is missing.
  const int mode = modeValue != 0 ? WqIntFromDataPtr(modeValue) : 1;
  const SSNameEntry* link =
      CellInExtRange(ctx, cell.firstSheet, cell.firstRow, cell.firstColumn, mode);
  // A cell outside every matching link, or a link without a name, gives 0.
  return link != nullptr && link->name != nullptr ? WqMakeStrData(-1, link->name) : 0;
}

namespace cmdentry {
MoxData SSMoxStrToRange(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // The macro command uses the single-reference form; a list of references gives 0 here.
  return gridwork::SSMoxStrToRange(ctx, a[1], 0);
}
MoxData SSMoxRngStrToAbsRngStr(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxRngStrToAbsRngStr(ctx, a[1]);
}
MoxData SSMoxIsRngAbs(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxIsRngAbs(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
