// The selection's common attributes. The scan reads only the cells that
// exist, the row and column format tables and the used area; the part of a
// range beyond the used area is covered by its format entries and at most
// one comparison with the default attributes. One scan runs at a time (the
// sheet tasks are cooperative), so the comparison state is process-wide.
#include "display/formats/range_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/formats/format_queries.h"
#include "display/formats/format_ranges.h"
#include "formula/range_lists.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formats/format_arrays.h"
#include "model/messages/messages.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

// The comparison state of the running scan.
struct Comparison {
  // The first set taken since the last reset. Later sets are compared with this one, not with each
  // other, and it stays until the next reset.
  SSRangeState reference;
  bool nextIsFirst = true;
  int mixedCount = 0;
} compare;

// The 13 compared fields: each one's reading from an attribute index and its
// mixed value.
struct Field {
  // The mixed value is what ssGetRangeState reports when the sets differ in this field.
  int32_t SSRangeState::*member;
  int (*ofDex)(const SSContext*, uint16_t);
  int32_t mixed;
};
// Reading an attribute, comparing sets and writing the result all walk this table, so a field
// added to SSRangeState takes part only once it has a row here. Cells that differ in bold alone
// give bold 3 and the common value for the other twelve.
constexpr Field kFields[] = {
    {&SSRangeState::bold, SS_GET_BOLD_DEX, 3},
    {&SSRangeState::italic, SS_GET_ITALIC_DEX, 3},
    {&SSRangeState::underline, SS_GET_ULINE_DEX, 7},
    {&SSRangeState::face, SS_GET_FACE_DEX, 255},
    {&SSRangeState::size, SS_GET_FSIZE_DEX, 255},
    {&SSRangeState::numStyle, SS_GET_STYLE_DEX, 255},
    {&SSRangeState::precision, SS_GET_PREC_DEX, 255},
    {&SSRangeState::hAlign, SS_GET_HALIGN_DEX, 7},
    {&SSRangeState::vAlign, SS_GET_VALIGN_DEX, 7},
    {&SSRangeState::wrap, SS_GET_WRAP_TEXT_DEX, 3},
    {&SSRangeState::colour, SS_GET_COLOR_DEX, 255},
    {&SSRangeState::protection, SS_GET_PROT_DEX, 3},
    {&SSRangeState::visibility, SS_GET_VISIB_DEX, 3},
};

// The record is zeroed first, so fields outside the table come out as 0, not as left over from an
// earlier reading.
void setOfDex(SSContext* ctx, uint16_t dex, SSRangeState* out) {
  *out = SSRangeState{};
  for (const Field& f : kFields) out->*f.member = f.ofDex(ctx, dex);
}

// Order of precedence for an empty position: its slot, the row's attribute, the column's, the
// default. A slot that is present but stands for attribute 0 gives the default at once and hides
// both formats: with row attribute 4 and such a slot the result is defAttrDex, not 4.
uint16_t dexOfEntries(SSContext* ctx, int32_t column, const SSRowColFormat* row,
                      const SSRowColFormat* col) {
  if (row != nullptr && column < row->slotCount && row->slots[column] != 0) {
    const uint16_t dex = AttrOfSlot(row->slots[column]);
    return dex != 0 ? dex : ctx->defAttrDex;
  }
  if (row != nullptr && row->attr != 0) return row->attr;
  if (col != nullptr && col->attr != 0) return col->attr;
  return ctx->defAttrDex;
}

// The state of one scan: the sets, the flags and the format tables.
struct Scan {
  SSContext* ctx;
  SSRangeState mixed{};
  SSRangeState set{};
  SSRangeState first{};
  // Attribute of the last cell compared, kept across sheets and ranges. The start value -1 equals
  // no 16-bit index, so the first cell is always compared.
  int32_t lastCellAttr = -1;
  // Indexed directly by row and column number. CreateFormatArrayFromRowCol fills both for each
  // sheet part; a null entry means no format.
  std::vector<SSRowColFormat*> rows = std::vector<SSRowColFormat*>(kFormatRowSlots);
  std::vector<SSRowColFormat*> cols = std::vector<SSRowColFormat*>(kFormatColumnSlots);

