// Point mode. ssPointModeOn reads the state; the rest are least bodies
// (weak) until point mode lands: nothing turns it on, so they have nothing
// to leave, write or move.
#include "interaction/point_mode.h"

#include <cstdio>

#include "formula/ref_text.h"
#include "model/ss_context.h"

namespace gridwork {

int ssPointModeOn(SSContext* ctx) { return ctx->pointMode.on != 0 ? 1 : 0; }

__attribute__((weak)) void PointOff(SSContext* ctx) { ctx->pointMode.on = 0; }

__attribute__((weak)) void ssGetPointRangeStr(SSContext* ctx, char* out, int size,
                                              const SSRange* range, const SSRange*, const char*) {
  getfullrngstr(ctx, out, static_cast<size_t>(size), *range);
}

__attribute__((weak)) int ssPointModeArrow(SSContext*, int, int, SSCoord*, int) { return 0; }

}  // namespace gridwork
