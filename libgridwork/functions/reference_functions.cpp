// The reference functions: COLUMNS and ROWS (the size of a range or an
// array), OFFSET and INDIRECT (which give a reference back, pushed by the
// evaluator as a range), INDEX (an item by position, counted from 0), and
// ROW, COLUMN, SHEET and REFERENCE (where a reference points, counted from
// 1, or its text), whose cell and range arguments arrive as addresses and
// ranges rather than values.
#include <algorithm>
#include <cmath>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/names/named_ranges.h"
#include "functions/lookup_args.h"
#include "functions/text_results.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Hands the range to the evaluator as the reference result.
double ReferenceResult(SSContext* ctx, int16_t* status, SSRange** rangeResult, const SSRange& r) {
  auto* block = static_cast<SSRange*>(TaskAlloc(OwnerTask(ctx), sizeof(SSRange)));
  if (block == nullptr) return ssBltFail(status, kBltError);
  *block = r;
  *rangeResult = block;
  *status = kBltOk;
  return 0.0;
}

// The reference argument of ROW, COLUMN, SHEET and REFERENCE as a range: the
// formula's own cell when there is none (or it is circular). False with the
// status set for any other kind or a surplus argument.
bool ReferenceArg(SSContext* ctx, int16_t* status, SSRange* out) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  d.rangeWalk = 0;
  SSCoord cell = ctx->calcStack.current.addr;
  if (kind == kArgRange) {
    *out = d.range;
  } else if (kind == kArgNone || kind == kArgCircular || kind == kArgAddress) {
    if (kind == kArgAddress) cell = SSCoord{d.walkRow, d.walkColumn, d.walkSheet};
    *out = SSRange{cell.row, cell.row, cell.column, cell.sheet, cell.column, cell.sheet};
  } else {
    *status = kind;
    return false;
  }
  if (getArg(ctx, &v) != kArgNone) {
    *status = kBltTooMany;
    return false;
  }
  *status = kBltOk;
  return true;
}

// COLUMNS (rows false) and ROWS.
double ssCOLSROWS(SSContext* ctx, int16_t* status, bool rows) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 1;
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  double count = 1.0;
  if (kind == kArgRange) {
    int32_t planes = 0, r = 0, c = 0;
    if (!getArgDimensions(ctx, &planes, &r, &c)) return ssBltFail(status, kBltError);
    count = rows ? r : c;
    lookup::StopWalk(ctx);
  } else if (kind != kArgNumber && kind != kArgAddress && kind != kArgCircular) {
    return ssBltFail(status, kind);
  }
  if (getArg(ctx, &v) != kArgNone) return ssBltFail(status, kBltTooMany);
  *status = kBltOk;
  return count;
}

// An offset, height or width of OFFSET: a number (truncated), or the kind's
// failure: not-available 3, an error state passed on, other kinds 10.
bool OffsetNumber(SSContext* ctx, int16_t* status, int16_t kind, double v, double* out) {
  if (kind == kArgNumber) {
    *out = std::trunc(v);
    return true;
  }
  *status = IsSplError(ctx, kind) ? kind : kBltWrongType;
  return false;
}

}  // namespace

GW_BUILTIN_HANDLER(bltCOLUMNS) { return ssCOLSROWS(ctx, status, false); }
GW_BUILTIN_HANDLER(bltROWS) { return ssCOLSROWS(ctx, status, true); }