  void take() { CheckForMixedAttrs(ctx, &mixed, &set, &first); }
  void fromEntries(int32_t row, int32_t column) {
    // The sheet is left at 0 because the entries passed in already belong to the right sheet and
    // only the column of the position is read.
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    getNullCellAttrsFromPassFrmt(ctx, &at, &set, rows[static_cast<size_t>(row)],
                                 cols[static_cast<size_t>(column)]);
    take();
  }

  // Compares one sheet of one range in three steps: the positions of the main block, the split-off
  // parts to the right and below by their format entries, and last the default attributes, if
  // either part has a position without any format.
  void sheetPart(const SSRange& whole, int sheet) {
    const SSDocGlobals* g = ctx->docGlobals;
    SSRange r = whole;
    r.firstSheet = r.lastSheet = static_cast<int16_t>(sheet);
    // The bounds index the format arrays, so a start of -1 must become 0 before anything reads
    // them.
    r.firstRow = std::max(r.firstRow, 0);
    r.firstColumn = std::max<int16_t>(r.firstColumn, 0);
    r.lastRow = std::min(r.lastRow, kMaxRows - 1);
    r.lastColumn = std::min<int16_t>(r.lastColumn, kMaxColumns - 1);
    int highRow = -1, highCol = -1;
    CreateFormatArrayFromRowCol(ctx, &r, rows.data(), cols.data(), &highRow, &highCol);
    SSRange* right = nullptr;
    SSRange* lower = nullptr;
    ssSplitRangesForFormat(ctx, &r, &right, &lower);
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row) {
      // An unformatted row well below the used area ends the walk. With the last used row 50, row
      // 51 is still read and stands for the empty rows, and row 52 ends it. The first row is
      // exempt, so a range that starts far below still yields a set.
      if (rows[static_cast<size_t>(row)] == nullptr && row > g->lastRow + 1 && row > r.firstRow)
        break;
      const uint32_t table = ssGetRowTable(ctx, sheet, row);
      // Both 0 and -1 mean the row has no cells, which saves a GetCell for each column.
      const bool hasCells = table != 0 && static_cast<int32_t>(table) != -1;
      for (int32_t c = r.firstColumn; c <= r.lastColumn; ++c) {
        if (hasCells) {
          if (const uint32_t id = GetCell(ctx, c, row, sheet); id != 0) {
            // A set taken once flags all it can: a run of cells of one
            // attribute record is compared once.
            const uint16_t dex = CellPtr(ctx, id)->attr;
            if (dex != lastCellAttr) {
              getCellAttrsAndStyle(ctx, id, &set);
              take();
              lastCellAttr = dex;
            }
            continue;
          }
        } else if (cols[static_cast<size_t>(c)] == nullptr && c > g->lastColumn + 1 &&
                   c > r.firstColumn) {
          // The same cut to the right, made only in rows without cells: with the last used column
          // 10, column 11 is read and an unformatted column 12 ends the row.
          break;
        }
        fromEntries(row, c);
      }
    }
    bool defaultSeen = false;
    if (right != nullptr)
      defaultSeen = CheckRemainingRangeAttr(ctx, rows.data(), cols.data(), highRow, highCol, &mixed,
                                            &set, &first, right, 1) != 0;
    if (lower != nullptr) {
      // When the right part has already met an unformatted position, the lower one need not look
      // for another.
      const int seen = CheckRemainingRangeAttr(ctx, rows.data(), cols.data(), highRow, highCol,
                                               &mixed, &set, &first, lower, defaultSeen ? 0 : 1);
      defaultSeen = defaultSeen || seen != 0;
    }
    // The split hands both parts over to this scan, which must free them after their last use.
    TaskFree(OwnerTask(ctx), right);
    TaskFree(OwnerTask(ctx), lower);
    // The default set is compared here, once for both parts, because CheckRemainingRangeAttr only
    // reports that it is needed.
    if (defaultSeen) {
      getNullCellAttrs(ctx, nullptr, &set);
      take();
    }
  }
};

}  // namespace

