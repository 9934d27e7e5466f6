// The array-formula table of a document (16-byte entries in its own growable
// array). The context keeps a flag that freed entries wait to be removed; the
// idle pass shrinks the table and clears it.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The array-formula state of the sheet context.
struct SSArrayFormulaState {
  int32_t tableNeedsShrink;  // set when an entry is freed or the document is reset
};

// Drops the array formula that the cell belongs to.
void deleteArrayFormula(SSContext* ctx, uint32_t cellId);

// Removes freed entries and relinks the cells of the entries that moved down.
void shrinkArrayFormulaTable(SSContext* ctx);

}  // namespace gridwork
