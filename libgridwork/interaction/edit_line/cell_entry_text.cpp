// Cell entry text (cell_entry_text.h).
#include "interaction/edit_line/cell_entry_text.h"

#include <algorithm>
#include <cstring>

#include "display/formats/display_text.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// Compared with the cell's style and also passed to FmtNumber as the format, so this one number
// serves both uses.
constexpr int kScientific = 4;
constexpr int kGeneralFull = 16;

// The label prefix of a horizontal alignment: style strings 15 to 18.
char PrefixOf(int align) {
  // The four strings are picked by range: 1 or less gives entry 15, 2 gives 16, 3 gives 17, and
  // anything larger gives 18.
  const int entry = align <= 1 ? 15 : align == 2 ? 16 : align == 3 ? 17 : 18;
  const char* s = ZstlStrings[entry];
  // Only the first character counts. A missing string gives '\0', which EntryForm takes as no
  // prefix and leaves out.
  return s ? s[0] : '\0';
}

// The formula text of the cell at the address.
std::string Formula(SSContext* ctx, uint32_t id, const SSCoord& at) {
  const auto form = static_cast<uint32_t>(CellPtr(ctx, id)->objId);
  return GetDspForm(ctx, form, at.column, at.row, at.sheet);
}

std::string DisplayText(SSContext* ctx, uint32_t id) {
  char text[kDspTextSize];
  NewDspStr(ctx, id, CellPtr(ctx, id), -1, text, 1);
  return text;
}

// The checks run from the special to the general: no cell, array member, text, constant, then
// formula. The array test must come before the kind tests, because a member of an array shows the
// array's formula whatever its own kind is.
std::string EntryForm(SSContext* ctx, const SSCoord& at) {
  const uint32_t id = GetCell(ctx, at.column, at.row, at.sheet);
  if (id == 0) return {};
  SSCell* cell = CellPtr(ctx, id);
  if (cell->arrayForm != 0) {
    SSRange range{};
    if (!ssReadArrayEntry(ctx, cell->arrayForm, &range) || range.firstColumn == -1) return {};
    // SSCoord is filled row first while GetCell takes the column first, so the two orders must not
    // be mixed up here. The formula is printed for the array's first cell and not for the cell
    // asked about; each member therefore gives the same text.
    const SSCoord anchor{range.firstRow, range.firstColumn, range.firstSheet};
    const uint32_t top = GetCell(ctx, anchor.column, anchor.row, anchor.sheet);
    return top ? Formula(ctx, top, anchor) : std::string();
  }
  const int kind = cell->kind;
  if (kind >= 201 && kind <= 203) {
    std::string out;
    // The prefix is added only for kinds 201 to 203 and only while SSPrefixText is set; kinds 204
    // to 206 below give their display text without one.
    if (SSPrefixText)
      if (const char p = PrefixOf(SS_GET_CELL_HALIGN_CP(ctx, cell))) out += p;
    return out + DisplayText(ctx, id);
  }
  if (kind >= 204 && kind <= 206) return DisplayText(ctx, id);
  if (kind == Kind(SSCellKind::kConstant)) {
    const int style = SS_GET_CELL_STYLE_CP(ctx, cell);
    if (style == 8 || style == 10) return DisplayText(ctx, id);
    char text[kEditTextMax + 1];
    // Scientific numbers are written with a fixed 15 here, while the other styles go through
    // kGeneralFull with the cell's own precision.
    if (style == kScientific)
      FmtNumber(&ctx->numFormat, cell->value, kScientific, 15, text, sizeof text, 1);
    else
      FmtNumber(&ctx->numFormat, cell->value, kGeneralFull, SS_GET_CELL_PREC_CP(ctx, cell), text,
                sizeof text, 0);
    return text;
  }
  // Any kind not picked out above is taken to have a formula.
  return Formula(ctx, id, at);
}

}  // namespace

void WrtEntry(SSContext* ctx, int typed) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const SSCoord at = w->currentCell;
  const std::string address = getstrcord(ctx, at);
  std::string entry;
  if (typed)
    entry.assign(1, static_cast<char>(typed));
  else
    entry = EntryForm(ctx, at);
  // The address is placed first and may use the whole buffer but one byte; the entry then gets the
  // smallest of its length, kEditTextMax and the room left. The byte kept back holds the
  // terminator.
  const size_t a = std::min(address.size(), static_cast<size_t>(kEntryTextBytes - 1));
  const size_t e = std::min({entry.size(), static_cast<size_t>(kEditTextMax),
                             static_cast<size_t>(kEntryTextBytes - 1 - a)});
  std::memcpy(w->entryText, address.data(), a);
  std::memcpy(w->entryText + a, entry.data(), e);
  w->entryText[a + e] = '\0';
  w->entryAddrLength = static_cast<int16_t>(a);
  // This length includes the address: a 2-character address and a 5-character entry store 2 and 7.
  // The entry itself starts at entryAddrLength.
  w->entryLength = static_cast<int16_t>(a + e);
}

int ssGetCellEntryStr(SSContext* ctx, int16_t column, int32_t row, int16_t sheet,
                      std::string* out) {
  *out = EntryForm(ctx, SSCoord{row, column, sheet});
  if (out->size() > static_cast<size_t>(kEditTextMax)) out->resize(kEditTextMax);
  return 0;
}

}  // namespace gridwork
