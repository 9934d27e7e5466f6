// The hooks of the lower floors, installed from the top floor: each slot gets
// the body of the floor above that serves it.
#include "shell/wiring.h"

#include "commands/clipboard_commands.h"
#include "commands/java/java_bridge.h"
#include "display/paint/object_paint.h"
#include "display/tabs/tab_push_hooks.h"
#include "formula/compiler/builtin_table.h"
#include "functions/builtin_handlers.h"
#include "interaction/drag_modes.h"
#include "interaction/sheet_tab_pushes.h"
#include "model/java_client/java_hooks.h"
#include "objects/redraw_hooks.h"
#include "restructure/transfer_hooks.h"

namespace gridwork {

namespace {

constexpr SSBuiltinHandler kBuiltinHandlers[kBuiltinRows] = {
#define GW_BUILTIN(row, name, help, flags, handler) &handler,
#define GW_CALL_THROUGH(row, flags, handler) &handler,
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};

}  // namespace

void ssWireHooks() {
  for (int row = 0; row < kBuiltinRows; ++row) Zbuiltins[row].handler = kBuiltinHandlers[row];
  ssJavaHooks() = {
      .smallHammer = &javabridge::SSJVSmallHammer,
      .setCurview = &javabridge::SSJVSetCurview,
      .notifier = &javabridge::SSJVNotifier,
      .selectionNotifyOn = &javabridge::SSJVSelectionNotifyOn,
      .updateObjectInfo = &javabridge::SSJavaUpdateObjectInfo,
      .notifyNewSSTask = &javabridge::SSJavaNotifyNewSSTask,
      .closeWindow = &javabridge::SSJVCloseWindow,
      .setVariable = &javabridge::SSJVSetVariable,
      .setUndoType = &javabridge::SSJVSetUndoType,
      .updateNameFlags = &javabridge::SSJVUpdateNameFlags,
      .notifyChartObsolete = &javabridge::JavaNotifyChartObsolete,
      .updatePageBreaks = &javabridge::SSJVUpdatePageBreaks,
      .flush = &javabridge::SSJVFlush,
      .updateRowColFormat = &javabridge::SSJVUpdateRowColFormat,
  };
  ssObjectRedrawHooks() = {
      .tagDamagedObjects = &objectpaint::ssTagDamagedObjects,
      .drawGraphicObj = &objectpaint::SSDrawGraphicObj,
      .handleRandomObjUpdate = &objectpaint::ssHandleRandomObjUpdate,
      .resetGraphicObjRgns = &objectpaint::ssResetGraphicObjRgns,
      .redisplayGraphObj = &objectpaint::RedisplayGraphObj,
      .redispDamagedObjs = &objectpaint::ssRedispDamagedObjs,
      .drawFinalDragOutline = &dragbodies::ssDrawFinalDragOutline,
  };
  ssTabPushHooks() = {
      .pushed = &tabpushes::PPushed,
      .newSheet = &tabpushes::cbackNew,
      .allLeft = &tabpushes::cbackAllLeft,
      .left = &tabpushes::cbackLeft,
      .right = &tabpushes::cbackRight,
      .allRight = &tabpushes::cbackAllRight,
  };
  ssTransferHooks() = {
      .winXferIn = &clipboard::ssDoWinXferIn,
      .winXferPaste = &clipboard::ssDoWinXferPaste,
  };
}

namespace {
[[maybe_unused]] const bool wired = (ssWireHooks(), true);
}  // namespace

}  // namespace gridwork
