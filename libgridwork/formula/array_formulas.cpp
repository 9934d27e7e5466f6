// The array-formula table. Only the idle-time shrink is present so far; it has
// nothing to remove until array formulas can be entered.
#include "formula/array_formulas.h"

namespace gridwork {

void shrinkArrayFormulaTable(SSContext*) {}

}  // namespace gridwork
