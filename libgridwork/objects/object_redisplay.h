// Redrawing the objects placed on a sheet over the cells.
#pragma once

namespace gridwork {

struct SSContext;
struct SSRect;

// Redraws the current sheet's objects on screen that meet the rectangle,
// clipped to it.
void ssRedispObjectsInRect(SSContext* ctx, const SSRect* rect);
// Redraws, in every window showing the current sheet, its objects marked
// for redrawing, and clears the marks.
void RedisplayAllObjs(SSContext* ctx);

}  // namespace gridwork
