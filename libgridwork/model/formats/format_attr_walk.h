// A walk over the attribute indexes that a sheet's row and column formats
// hold, for the renumbering of the attribute table before saving.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

using SSAttrDexVisitor = void (*)(void* data, uint16_t attrDex);

// Calls visit with the attribute index of every column format and row format
// of the sheet and with every non-zero per-column index of its row formats.
void ssForEachFormatAttrDex(SSContext* ctx, int sheet, SSAttrDexVisitor visit, void* data);

}  // namespace gridwork
