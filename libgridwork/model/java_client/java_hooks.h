// The Java bridge's bodies behind the notices and follow-ups that the floors
// below it send (java_notes.h, java_followups.h). The bridge (commands/java/)
// stands above them, so the shell's wiring installs its bodies here at load;
// each notice function of the model calls its slot.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

struct SSJavaHooks {
  void (*smallHammer)(SSContext* ctx);
  void (*setCurview)(SSContext* ctx);
  void (*notifier)(SSContext* ctx, int32_t code, MoxData data);
  int (*selectionNotifyOn)(SSContext* ctx);
  void (*updateObjectInfo)(SSContext* ctx, const char* oldName, SSObject* object, int changed);
  void (*notifyNewSSTask)(SSContext* ctx, const char* title, int showState, int width, int height);
  void (*closeWindow)(SSContext* ctx);
  void (*setVariable)(SSContext* ctx, int variable, int value);
  void (*setUndoType)(SSContext* ctx);
  void (*updateNameFlags)(SSContext* ctx);
  void (*notifyChartObsolete)(SSContext* ctx, const char* name);
  void (*updatePageBreaks)(SSContext* ctx);
  int32_t (*flush)(SSContext* ctx, int allSheets);
  void (*updateRowColFormat)(SSContext* ctx, int sheet, int isRow, int number, int attr);
};

// The installed bodies (all null before the wiring ran).
SSJavaHooks& ssJavaHooks();

}  // namespace gridwork
