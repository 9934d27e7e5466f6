// The key-binding table (built from key_bindings.def) and the dispatch of
// logical codes, with the refresh routines that follow a command.
#include <array>
#include <cstring>

#include "display/column_widths.h"
#include "display/paint/cell_cursor.h"
#include "display/scroll_bars.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/x11.h"
#include "interaction/arrow_keys.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "interaction/message_loop.h"
#include "interaction/point_mode.h"
#include "interaction/scroll_steps.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/insert_delete.h"

namespace gridwork {

namespace {

// The key-code layout of the context (InitDispSetup): the first row of the
// extended codes, the highest plain code and the highest row.
constexpr int kLayoutFirstExtendedRow = 0;
constexpr int kLayoutHighestPlainCode = 3;
constexpr int kLayoutHighestRow = 4;
constexpr int kFirstExtendedCode = 3300;

std::array<SSKeyBinding, kKeyBindingRows> MakeBindings() {
  std::array<SSKeyBinding, kKeyBindingRows> table{};
#define GW_KEY(row, handler, flags, argument) table[row] = SSKeyBinding{&handler, flags, argument};
#include "interaction/key_bindings.def"
#undef GW_KEY
  return table;
}

bool movesCursor(int code) {
  return code == 9 || code == 10 || (code >= 36 && code <= 39) || (code >= 45 && code <= 49) ||
         code == 59;
}

void postOff(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh, false);
}

// A key that is refused or means nothing.
int refuse(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditTextChanged);
  postOff(ctx);
  return 0;
}

}  // namespace

const std::array<SSKeyBinding, kKeyBindingRows> bindings = MakeBindings();

int SSHandleLogicalKeyEvent(SSContext* ctx, int code) {
  if (code <= ctx->display.params[kLayoutHighestPlainCode]) {
    SetFlag(ctx, ctxflag::kKeyDispatch);
    const int result = DspFkey(ctx, code);
    SetFlag(ctx, ctxflag::kKeyDispatch, false);
    return result;
  }
  switch (code) {
    case 3400:
      ShiftLeftArrowKey(ctx);
      break;
    case 3401:
      ShiftRightArrowKey(ctx);
      break;
    case 3402:
      ShiftUpArrowKey(ctx);
      break;
    case 3403:
      ShiftDownArrowKey(ctx);
      break;
    default:
      break;
  }
  return 0;
}

int DspFkey(SSContext* ctx, int code) {
  if (!ctx->curWin) return 0;
  const int32_t* layout = ctx->display.params;
  const bool editing = ctx->edit.winNumber != 0;
  bool mayScroll = false;
  if (editing && code >= 50 && code <= 53) {
    mayScroll = true;
    postOff(ctx);
  }
  if (code >= kFirstExtendedCode) {
    code = code + layout[kLayoutFirstExtendedRow] - kFirstExtendedCode;
  } else if (code == 117) {
    SetWinFlag(ctx->curWin, SSWinFlag::kEditTextChanged);
    MarksKill(ctx);
    return 1;
  } else if (code == 118) {
    if (ctx->docGlobals) ctx->docGlobals->clipState = copymode::kNone;
    return 1;
  } else if (code > layout[kLayoutHighestPlainCode]) {
    postOff(ctx);
    return 0;
  }
  if (code < 0 || code > layout[kLayoutHighestRow]) return refuse(ctx);
  const SSKeyBinding& row = bindings[static_cast<size_t>(code)];
  if (!row.handler) {
    tbellmsg(ctx, "%s", "");
    return refuse(ctx);
  }
  int result = 0;
  if ((code == 45 || code == 46) && editing) {
    result = SSLeftRightKeys(ctx, 0, row.argument, 0, nullptr);
  } else {
    if (editing && (row.flags & keyflag::kWhileEditing) == 0 && !mayScroll) {
      SSBellMsg(ctx, kMsgNotWhileEditing, nullptr, nullptr);
      return refuse(ctx);
    }
    if ((row.flags & keyflag::kNoChange) == 0) {
      SetModifiedState(ctx, 1);
      WarnReadOnly(ctx);
    }
    result = row.handler(ctx, row.argument);
  }
  if (ctx->edit.winNumber != 0) postOff(ctx);
  if (movesCursor(code) && ctx->curWin) {
    char text[512] = {};
    getfullstrcord(ctx, text, sizeof text, ctx->curWin->currentCell);
    ssPokeDialogs(ctx, kPokeSelection, text);
  }
  return result;
}

int ssLogicalKey(SSContext* ctx, int code) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  if (ctx->edit.winNumber != 0) {
    if (HandleEditKeys(ctx, EditingEditor(ctx), code) != 0) return 0;
  }
  const int result = SSHandleLogicalKeyEvent(ctx, code);
  if (result != 0) {
    SetFlag(ctx, ctxflag::kDisplayWanted);
  } else {
    SSRepost(ctx, 1);
    WqFlush();
  }
  return result;
}

void SSRepost(SSContext* ctx, int flag) {
  if (flag && ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
  PostFrd(ctx, 0);
  DrawOpen(ctx);
}

void KillAndDispEditCellCursor(SSContext* ctx, int kill, const SSCoord* cell) {
  SSPointMode& p = ctx->pointMode;
  if (kill) p.shown = 0;
  if (cell) {
    p.shown = 1;
    CoordToRng(ctx, cell, &p.range);
  }
}

void PastePointModeInfo(SSContext* ctx, const SSRange* range) {
  const int saved = ctx->curWinNum;
  ctx->ui.savedWinIndex = static_cast<int16_t>(saved);
  if (ctx->edit.winIndex >= 0) SSSetCurWin(ctx, ctx->edit.winIndex);
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  SSPointMode& p = ctx->pointMode;
  char text[kPointTextMax] = {};
  if (p.inserted[0] != '\0') {
    ssGetPointRangeStr(ctx, text, sizeof text, range, &p.range, p.inserted);
    PrsArea(ctx, text, &p.range);
    const int32_t end = p.insertPos + static_cast<int32_t>(std::strlen(p.inserted)) - 1;
    w->lineEditor.cursor = end;
    w->inCellEditor.cursor = end;
    std::memcpy(p.inserted, text, sizeof p.inserted);
    SelectEditLineText(ctx, &w->lineEditor, p.insertPos, end);
    SelectEditLineText(ctx, &w->inCellEditor, p.insertPos, end);
  } else {
    w->lineEditor.cursor = p.insertPos;
    w->inCellEditor.cursor = p.insertPos;
    RngToCoord(ctx, range, &p.cell);
    if (RngSize(ctx, range) == 1)
      getfullstrcord(ctx, text, sizeof text, p.cell);
    else
      getfullrngstr(ctx, text, sizeof text, *range);
    std::memcpy(p.inserted, text, sizeof p.inserted);
    p.range = *range;
  }
  LoadEditLine(ctx, &w->lineEditor, text);
  LoadEditLine(ctx, &w->inCellEditor, text);
  SSSetCurWin(ctx, saved);
  SSResetCurWin(ctx);
}

}  // namespace gridwork