// A null mixed record resets the comparison, which must happen before each new scan because the
// state is shared. The next set then becomes the reference and is compared with nothing. The
// result is the number of fields found mixed so far.
int CheckForMixedAttrs(SSContext*, SSRangeState* mixed, const SSRangeState* set,
                       SSRangeState* first) {
  if (mixed == nullptr) {
    compare.nextIsFirst = true;
    compare.mixedCount = 0;
    return 0;
  }
  if (compare.nextIsFirst) {
    compare.reference = *set;
    if (first != nullptr) *first = *set;
    compare.nextIsFirst = false;
    return compare.mixedCount;
  }
  for (const Field& f : kFields) {
    // A field once flagged is skipped, so mixedCount counts it a single time. Sizes 10, 12 and 10
    // flag size at the second set, and the third changes nothing.
    if (mixed->*f.member == 0 && set->*f.member != compare.reference.*f.member) {
      mixed->*f.member = 1;
      ++compare.mixedCount;
    }
  }
  return compare.mixedCount;
}

void ssGetCellAttrsAndStyle(SSContext* ctx, const SSCell* cell, SSRangeState* out) {
  setOfDex(ctx, cell->attr, out);
}

void getCellAttrsAndStyle(SSContext* ctx, uint32_t cellId, SSRangeState* out) {
  ssGetCellAttrsAndStyle(ctx, CellPtr(ctx, cellId), out);
}

// A null address asks for the default attributes; so does an address whose lookup gives 0 or less.
void getNullCellAttrs(SSContext* ctx, const SSCoord* addr, SSRangeState* out) {
  int dex = addr != nullptr ? getAttrDexForEmptyCell(ctx, addr, 0) : 0;
  if (dex <= 0) dex = ctx->defAttrDex;
  setOfDex(ctx, static_cast<uint16_t>(dex), out);
}

// Works from entries the caller already holds, with no search of the format tables, which lets a
// scan call it for each empty position.
void getNullCellAttrsFromPassFrmt(SSContext* ctx, const SSCoord* pos, SSRangeState* out,
                                  const SSRowColFormat* row, const SSRowColFormat* column) {
  if (pos == nullptr || (row == nullptr && column == nullptr)) {
    setOfDex(ctx, ctx->defAttrDex, out);
    return;
  }
  setOfDex(ctx, dexOfEntries(ctx, pos->column, row, column), out);
}

// Formatted columns are sampled at the part's first row and formatted rows at its first column, so
// the work grows with the number of formats and not with the area. Returns 1 when some position
// has neither a row nor a column format; the caller then compares the default set.
int CheckRemainingRangeAttr(SSContext* ctx, SSRowColFormat* const* rows,
                            SSRowColFormat* const* columns, int highestRow, int highestColumn,
                            SSRangeState* mixed, SSRangeState* set, SSRangeState* first,
                            const SSRange* part, int checkDefault) {
  bool check = checkDefault != 0, seen = false;
  // Whether an entry of first..last has no format of its own (those past the
  // highest formatted one have none).
  auto someUnformatted = [](SSRowColFormat* const* entries, int32_t first, int32_t last,
                            int32_t highest) {
    // Only entries up to the highest formatted one are looked at. With highest 40, a part of rows
    // 30 to 32766 is known to have unformatted rows even if 30 to 40 all have formats. With no
    // formats highest is -1 and any last of 0 or more gives true.
    for (int32_t i = std::max(first, 0); i <= std::min(last, highest); ++i)
      if (entries[i] == nullptr) return true;
    return last > highest;
  };
  auto defaultTest = [&](bool byColumns) {
    // One unformatted position is enough; after it is found the search is switched off for the
    // rest of the part.
    if (!check) return;
    // Called for an unformatted column, this looks for an unformatted row to cross it, and the
    // other way round. Only where both lack a format does the default show.
    if (byColumns ? someUnformatted(rows, part->firstRow, part->lastRow, highestRow)
                  : someUnformatted(columns, part->firstColumn, part->lastColumn, highestColumn)) {
      seen = true;
      check = false;
    }
  };
  auto compareAt = [&](int32_t row, int32_t column, const SSRowColFormat* r,
                       const SSRowColFormat* c) {
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    getNullCellAttrsFromPassFrmt(ctx, &at, set, r, c);
    CheckForMixedAttrs(ctx, mixed, set, first);
  };
  const int lastColumn = std::min<int>(part->lastColumn, highestColumn);
  // Columns past the highest formatted one are not walked, so they get their default test here.
  if (part->lastColumn > highestColumn) defaultTest(true);
  for (int c = std::max<int>(part->firstColumn, 0); c <= lastColumn; ++c) {
    if (columns[c] != nullptr)
      compareAt(part->firstRow, c, part->firstRow >= 0 ? rows[part->firstRow] : nullptr,
                columns[c]);
    else
      defaultTest(true);
  }
  const int32_t lastRow = std::min(part->lastRow, highestRow);
  if (part->lastRow > highestRow) defaultTest(false);
  for (int32_t r = std::max(part->firstRow, 0); r <= lastRow; ++r) {
    if (rows[r] != nullptr)
      compareAt(r, part->firstColumn, rows[r],
                part->firstColumn >= 0 ? columns[part->firstColumn] : nullptr);
    else
      defaultTest(false);
  }
  return seen ? 1 : 0;
}

