// Walks over the attribute indexes that a sheet's row and column formats
// hold: a reading one for the renumbering of the attribute table before
// saving, and a rewriting one for records replaced by others.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

using SSAttrDexVisitor = void (*)(void* data, uint16_t attrDex);
// The index to store in place of attrDex (attrDex itself to keep it).
using SSAttrDexMapper = uint16_t (*)(void* data, uint16_t attrDex);

// Calls visit with the attribute index of every column format and row format
// of the sheet and with every non-zero per-column index of its row formats.
void ssForEachFormatAttrDex(SSContext* ctx, int sheet, SSAttrDexVisitor visit, void* data);

// The same indexes, each replaced by what map answers for it.
void ssMapFormatAttrDex(SSContext* ctx, int sheet, SSAttrDexMapper map, void* data);

}  // namespace gridwork
