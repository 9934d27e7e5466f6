// The walks over the format tables' attribute indexes: every column format,
// every row format and every non-zero slot (a plain slot stands for the
// default cell attribute, index 0).
#include "model/formats/format_attr_walk.h"

#include "model/formats/cell_formats.h"

namespace gridwork {

void ssForEachFormatAttrDex(SSContext* ctx, int sheet, SSAttrDexVisitor visit, void* data) {
  for (int isRow = 0; isRow <= 1; ++isRow) {
    const SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
    if (table == nullptr) continue;
    for (const SSRowColBucket* bucket : table->buckets) {
      for (int i = 0; bucket != nullptr && i < bucket->count; ++i) {
        const SSRowColFormat& e = bucket->entries[i];
        visit(data, e.attr);
        for (int c = 0; c < e.slotCount; ++c)
          if (e.slots[c] != kSlotNone) visit(data, AttrOfSlot(e.slots[c]));
      }
    }
  }
}

void ssMapFormatAttrDex(SSContext* ctx, int sheet, SSAttrDexMapper map, void* data) {
  for (int isRow = 0; isRow <= 1; ++isRow) {
    SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
    if (table == nullptr) continue;
    for (SSRowColBucket* bucket : table->buckets) {
      for (int i = 0; bucket != nullptr && i < bucket->count; ++i) {
        SSRowColFormat& e = bucket->entries[i];
        e.attr = map(data, e.attr);
        for (int c = 0; c < e.slotCount; ++c)
          if (e.slots[c] != kSlotNone) e.slots[c] = SlotForAttr(map(data, AttrOfSlot(e.slots[c])));
      }
    }
  }
}

}  // namespace gridwork