void ssGetRangeState(SSContext* ctx, const SSRangeList* list, SSRangeState* out) {
  Scan scan{ctx};
  // The default attributes are the answer for an empty list and for ranges that lie wholly on
  // sheets past the highest one; the results below overwrite them only after a sheet was scanned.
  getNullCellAttrs(ctx, nullptr, out);
  CheckForMixedAttrs(ctx, nullptr, nullptr, nullptr);
  if (list == nullptr || list->count <= 0 || ctx->docGlobals == nullptr) return;
  const SSDocGlobals* g = ctx->docGlobals;
  bool any = false;
  for (int i = 0; i < list->count; ++i) {
    const SSRange& r = list->ranges[i];
    const int lastSheet = std::min<int>(r.lastSheet, g->highestSheet);
    for (int s = std::max<int>(r.firstSheet, 0); s <= lastSheet; ++s) {
      scan.sheetPart(r, s);
      any = true;
    }
  }
  if (!any) return;
  // A field that was never flagged has the same value in each set taken, so the last set filled
  // serves as well as the first.
  for (const Field& f : kFields)
    out->*f.member = scan.mixed.*f.member != 0 ? f.mixed : scan.set.*f.member;
}

void GetRangeStyle(SSContext* ctx, const SSRangeList* list, int32_t* style, int32_t* precision,
                   int32_t* visibility) {
  *style = 0;
  *precision = 15;
  *visibility = 0;
  if (list == nullptr || list->count <= 0) return;
  const SSDocGlobals* g = ctx->docGlobals;
  bool haveReference = false;
  SSRangeState ref{};
  for (int i = 0; i < list->count && !haveReference; ++i) {
    const SSRange& r = list->ranges[i];
    // The gathering in GetRowColStyle lasts over calls, so the call with a null range must come
    // first or an earlier query would mix into this one.
    if (RngIsRowCol(ctx, &r)) {
      GetRowColStyle(ctx, nullptr, nullptr, nullptr, nullptr);
      GetRowColStyle(ctx, &r, style, precision, visibility);
      return;
    }
    // The cell walk below stops at the used area. A range reaching past it takes part through its
    // end position, whose attributes become the reference.
    if (r.lastRow > g->lastRow || r.lastColumn > g->lastColumn) {
      const SSCoord end{r.lastRow, r.lastColumn, r.lastSheet};
      getNullCellAttrs(ctx, &end, &ref);
      haveReference = true;
    }
  }
  // Without such a range the reference is the first cell of the first range, or the attributes
  // shown at that range's end when the first position is empty.
  if (!haveReference) {
    const SSRange& r = list->ranges[0];
    if (const uint32_t id = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet); id != 0) {
      getCellAttrsAndStyle(ctx, id, &ref);
    } else {
      const SSCoord end{r.lastRow, r.lastColumn, r.lastSheet};
      getNullCellAttrs(ctx, &end, &ref);
    }
  }
  *style = ref.numStyle;
  *precision = ref.precision;
  *visibility = ref.visibility != 0 ? 1 : 0;
  bool styleOpen = true, precisionOpen = true, visibilityOpen = true;
  // Each result starts as the reference value and falls back to style 0, precision 15 or
  // visibility 0 at the first difference, for good. Styles 2, 2, 5 give 0. False means all three
  // have fallen back and nothing further can change them.
  auto decide = [&](int32_t s, int32_t p, int32_t v) {
    if (styleOpen && s != ref.numStyle) *style = 0, styleOpen = false;
    if (precisionOpen && p != ref.precision) *precision = 15, precisionOpen = false;
    if (visibilityOpen && (v != 0) != (ref.visibility != 0))
      *visibility = 0, visibilityOpen = false;
    return styleOpen || precisionOpen || visibilityOpen;
  };
  for (int i = 0; i < list->count; ++i) {
    const SSRange& r = list->ranges[i];
    if (RngIsRowCol(ctx, &r)) {
      int32_t s = 0, p = 0, v = 0;
      GetRowColStyle(ctx, nullptr, nullptr, nullptr, nullptr);
      GetRowColStyle(ctx, &r, &s, &p, &v);
      decide(s, p, v);
      return;
    }
    // Only existing cells of the used area are compared; empty positions inside it are passed
    // over.
    for (int sh = std::max<int>(r.firstSheet, 0); sh <= std::min<int>(r.lastSheet, g->highestSheet);
         ++sh)
      for (int32_t row = std::max(r.firstRow, 0); row <= std::min(r.lastRow, g->lastRow); ++row)
        for (int c = std::max<int>(r.firstColumn, 0);
             c <= std::min<int>(r.lastColumn, g->lastColumn); ++c) {
          const uint32_t id = GetCell(ctx, c, row, sh);
          if (id == 0) continue;
          SSRangeState cell{};
          getCellAttrsAndStyle(ctx, id, &cell);
          if (!decide(cell.numStyle, cell.precision, cell.visibility)) return;
        }
  }
}

