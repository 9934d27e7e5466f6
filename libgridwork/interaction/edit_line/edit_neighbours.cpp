// Whether the document writes numbers the English way, which decides if a
// typed "." may start point mode.
#include "interaction/edit_line/edit_neighbours.h"

#include "host/texts.h"
#include "model/ss_context.h"

namespace gridwork {

int ModeIsEnglish(SSContext* ctx) {
  const char decimal = ctx->locale && ctx->locale->decimalChar ? ctx->locale->decimalChar : '.';
  return decimal == '.' ? 1 : 0;
}

}  // namespace gridwork
