// The database view: the current view shows the heading row and the
// selected records only. The view text is built as long as the selection
// needs (one row number per record), so no selected record is left out.
// Before it is shown the current view is kept as a temporary view, which
// leaving the database view copies back.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "functions/db_criteria.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "restructure/db_records.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {

int DbCreateView(SSContext* ctx, const SSRange* database, const SSRange* criteria,
                 const char* columns) {
  std::vector<int32_t> rows(kDbRowListSize, -1);
  if (!GetRowList(ctx, database, criteria, rows.data(), 0)) return 0;
  const int32_t dataRows = std::min(ctx->db.dataRows, kDbRowListSize);
  std::string text = std::to_string(database->firstRow + 1);
  for (int32_t i = 0; i < dataRows; ++i)
    if (rows[i] != -1) text += "," + std::to_string(rows[i] + 1);
  text += ',';
  if (columns != nullptr && columns[0] != '\0')
    text += columns;
  else
    text += getcolstr(ctx, database->firstColumn) + "-" + getcolstr(ctx, database->lastColumn);
  return ViewSelect(ctx, text.c_str());
}

void SaveCurViewForDb(SSContext* ctx) {
  SSDbState& st = ctx->db;
  if (st.savedView[0] != '\0') {
    // The kept view is a temporary one: it goes from that list, so a second
    // database view leaves only its own.
    std::string name;
    int16_t sheet = 0;
    if (PrsViewPlate(ctx, st.savedView, &name, &sheet)) DelTempView(ctx, name.c_str(), sheet);
    st.savedView[0] = '\0';
  }
  const int16_t sheet = ssCurrentCell(ctx).sheet;
  std::string name;
  for (int n = 1;; ++n) {
    name = "zzz" + std::to_string(n);
    if (GetView(ctx, name.c_str(), sheet) < 0 && GetTempView(ctx, name.c_str(), sheet) < 0) break;
  }
  const std::string full = getplatestr(ctx, sheet, false) + name;
  if (full.size() >= static_cast<size_t>(kDbSavedViewMax)) return;
  SaveTempView(ctx, 1, 1, name.c_str(), 1, sheet, 1);
  const int i = GetTempView(ctx, name.c_str(), sheet);
  if (i < 0) return;
  std::memcpy(st.savedView, full.c_str(), full.size() + 1);
  if (SSView* v = ssViewOf(ctx, ssViewIdAt(ctx, i, true))) v->viewFlags |= kViewNotWritten;
}

}  // namespace gridwork
