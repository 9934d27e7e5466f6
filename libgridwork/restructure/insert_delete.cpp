// Insert and delete of rows, columns and sheets: the key handler of the
// insert keys, which does nothing (inserting goes through the commands).
#include "restructure/insert_delete.h"

namespace gridwork {

int Insert_One_RowCol(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