// Mixed protection comes back as 3, so a nonzero result means that some of the selection has a
// protection value other than 0. The message is shown in that case only, and message 0 keeps it
// quiet. With an empty list the default attribute's protection is returned.
int GetRangeProtection(SSContext* ctx, const SSRangeList* list, int32_t* protection,
                       int32_t* visibility, int, int32_t message) {
  SSRangeState state{};
  ssGetRangeState(ctx, list, &state);
  if (protection != nullptr) *protection = state.protection;
  if (visibility != nullptr) *visibility = state.visibility;
  if (message != 0 && state.protection != 0) bellmsg(ctx, static_cast<unsigned>(message));
  return state.protection;
}

// The range is taken as a one-range list directly: a round trip through its
// text would only lose what the text cannot say.
int RngContainsProtectedCells(SSContext* ctx, const SSRange* range) {
  // The list needs a pointer to a range it may change, so it gets a local copy. The list must not
  // outlive this call.
  SSRange r = *range;
  SSRangeList list{1, &r};
  return GetRangeProtection(ctx, &list, nullptr, nullptr, 0, 0);
}

// count is written in any case, 0 when the document has no name list. nameId is written only for
// an index inside the list: with 3 names, index 3 leaves it as it was.
void SSGetNextRangeName(SSContext* ctx, int index, int32_t* count, uint32_t* nameId) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  *count = list != 0 ? zSizeArray(ctx, list) : 0;
  if (*count > 0 && nameId != nullptr && index >= 0 && index < *count)
    *nameId = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, index, nullptr));
}

// The result points into the document's own table, so a change made through it changes the
// document, and the caller must not free it.
SSColorEntry* ss_get_color_table(SSContext* ctx, int32_t* count) {
  *count = ctx->docGlobals->colorTable.count;
  return ctx->docGlobals->colorTable.entries;
}

}  // namespace gridwork