GW_BUILTIN_HANDLER(bltOFFSET) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 0;
  d.firstOfArray = 0;
  double v = 0.0;
  int16_t kind = getArg(ctx, &v);
  SSRange base{};
  if (kind == kArgAddress) {
    base = SSRange{d.walkRow, d.walkRow, d.walkColumn, d.walkSheet, d.walkColumn, d.walkSheet};
  } else if (kind == kArgRange) {
    base = d.range;
    d.rangeWalk = 0;
  } else {
    return ssBltFail(status, kind);
  }
  double shift[2] = {0.0, 0.0};  // rows, columns
  for (double& s : shift) {
    kind = getArg(ctx, &v);
    if (kind == kArgNone || (kind == kArgBadType && v == sSPLNOTHING))
      return ssBltFail(status, kBltObsolete);  // 16: the offset is missing
    if (!OffsetNumber(ctx, status, kind, v, &s)) return 0.0;
  }
  double size[2] = {static_cast<double>(base.lastRow - base.firstRow + 1),
                    static_cast<double>(base.lastColumn - base.firstColumn + 1)};
  for (double& extent : size) {
    kind = getArg(ctx, &v);
    if (kind == kArgNone || (kind == kArgBadType && v == sSPLNOTHING)) continue;
    if (!OffsetNumber(ctx, status, kind, v, &extent)) return 0.0;
    if (extent < 0) return ssBltFail(status, kBltNum);
  }
  const double firstRow = base.firstRow + shift[0];
  const double firstColumn = base.firstColumn + shift[1];
  const double lastRow = firstRow + size[0] - 1;
  const double lastColumn = firstColumn + size[1] - 1;
  // A height or width of 0 names no cell.
  const auto inRows = [](double r) { return r >= 0 && r < kMaxRows; };
  const auto inColumns = [](double c) { return c >= 0 && c < kMaxColumns; };
  if (!inRows(firstRow) || !inRows(lastRow) || !inColumns(firstColumn) || !inColumns(lastColumn) ||
      lastRow < firstRow || lastColumn < firstColumn)
    return ssBltFail(status, kBltRef);
  const SSRange moved{static_cast<int32_t>(firstRow),    static_cast<int32_t>(lastRow),
                      static_cast<int16_t>(firstColumn), base.firstSheet,
                      static_cast<int16_t>(lastColumn),  base.lastSheet};
  return ReferenceResult(ctx, status, rangeResult, moved);
}

GW_BUILTIN_HANDLER(bltINDEX) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 1;
  double v = 0.0;
  if (getArg(ctx, &v) != kArgRange) return ssBltFail(status, kBltError);
  int32_t planes = 0, rows = 0, columns = 0;
  getArgDimensions(ctx, &planes, &rows, &columns);
  // The held range or array, put back for the item read after the indexes.
  const int16_t rangeWalk = d.rangeWalk, arrayWalk = d.arrayWalk;
  lookup::StopWalk(ctx);
  double index[3] = {0.0, 0.0, 0.0};  // column, row, sheet
  for (int i = 0; i < 3; ++i) {
    const int16_t kind = getArg(ctx, &v);
    if (kind == kArgNumber) {
      index[i] = std::trunc(v);
    } else if (i < 2) {
      return ssBltFail(status, kind);
    } else if (kind != kArgNone) {
      return ssBltFail(status, IsSplError(ctx, kind) ? kind : kBltWrongType);
    }
  }
  // An array of rows has no plane level and a flat array no row level: each
  // counts as one.
  if (index[1] < 0 || index[1] >= std::max(rows, 1) || index[0] < 0 || index[0] >= columns)
    return ssBltFail(status, kBltRef);
  if (index[2] < 0 || index[2] >= std::max(planes, 1)) return ssBltFail(status, kBltError);
  d.rangeWalk = rangeWalk;
  d.arrayWalk = arrayWalk;
  const int16_t kind =
      getArgItemFromArray(ctx, static_cast<int32_t>(index[2]), static_cast<int32_t>(index[1]),
                          static_cast<int32_t>(index[0]), &v);
  lookup::StopWalk(ctx);
  return lookup::ItemResult(ctx, status, textFlag, kind, v);
}

GW_BUILTIN_HANDLER(bltRow) {
  SSRange r{};
  return ReferenceArg(ctx, status, &r) ? r.firstRow + 1.0 : 0.0;
}

GW_BUILTIN_HANDLER(bltColumn) {
  SSRange r{};
  return ReferenceArg(ctx, status, &r) ? r.firstColumn + 1.0 : 0.0;
}

GW_BUILTIN_HANDLER(bltSheet) {
  SSRange r{};
  return ReferenceArg(ctx, status, &r) ? r.firstSheet + 1.0 : 0.0;
}

GW_BUILTIN_HANDLER(bltRef) {
  SSRange r{};
  if (!ReferenceArg(ctx, status, &r)) return 0.0;
  char text[256];
  getfullrngstr(ctx, text, sizeof text, r);  // one address for a single cell
  return ssTextResult(ctx, textFlag, text);
}

GW_BUILTIN_HANDLER(bltIndirect) {
  *textFlag = 0;
  double v = 0.0;
  if (getArg(ctx, &v) != kArgText) return ssBltFail(status, kBltError);
  const SSCoord self = ctx->calcStack.current.addr;
  SSRelRange rel{};
  if (!ssPrsRArea(ctx, SharedText(ctx, ssArgStringId(v)), &rel, self.sheet))
    return ssBltFail(status, kBltError);
  if (rngIsRelative(ctx, rel)) makeRngRelative(ctx, &rel, self);
  SSRange r{};
  RRngToRng(ctx, rel, &r, self);
  return ReferenceResult(ctx, status, rangeResult, r);
}

}  // namespace gridwork
