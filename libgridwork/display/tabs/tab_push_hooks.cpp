// The strip's push callbacks: each calls its body through the slot
// (tab_push_hooks.h); an empty slot ignores the push.
#include "display/tabs/tab_push_hooks.h"

#include "display/tabs/sheet_tabs.h"

namespace gridwork {

namespace {
constinit SSTabPushHooks hooks{};

void call(WqCallbackFunc body, WqWidget widget, TaskId task) {
  if (body) body(widget, task);
}
}  // namespace

SSTabPushHooks& ssTabPushHooks() { return hooks; }

void PPushed(WqWidget tab, TaskId task) { call(hooks.pushed, tab, task); }
void cbackNew(WqWidget button, TaskId task) { call(hooks.newSheet, button, task); }
void cbackAllLeft(WqWidget button, TaskId task) { call(hooks.allLeft, button, task); }
void cbackLeft(WqWidget button, TaskId task) { call(hooks.left, button, task); }
void cbackRight(WqWidget button, TaskId task) { call(hooks.right, button, task); }
void cbackAllRight(WqWidget button, TaskId task) { call(hooks.allRight, button, task); }

}  // namespace gridwork
