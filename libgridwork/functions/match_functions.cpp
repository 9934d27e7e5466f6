// MATCH (the position of a key in a line, counted from 1), LOOKUP (a table
// form over the table search, and a vector form with a result vector) and
// CHOOSE (the value at a position of a flat list, counted from 0).
//
// MATCH's type 1 wants the line ascending and takes the cell before the
// first greater one, -1 descending and the cell before the first smaller
// one, 0 an equal cell (a text key with pattern characters matched as a
// glob pattern without regard to case); any other type only stops at an
// equal cell and otherwise takes the last.
#include <cstring>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/glob_match.h"
#include "functions/lookup_args.h"
#include "functions/table_lookups.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// A cell compared with the key: -1 less, 0 equal, 1 greater; 2 when the
// cell is of the other type (or empty, or in an error state) and skipped.
int Compare(SSContext* ctx, const lookup::Key& key, int16_t kind, double v) {
  if (kind == kArgNumber && !key.isText) {
    if (dbl_equal(v, key.number)) return 0;
    return v < key.number ? -1 : 1;
  }
  if (kind == kArgText && key.isText) {
    const int c = Astrcmp(SharedText(ctx, ssArgStringId(v)), key.text.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return 2;
}

// The search of MATCH; the match position from 0, or -1 with the status.
int32_t ssMATCH(SSContext* ctx, int16_t* status, int type, int32_t length, const lookup::Key& key) {
  const bool pattern = type == 0 && key.isText && hasGlobChars(ctx, key.text.c_str());
  for (int32_t i = 0; i < length; ++i) {
    double v = 0.0;
    const int16_t kind = getArg(ctx, &v);
    if (pattern && kind == kArgText) {
      SSGlobRecord g{SharedText(ctx, ssArgStringId(v)), key.text.c_str(), 1, 0, 0};
      if (SSGlobStrCmp(ctx, &g)) return i;
      continue;
    }
    const int c = Compare(ctx, key, kind, v);
    if (c == 0) return i;
    if ((c == 1 && type == 1) || (c == -1 && type == -1)) {
      if (i > 0) return i - 1;
      *status = kBltNa;  // the first cell is already past the key
      return -1;
    }
  }
  if (type == 0 || length == 0) {
    *status = kBltNa;
    return -1;
  }
  return length - 1;
}

// The search of LOOKUP's vector form: the last cell not greater than the key
// before the first greater one; -1 with status 3 when there is none.
int32_t ssMATCH_Vctr(SSContext* ctx, int16_t* status, int32_t length, const lookup::Key& key) {
  int32_t best = -1;
  for (int32_t i = 0; i < length; ++i) {
    double v = 0.0;
    const int16_t kind = getArg(ctx, &v);
    const int c = Compare(ctx, key, kind, v);
    if (c == 2) continue;
    if (c == 0) return i;
    if (c == 1) break;
    best = i;
  }
  if (best < 0) *status = kBltNa;
  return best;
}

// A held line of one row or one column: its cell count and whether it runs
// down; false when it is neither.
bool VectorShape(SSContext* ctx, int32_t* length, bool* down) {
  int32_t planes = 0, rows = 0, columns = 0;
  if (!getArgDimensions(ctx, &planes, &rows, &columns) || (rows != 1 && columns != 1)) return false;
  *down = columns < rows;
  *length = *down ? rows : columns;
  return true;
}

double LookupVector(SSContext* ctx, int16_t* status, int* textFlag, const lookup::Key& key) {
  *status = kBltError;
  int32_t length = 0;
  bool down = false;
  if (!VectorShape(ctx, &length, &down)) return ssBltFail(status, kBltWrongType);
  ssArgDesc(ctx).walkDown = down ? 1 : 0;
  const int32_t best = ssMATCH_Vctr(ctx, status, length, key);
  if (best < 0) return 0.0;
  lookup::StopWalk(ctx);
  if (!lookup::FetchTable(ctx, status)) return 0.0;
  *status = kBltError;
  int32_t results = 0;
  bool resultDown = false;
  if (!VectorShape(ctx, &results, &resultDown) || results != length)
    return ssBltFail(status, kBltWrongType);
  double v = 0.0;
  const int16_t kind = resultDown ? getArgItemFromArray(ctx, 0, best, 0, &v)
                                  : getArgItemFromArray(ctx, 0, 0, best, &v);
  lookup::StopWalk(ctx);
  return lookup::ItemResult(ctx, status, textFlag, kind, v);
}

}  // namespace

GW_BUILTIN_HANDLER(bltLOOKUP) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 0;
  d.firstOfArray = 0;
  int count = 0;
  for (double v = 0.0; getArg(ctx, &v) != kArgNone; ++count) lookup::StopWalk(ctx);
  InitArgDesc(ctx, 1);
  if (count == 1) return ssBltFail(status, kBltObsolete);  // 16: the vector is missing
  if (count == 0 || count > 3) return ssBltFail(status, kBltTooMany);
  d.expandArrays = 1;
  lookup::Key key;
  if (!lookup::FetchKey(ctx, status, &key) || !lookup::FetchTable(ctx, status)) return 0.0;
  if (count == 3) return LookupVector(ctx, status, textFlag, key);
  *status = kBltError;
  int32_t planes = 0, rows = 0, columns = 0;
  if (!getArgDimensions(ctx, &planes, &rows, &columns)) return 0.0;
  const bool vertical = columns < rows;
  const int32_t last = vertical ? columns - 1 : rows - 1;
  if (last < 0) return ssBltFail(status, kBltWrongType);
  d.walkDown = vertical ? 1 : 0;
  return ssHVLOOKUP(ctx, status, textFlag, true, vertical ? rows : columns, last, key, true, true,
                    vertical);
}

GW_BUILTIN_HANDLER(bltMATCH) {
  lookup::Key key;
  if (!lookup::KeyAndTable(ctx, status, textFlag, &key)) return 0.0;
  double type = 1.0;
  if (!lookup::FetchWhole(ctx, status, &type, true)) return 0.0;
  int32_t rows = 0, columns = 0;
  if (!lookup::RestartAtTable(ctx, status, &rows, &columns)) return 0.0;
  const bool down = rows > columns;
  ssArgDesc(ctx).walkDown = down ? 1 : 0;
  const int32_t match = ssMATCH(ctx, status, static_cast<int>(type), down ? rows : columns, key);
  if (match < 0) return 0.0;
  lookup::StopWalk(ctx);
  ssFastForward(ctx);
  *status = kBltOk;
  return match + 1;
}

GW_BUILTIN_HANDLER(bltCHOOSE) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 1;
  d.expandArrays = 1;  // the list is one flat sequence of values
  double position = 0.0;
  if (!lookup::FetchWhole(ctx, status, &position, false)) return 0.0;
  if (position < 0) return ssBltFail(status, kBltNum);
  double v = 0.0;
  int16_t kind = kArgNone;
  for (double i = 0; i <= position; ++i) {
    kind = getArg(ctx, &v);
    if (kind == kArgNone) return ssBltFail(status, kBltTooMany);  // the list ran out
  }
  lookup::StopWalk(ctx);
  ssFastForward(ctx);
  if (kind == kArgText) return ssStringResult(ctx, textFlag, ssArgStringId(v));
  if (kind == kArgNumber) return v;
  return ssBltFail(status, kBltError);
}

}  // namespace gridwork
