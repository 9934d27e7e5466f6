// The drawing bodies behind the redraw calls of the object life cycle
// (redraw_calls.h, object_redisplay.h): the display and the drags stand above
// the objects, so the shell's wiring installs their bodies here at load; each
// call of this floor goes through its slot.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;

struct SSObjectRedrawHooks {
  void (*tagDamagedObjects)(SSContext* ctx, SSObject* object, int index);
  void (*drawGraphicObj)(SSContext* ctx, SSObject* object, const SSRect* clip);
  void (*handleRandomObjUpdate)(SSContext* ctx, const SSObject* old, SSObject* object, int notRead);
  void (*resetGraphicObjRgns)(SSContext* ctx);
  void (*redisplayGraphObj)(SSContext* ctx, SSObject* object);
  void (*redispDamagedObjs)(SSContext* ctx, SSObject* object, int markFlag);
  void (*drawFinalDragOutline)(SSContext* ctx, const SSRect& rect);
};

// The installed bodies (all null before the wiring ran).
SSObjectRedrawHooks& ssObjectRedrawHooks();

}  // namespace gridwork
