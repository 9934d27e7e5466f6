// Object redisplay. Least bodies until the sheet objects land: no sheet
// has objects, so nothing is drawn over the cells.
#include "objects/object_redisplay.h"

namespace gridwork {

void ssRedispObjectsInRect(SSContext*, const SSRect*) {}
void RedisplayAllObjs(SSContext*) {}

}  // namespace gridwork
