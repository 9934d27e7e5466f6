// The object lists of the sheet records.
#include "model/object_lists.h"

#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"

namespace gridwork {

// Both lookups go through the sheet record in the document globals, after the same bounds check,
// so a context without a document or sheet array gives null and a count of 0.
SSObject** ssGetObjList(SSContext* ctx, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !g->sheets || sheet < 0 || sheet >= g->sheetCount) return nullptr;
  return g->sheets[sheet].objects;
}

int ssGetNumObjs(SSContext* ctx, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !g->sheets || sheet < 0 || sheet >= g->sheetCount) return 0;
  return static_cast<int>(g->sheets[sheet].objectCount);
}

}  // namespace gridwork
