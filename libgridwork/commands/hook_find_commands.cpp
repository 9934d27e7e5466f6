// The hook, callback, find-and-replace and live-feed commands of the macro
// layer.
//
// Hooks are the document's pairs of a hook name and a macro name, kept in
// order of creation and saved with it as one "*HOOK" line each; a pair given
// without a hook name is "DEFAULT". The four callback macros (selection,
// double click, load cell, Return) are set for the document or enabled for
// the process, and read back. Find and replace runs the window's own
// search (FindReplace) over a range or the used area. The live-feed commands
// reset the real-time cells now or later, and recalculate the cells that
// contribute to a feed.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/hook_find_commands.h"
#include "commands/name_commands.h"
#include "display/paint/cell_cursor.h"
#include "display/window_fit.h"
#include "files/hook_lines.h"
#include "formula/command_prompt.h"
#include "formula/formula_links.h"
#include "formula/range_lists.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "host/memory.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/find_replace.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "interaction/work_events.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_format.h"
#include "model/messages/message_numbers.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "state/macro_state.h"

namespace gridwork {

namespace {

constexpr size_t kHookTextMax = 1024;
constexpr const char* kDefaultHook = "DEFAULT";

// A[i] as a hook text, or the fallback when absent.
std::string hookText(MoxData a, int i, const char* fallback) {
  if (!ssMoxArgPresent(a, i)) return fallback;
  return ssMoxTextArg(a, i, kHookTextMax);
}

int findHook(const SSTextPairList& hooks, const std::string& name) {
  for (int32_t i = 0; i < hooks.count; ++i)
    if (hooks.entries[i].first != nullptr && name == hooks.entries[i].first) return i;
  return -1;
}

void removeHook(SSContext* ctx, SSTextPairList& hooks, int at) {
  const TaskId task = OwnerTask(ctx);
  TaskFree(task, hooks.entries[at].first);
  TaskFree(task, hooks.entries[at].second);
  for (int32_t i = at + 1; i < hooks.count; ++i) hooks.entries[i - 1] = hooks.entries[i];
  if (--hooks.count == 0) {
    TaskFree(task, hooks.entries);
    hooks.entries = nullptr;
  } else if (void* shrunk = TaskRealloc(task, hooks.entries,
                                        sizeof(SSTextPair) * static_cast<size_t>(hooks.count))) {
    hooks.entries = static_cast<SSTextPair*>(shrunk);
  }
}

bool holdsLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// 1155.
MoxData SSMoxGetHook(SSContext* ctx, MoxData a) {
  const std::string name = hookText(a, 0, kDefaultHook);
  const SSTextPairList& hooks = ctx->docGlobals->hooks;
  const int at = findHook(hooks, name);
  if (at < 0) return 0;
  const char* macro = hooks.entries[at].second;
  return WqAddStrToArray(WqMakeArray(1), 0, macro != nullptr ? macro : "");
}

// 1154: no macro removes the hook, or adds it with an empty macro when the
// document has none of that name.
void SSMoxSetHook(SSContext* ctx, MoxData a) {
  const bool hasMacro = ssMoxArgPresent(a, 0);
  const std::string macro = hasMacro ? ssMoxTextArg(a, 0, kHookTextMax) : std::string();
  const std::string name = hookText(a, 1, kDefaultHook);
  // Each hook is one line of the native file: a line break would write
  // lines of its own into it.
  if (holdsLineBreak(macro) || holdsLineBreak(name))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Hook cannot hold a line break"));
  // The line gives the hook name as its first word: a blank in it, or an
  // empty name, would come back from the file as another hook.
  if (name.empty() || name.find(' ') != std::string::npos)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Hook name must be one word"));
  SSTextPairList& hooks = ctx->docGlobals->hooks;
  const int at = findHook(hooks, name);
  if (at < 0) {
    SSAddHook(ctx, &hooks, name.c_str(), macro.c_str());
    return;
  }
  if (!hasMacro) {
    removeHook(ctx, hooks, at);
    return;
  }
  auto* copy =
      static_cast<char*>(TaskRealloc(OwnerTask(ctx), hooks.entries[at].second, macro.size() + 1));
  if (copy == nullptr) return;
  std::memcpy(copy, macro.c_str(), macro.size() + 1);
  hooks.entries[at].second = copy;
}

// 1042: kinds 1-4 set a callback (document flag set: its document macro,
// else only whether the process-wide one runs), kinds 9-12 read one.
MoxData SSMoxSetCallbackState(SSContext* ctx, MoxData a) {
  static constexpr int kIndexOfKind[] = {callback::kSelect, callback::kDoubleClick,
                                         callback::kLoadCell, callback::kReturn};
  const int kind = ssMoxIntArg(a, 0, 0);
  if (kind >= 9 && kind <= 12) {
    const int index = kIndexOfKind[kind - 9];
    const char* stored = ctx->docGlobals->callbackMacros[index];
    if ((ctx->macro.callbackFlags[index] & callback::kEnabled) == 0 || stored == nullptr ||
        *stored == '\0')
      return 0;
    return WqMakeStrData(-1, stored);
  }
  if (kind < 1 || kind > 4) return 0;
  const int index = kIndexOfKind[kind - 1];
  const std::string name = ssMoxTextArg(a, 2, kHookTextMax);
  const bool named = !name.empty();
  uint32_t& bits = ctx->macro.callbackFlags[index];
  if (ssMoxIntArg(a, 1, 0) == 0) {
    bits = named ? bits | callback::kGlobal : bits & ~callback::kGlobal;
    return 0;
  }
  // The document keeps the name as one line of its native file.
  if (holdsLineBreak(name))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Callback macro cannot hold a line break"));
  const bool temporary = ssMoxIntArg(a, 3, 0) != 0;
  char*& stored = ctx->docGlobals->callbackMacros[index];
  char* copy = named ? TaskText(ctx, name.c_str()) : nullptr;
  if (named && copy == nullptr) return 0;
  TaskFree(OwnerTask(ctx), stored);
  stored = copy;
  bits &= ~(callback::kEnabled | callback::kKept | callback::kFromFile);
  if (named) bits |= temporary ? callback::kEnabled : callback::kEnabled | callback::kKept;
  return 0;
}

// 1167.
void SSMoxFindReplace(SSContext* ctx, MoxData a) {
  const int mode = ssMoxIntArg(a, 0, 0);
  const std::string find = ssMoxTextArg(a, 1, kFindTextMax);
  const std::string replacement = ssMoxTextArg(a, 2, kFindTextMax);
  const int caseFlag = ssMoxIntArg(a, 3, 0);
  const int wholeCell = ssMoxIntArg(a, 4, 0);
  const int order = ssMoxIntArg(a, 5, 0);
  const int limited = ssMoxIntArg(a, 6, 0);
  const int shown = ssMoxIntArg(a, 8, 0);
  if (find.empty())
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Text to search for not specified"));
  SSRange range{};
  if (limited != 0) {
    const std::string text = ssMoxTextArg(a, 7, kMoxErrTextMax);
    const int kind = static_cast<int>(SSPromptKind::kArea);
    if (const int32_t msg = VfyPrompt(ctx, kind, text.c_str(), 1); msg != 0)
      SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    Read1(ctx, kind, text.c_str(), &range);
    ssVfyRange(ctx, &range);
    const SSDocGlobals* g = ctx->docGlobals;
    if (range.lastColumn > g->lastColumn) range.lastColumn = g->lastColumn;
    if (range.lastRow > g->lastRow) range.lastRow = g->lastRow;
    if (range.lastSheet > g->highestSheet) range.lastSheet = g->highestSheet;
  }
  const int found =
      FindReplace(ctx, mode, limited != 0 ? &range : nullptr, find.c_str(), replacement.c_str(),
                  caseFlag, wholeCell, order == 0 ? 1 : 0, shown);
  if (found == 0) {
    const std::string text = ssFormatMessage1(WqGetStr(kMsgLabelNotFound), find.c_str());
    SSMoxAbort(ctx, kMsgLabelNotFound, nullptr, text.c_str());
  }
  const SSCoord cell = ssCurrentCell(ctx);
  if (CellOnScreen(ctx, &cell)) {
    if (mode != 0)
      SSRepost(ctx, 1);
    else
      DrawOpen(ctx);
  } else {
    CheckGoto(ctx, -9999);
  }
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
  PostFrd(ctx, 0);
  ssJavaSelectionNotify(ctx);
}

// 1229: with B non-zero the reset waits for 1310.
void ssResetRtLink(SSContext* ctx, MoxData, MoxData later) {
  if (later != 0 && WqIsNumber(later) && WqIntFromDataPtr(later) != 0) {
    SetFlag(ctx, ctxflag::kRtResetPending);
    return;
  }
  ResetRtStatus(ctx);
}

// 1310.
void ssVfyLiveFeedEnable(SSContext* ctx) {
  if (!TestFlag(ctx, ctxflag::kRtResetPending)) return;
  ResetRtStatus(ctx);
  SetFlag(ctx, ctxflag::kRtResetPending, false);
}

// 1315: every contribution cell is computed again in full, so that it
// sends its contribution anew.
MoxData SSMoxUpdtRTICells(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  const auto list = static_cast<uint32_t>(g->rtContribList);
  if (list == 0 || zSizeArray(ctx, list) == 0 || (g->options & docopt::kNoAutoStartRtInsert) == 0)
    return 0;
  SetFlag(ctx, ctxflag::kRtRefresh);
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id == 0 || !IsValidObj(ctx, id)) continue;
    if (!CellIsFormula(ctx, CellPtr(ctx, id)->kind)) {
      SS_FAULT(ctx);
      continue;
    }
    ssMakeCellObs(ctx, id, 1);
    CellPtr(ctx, id)->flags |= cellflag::kTagged;
    ssSenseScan(ctx, id);
  }
  ReCalc(ctx);
  SetFlag(ctx, ctxflag::kRtRefresh, false);
  return 0;
}

namespace cmdentry {
MoxData SSMoxGetHook(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetHook(ctx, args[1]);
}
MoxData SSMoxSetHook(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetHook(ctx, args[1]);
  return 0;
}
MoxData SSMoxSetCallbackState(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSetCallbackState(ctx, args[1]);
}
MoxData SSMoxFindReplace(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxFindReplace(ctx, args[1]);
  return 0;
}
MoxData ssResetRtLink(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::ssResetRtLink(ctx, args[1], args[2]);
  return 0;
}
MoxData ssVfyLiveFeedEnable(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::ssVfyLiveFeedEnable(ctx);
  return 0;
}
MoxData SSMoxUpdtRTICells(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxUpdtRTICells(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork
