// The model's Java notices and follow-ups: each calls the bridge's body
// through its slot (java_hooks.h); an empty slot does nothing.
#include "model/java_client/java_hooks.h"

#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"

namespace gridwork {

namespace {
// constinit guarantees the nulls are in place before any dynamic initialisation, so slots filled
// by load-time code in another source file cannot be reset afterwards.
constinit SSJavaHooks hooks{};
}  // namespace

// Gives write access to the table itself, so slots can be filled one at a time and take effect at
// the next call.
SSJavaHooks& ssJavaHooks() { return hooks; }

// The hook may rebuild a window's client record, so a caller must not keep a record pointer across
// this call; NoteSlow reads w->javaClient again after it.
void SSJVSmallHammer(SSContext* ctx) {
  if (hooks.smallHammer) hooks.smallHammer(ctx);
}

void SSJVSetCurview(SSContext* ctx) {
  if (hooks.setCurview) hooks.setCurview(ctx);
}

void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data) {
  if (hooks.notifier) hooks.notifier(ctx, code, data);
}

// With an empty slot the answer is 0, meaning no selection notices are wanted.
int SSJVSelectionNotifyOn(SSContext* ctx) {
  return hooks.selectionNotifyOn ? hooks.selectionNotifyOn(ctx) : 0;
}

void SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object, int changed) {
  if (hooks.updateObjectInfo) hooks.updateObjectInfo(ctx, oldName, object, changed);
}

void SSJavaNotifyNewSSTask(SSContext* ctx, const char* title, int showState, int width,
                           int height) {
  if (hooks.notifyNewSSTask) hooks.notifyNewSSTask(ctx, title, showState, width, height);
}

void SSJVCloseWindow(SSContext* ctx) {
  if (hooks.closeWindow) hooks.closeWindow(ctx);
}

void SSJVSetVariable(SSContext* ctx, int variable, int value) {
  if (hooks.setVariable) hooks.setVariable(ctx, variable, value);
}

void SSJVSetUndoType(SSContext* ctx) {
  if (hooks.setUndoType) hooks.setUndoType(ctx);
}

void SSJVUpdateNameFlags(SSContext* ctx) {
  if (hooks.updateNameFlags) hooks.updateNameFlags(ctx);
}

// The name is handed on as the caller's pointer, not copied here, so it must stay valid until the
// hook returns.
void JavaNotifyChartObsolete(SSContext* ctx, const char* name) {
  if (hooks.notifyChartObsolete) hooks.notifyChartObsolete(ctx, name);
}

void SSJVUpdatePageBreaks(SSContext* ctx) {
  if (hooks.updatePageBreaks) hooks.updatePageBreaks(ctx);
}

// An empty slot gives -1 here, not the 0 of SSJVSelectionNotifyOn, so it differs from a hook that
// returns 0.
int32_t SSJVFlush(SSContext* ctx, int allSheets) {
  return hooks.flush ? hooks.flush(ctx, allSheets) : -1;
}

void SSJVUpdateRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr) {
  if (hooks.updateRowColFormat) hooks.updateRowColFormat(ctx, sheet, isRow, number, attr);
}

}  // namespace gridwork
