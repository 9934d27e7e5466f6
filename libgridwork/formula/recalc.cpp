// The recalculation driver. Until the evaluator and the recalculation queues
// land there is nothing to compute.
#include "formula/recalc.h"

namespace gridwork {

void ReCalc(SSContext*) {}

}  // namespace gridwork
