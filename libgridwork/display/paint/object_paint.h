// The display's bodies of the object floor's redraw calls (objects/redraw_hooks.h),
// under the same names; the shell's wiring installs them.
#pragma once

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;

namespace objectpaint {
void ssTagDamagedObjects(SSContext* ctx, SSObject* object, int index);
void SSDrawGraphicObj(SSContext* ctx, SSObject* object, const SSRect* clip);
void ssHandleRandomObjUpdate(SSContext* ctx, const SSObject* old, SSObject* object, int notRead);
void ssResetGraphicObjRgns(SSContext* ctx);
void RedisplayGraphObj(SSContext* ctx, SSObject* object);
void ssRedispDamagedObjs(SSContext* ctx, SSObject* object, int markFlag);
}  // namespace objectpaint

}  // namespace gridwork
