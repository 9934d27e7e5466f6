// Recalculation of a document.
#pragma once

namespace gridwork {

struct SSContext;

// Recalculates the document in its calculation order.
void ReCalc(SSContext* ctx);

}  // namespace gridwork
