// Insert and delete of rows, columns and sheets: the key handler of the
// insert keys, which does nothing (inserting goes through the commands).
#include "restructure/insert_delete.h"

namespace gridwork {

int Insert_One_RowCol(SSContext*, int32_t) { return 0; }

// Least bodies (weak) until the structural operations land: each refuses.
__attribute__((weak)) int InsertRows(SSContext*, SSRange*, int32_t) { return 0; }
__attribute__((weak)) int InsertCols(SSContext*, SSRange*, int32_t) { return 0; }
__attribute__((weak)) int DeleteRows(SSContext*, SSRange*) { return 0; }
__attribute__((weak)) int DeleteCols(SSContext*, SSRange*) { return 0; }
__attribute__((weak)) int DeleteSheets(SSContext*, SSRange*) { return 0; }

}  // namespace gridwork
