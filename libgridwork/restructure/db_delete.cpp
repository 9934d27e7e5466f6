// Deleting database records. The selected rows come in runs of consecutive
// rows; each run is emptied (formats kept) and the block of kept records
// below it, up to the next run or the database's end, is cut and moved up
// to the first free row, so every reference to a kept record follows it.
#include <algorithm>
#include <vector>

#include "functions/db_criteria.h"
#include "model/ss_context.h"
#include "restructure/cell_moves.h"
#include "restructure/db_extract.h"
#include "restructure/db_records.h"
#include "restructure/range_clear.h"

namespace gridwork {

int DbDelete(SSContext* ctx, SSRange* database, const SSRange* criteria) {
  std::vector<int32_t> rows(kDbRowListSize, -1);
  if (!GetRowList(ctx, database, criteria, rows.data(), 0)) return 0;
  const int32_t dataRows = std::min(ctx->db.dataRows, kDbRowListSize);
  const int32_t n = CompressRowList(ctx, rows.data(), dataRows);
  const SSRange db = *database;
  auto span = [&](int32_t first, int32_t last) {
    return SSRange{first, last, db.firstColumn, db.firstSheet, db.lastColumn, db.firstSheet};
  };
  int32_t target = n > 0 ? rows[0] : 0;
  for (int32_t i = 0; i < n;) {
    int32_t j = i;
    while (j + 1 < n && rows[j + 1] == rows[j] + 1) ++j;
    const SSRange run = span(rows[i], rows[j]);
    RangeDelete(ctx, &run, 997, 0);
    const int32_t first = rows[j] + 1;
    if (first > db.lastRow) break;
    const int32_t last = j + 1 < n ? rows[j + 1] - 1 : db.lastRow;
    const SSRange block = span(first, last);
    SSRange to = span(target, target);
    DoPasteCut(ctx, &block, &to, 0);
    target += last - first + 1;
    i = j + 1;
  }
  database->lastRow -= n;
  return 1;
}

}  // namespace gridwork
