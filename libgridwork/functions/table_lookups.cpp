// The table lookups VLOOKUP, HLOOKUP, XVLOOKUP and XHLOOKUP and the table
// form of LOOKUP: a search along the first column (or row) of a table for
// the key, then the item at the match and the offset. Positions count from
// 0: offset 1 is the table's second column (or row).
//
// A sorted search takes the cell before the first greater one, whatever
// that cell holds, and the last cell when none is greater; an unsorted
// search wants an equal cell. The X forms compare texts without regard to
// case and pass over cells in an error state, which stop the plain forms
// with their kind.
#include "functions/table_lookups.h"

#include <cstring>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/lookup_args.h"
#include "functions/lookup_index.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// The position the search stops at, or a failing status (match < 0).
struct Found {
  int32_t match = -1;
  int16_t status = kBltOk;
};

Found Scan(SSContext* ctx, const lookup::Key& key, int32_t length, bool sorted, bool skipOthers,
           bool ignoreCase) {
  for (int32_t i = 0; i < length; ++i) {
    double v = 0.0;
    const int16_t kind = getArg(ctx, &v);
    int order = 0;  // cell against key: -1 less, 0 equal, 1 greater
    if (kind == kArgNumber) {
      if (key.isText) continue;
      if (dbl_less(v, key.number)) continue;
      order = dbl_equal(v, key.number) ? 0 : 1;
    } else if (kind == kArgText) {
      if (!key.isText) continue;
      const char* text = SharedText(ctx, ssArgStringId(v));
      const int c =
          ignoreCase ? Astrcmp(text, key.text.c_str()) : std::strcmp(text, key.text.c_str());
      if (c < 0) continue;
      order = c == 0 ? 0 : 1;
    } else if (kind == kArgEmpty || skipOthers) {
      continue;
    } else {
      return {-1, kind};  // a cell in an error state
    }
    if (order == 0) return {i, kBltOk};
    if (!sorted) continue;
    if (i == 0) return {-1, kBltNa};
    return {i - 1, kBltOk};
  }
  if (!sorted || length == 0) return {-1, kBltNa};
  return {length - 1, kBltOk};
}

}  // namespace

double ssHVLOOKUP(SSContext* ctx, int16_t* status, int* textFlag, bool sorted, int32_t length,
                  int32_t offset, const lookup::Key& key, bool skipOthers, bool ignoreCase,
                  bool vertical) {
  Found found;
  const SSLookupAnswer indexed =
      sorted ? SSLookupAnswer{}
             : ssLookupIndexFind(ctx, key, length, vertical, skipOthers, ignoreCase);
  if (indexed.used)
    found = {indexed.match, indexed.status};
  else
    found = Scan(ctx, key, length, sorted, skipOthers, ignoreCase);
  if (found.match < 0) return ssBltFail(status, found.status);
  double v = 0.0;
  const int16_t kind = vertical ? getArgItemFromArray(ctx, 0, found.match, offset, &v)
                                : getArgItemFromArray(ctx, 0, offset, found.match, &v);
  lookup::StopWalk(ctx);
  ssFastForward(ctx);
  return lookup::ItemResult(ctx, status, textFlag, kind, v);
}

double ssXHVLOOKUP(SSContext* ctx, int16_t* status, int* textFlag, int x, int vertical) {
  lookup::Key key;
  if (!lookup::KeyAndTable(ctx, status, textFlag, &key)) return 0.0;
  double offset = 0.0, sorted = 1.0;
  if (!lookup::FetchWhole(ctx, status, &offset, false)) return 0.0;
  if (offset < 0) return ssBltFail(status, kBltWrongType);
  if (!lookup::FetchWhole(ctx, status, &sorted, true)) return 0.0;
  int32_t rows = 0, columns = 0;
  if (!lookup::RestartAtTable(ctx, status, &rows, &columns)) return 0.0;
  if (vertical) ssArgDesc(ctx).walkDown = 1;
  if (offset >= (vertical ? columns : rows)) return ssBltFail(status, kBltRef);
  return ssHVLOOKUP(ctx, status, textFlag, sorted != 0, vertical ? rows : columns,
                    static_cast<int32_t>(offset), key, x != 0, x != 0, vertical != 0);
}

GW_BUILTIN_HANDLER(bltVLOOKUP) { return ssXHVLOOKUP(ctx, status, textFlag, 0, 1); }
GW_BUILTIN_HANDLER(bltXVLOOKUP) { return ssXHVLOOKUP(ctx, status, textFlag, 1, 1); }
GW_BUILTIN_HANDLER(bltHLOOKUP) { return ssXHVLOOKUP(ctx, status, textFlag, 0, 0); }
GW_BUILTIN_HANDLER(bltXHLOOKUP) { return ssXHVLOOKUP(ctx, status, textFlag, 1, 0); }

}  // namespace gridwork
