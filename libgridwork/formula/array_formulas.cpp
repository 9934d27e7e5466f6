// The array-formula table. Until array formulas can be entered the table
// holds no entry: there is nothing to shrink or to drop.
#include "formula/array_formulas.h"

namespace gridwork {

void shrinkArrayFormulaTable(SSContext*) {}

void deleteArrayFormula(SSContext*, uint32_t) {}

}  // namespace gridwork
