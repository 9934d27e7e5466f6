// Dialog pokes, the Java client's selection and object notices, the
// express line, the status line of one window (and the pending macro error
// shown in it) and the default texts of dialog fields.
#include "interaction/dialog_pokes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "display/column_widths.h"
#include "formula/compiler/ref_text.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/selection_text.h"
#include "model/instance_registry.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/messages.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

constexpr int kDefaultFieldMax = 16;  // field 6 holds one short reference
// Room for 1024 characters and the terminator. The buffers of this size are passed on with a
// length one smaller.
constexpr size_t kSelectionTextSize = 1025;

WqWidget CurrentWidget(SSContext* ctx) {
  // The callers take the null result as "no dialogs or status line to reach" and skip the host
  // call.
  if (!ctx->curWin || ctx->curWin->hostWindow <= 0) return nullptr;
  return WidgetOfWindow(ctx->curWin->hostWindow);
}

// length counts the terminator: length 5 cuts "12345678" to "1234". A length of 0 or less leaves
// the buffer untouched.
void Cut(char* text, int length, const std::string& from) {
  if (length <= 0) return;
  const size_t n = std::min(from.size(), static_cast<size_t>(length - 1));
  std::memcpy(text, from.data(), n);
  text[n] = '\0';
}

}  // namespace

void ssPokeDialogs(SSContext* ctx, int32_t code, const char* text) {
  // Later steps take the length of the text and hand it on as a string, so null becomes empty
  // first.
  if (!text) text = "";
  // Without a context the Java notices go to the sheet of the calling task, if it has one, while
  // the null widget makes the poke reach every window's dialogs.
  if (!ctx) {
    if (code == kPokeObjectStatus)
      if (SSContext* top = WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()))) {
        ssJavaObjStatusNotify(top, text);
        ssJavaSelectionNotify(top);
      }
    TmPokeDialogs(nullptr, code, text);
    return;
  }
  // The Java notices go out before the dialogs are told. An object's status is followed by a
  // selection notice as well.
  if (code == kPokeObjectStatus) {
    ssJavaObjStatusNotify(ctx, text);
    ssJavaSelectionNotify(ctx);
  } else if (code == kPokeSelection) {
    ssJavaSelectionNotify(ctx);
  } else if (code == kPokeJavaPath) {
    SSJVNotifier(ctx, kNoticePath, WqMakeStrData(static_cast<int32_t>(std::strlen(text)), text));
  }
  // In Java mode only the task's parasite dialogs are poked, and the return keeps the window's own
  // dialogs from being told too.
  if (ssInJavaMode(ctx)) {
    TmPokeParasiteDialogs(OwnerTask(ctx), code, text);
    return;
  }
  // A window without a host window has no dialogs; a null widget would
  // reach every window's.
  if (WqWidget widget = CurrentWidget(ctx)) TmPokeDialogs(widget, code, text);
}

void ssJavaSelectionNotify(SSContext* ctx) {
  if (!ctx->curWin || !SSJVSelectionNotifyOn(ctx)) return;
  SSWindowRec* w = ctx->curWin;
  SSEditLineRec* line = EditLineOf(w);
  const bool editing = EditIsOpen(ctx->edit);
  // Both stay -1 when there is neither marked text nor an open edit. Marked text from 2 to 4 is
  // sent as 2 and 5, the end being one past markEnd; an unmarked open edit sends the cursor
  // position twice.
  int32_t start = -1, end = -1;
  if (line->marked) {
    start = line->markStart;
    end = line->markEnd + 1;
  } else if (editing) {
    start = end = line->cursor;
  }
  // The positions are fixed: 3 is filled only during editing and 6 only when marks exist, and the
  // later entries keep their numbers either way. Each add call returns the array to continue with,
  // so its result must be assigned.
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, w->currentCell.column);
  a = WqAddIntToArray(a, 1, w->currentCell.row);
  a = WqAddIntToArray(a, 2, w->currentCell.sheet);
  if (editing) a = WqAddStrToArray(a, 3, SSGetEditLineStr(ctx, line));
  a = WqAddIntToArray(a, 4, start);
  a = WqAddIntToArray(a, 5, end);
  if (const MoxData marks = ssJavaGetSelections(ctx)) a = WqAddArrayToArray(a, 6, marks);
  a = WqAddIntToArray(a, 7, w->topLeft.column);
  a = WqAddIntToArray(a, 8, w->topLeft.row);
  WqJavaNotifier(w->hostWindow, kNoticeSelection, a);
}

MoxData ssJavaGetSelections(SSContext* ctx) {
  MoxData all = 0;
  SSRange m{};
  // A nonzero result from GetMark ends the list. The outer array is created at the first mark,
  // which is why an empty selection returns 0.
  for (int i = 0; GetMark(ctx, 1, i, &m) == 0; ++i) {
    MoxData one = WqMakeArray(0);
    // The client gets column, row, sheet for each corner, so the order is spelled out here instead
    // of following the layout of SSRange.
    const int32_t parts[] = {m.firstColumn, m.firstRow, m.firstSheet,
                             m.lastColumn,  m.lastRow,  m.lastSheet};
    for (int k = 0; k < 6; ++k) one = WqAddIntToArray(one, k, parts[k]);
    if (!all) all = WqMakeArray(0);
    all = WqAddArrayToArray(all, i, one);
  }
  return all;
}

void ssJavaObjStatusNotify(SSContext* ctx, const char* name) {
  if (!ctx->curWin || !SSJVSelectionNotifyOn(ctx)) return;
  const SSObject* o = GetNamedObj(ctx, name);
  MoxData a = WqMakeArray(0);
  a = WqAddStrToArray(a, 0, name);
  // Entry 1 is 0 for a found object and 1 for an unknown name; in the second case the hidden and
  // selected entries are left out.
  a = WqAddIntToArray(a, 1, o ? 0 : 1);
  if (o) {
    a = WqAddIntToArray(a, 2, (o->flags & objflag::kHidden) ? 1 : 0);
    a = WqAddIntToArray(a, 3, (o->flags & objflag::kSelected) ? 1 : 0);
  }
  WqJavaNotifier(ctx->curWin->hostWindow, kNoticeObjectStatus, a);
}

void SSUpdateExpressLine(SSContext* ctx) {
  if (!ctx->curWin) return;
  char marks[kSelectionTextSize] = {};
  TellMarked(ctx, 1, marks, sizeof marks - 1);
  char cell[128] = {};
  getfullstrcord(ctx, cell, sizeof cell, ctx->curWin->currentCell);
  ssPokeDialogs(ctx, kPokeExpressLine, (std::string(marks) + "," + cell).c_str());
}

void SSUpdateStatusMessage(SSContext* ctx, const char* text) {
  if (!ctx->curWin) return;
  if (WqWidget widget = CurrentWidget(ctx)) XmUpdateStatusMessage(widget, text ? text : "", 0);
  // This is reset even when the window has no widget and no text was shown.
  ctx->curWin->statusMemory = -1;
}

void ssPostErrorMessage(SSContext* ctx) {
  const SSPendingMacroError& e = ctx->display.pendingError;
  if (e.number == 0) return;
  std::string line;
  // Argument and text are joined without a space: "A1" and "bad" give "A1:bad".
  if (e.argument && *e.argument) line = std::string(e.argument) + ":";
  if (e.text) line += e.text;
  SSUpdateStatusMessage(ctx, line.c_str());
  // The record is freed last because the line is built from its strings. It is dropped even if no
  // window could show the message.
  ssFreePendingMacroError(ctx);
}

void LoadOneDefault(SSContext* ctx, int code, char* text, int length) {
  if (length <= 0) return;
  // The field is emptied before anything else, so a missing window, an unknown code or a case with
  // nothing to report leaves an empty string.
  text[0] = '\0';
  if (!ctx->curWin) return;
  switch (code) {
    case 1:
      TellMarked(ctx, 0, text, length - 1);
      break;
    case 2:
      TellMarked(ctx, 1, text, length - 1);
      break;
    case 5:
      TellMarked(ctx, 4, text, length - 1);
      break;
    case 7:
      TellMarked(ctx, 2, text, length - 1);
      break;
    case 27:
      TellMarked(ctx, 3, text, length - 1);
      break;
    case 3: {
      // Field 3 shows the last mark: with 3 marks, index 2 is written.
      const int count = InfoMarks(ctx, 0);
      if (count > 0) DspOneMark(ctx, 0, count - 1, text, length - 1);
      break;
    }
    case 4:
      // Each request for field 4 takes the next mark, because the counter in the context moves on
      // with every call and is not reset here.
      DspOneMark(ctx, 1, ctx->ui.menuStatus.nextMark++, text, length - 1);
      break;
    case 6:
      // Filled only for exactly one mark. The text is built in full and then cut to at most 16
      // characters, or fewer if the caller's buffer is smaller.
      if (InfoMarks(ctx, 0) == 1) {
        char one[kSelectionTextSize] = {};
        DspOneMark(ctx, InfoMarks(ctx, 3) == 1 ? 3 : 2, 0, one, sizeof one - 1);
        Cut(text, std::min(length, kDefaultFieldMax + 1), one);
      }
      break;
    case 8:
      DspOneMark(ctx, 2, 0, text, length - 1);
      break;
    case 9:
      Cut(text, length, getstrcord(ctx, ctx->curWin->currentCell));
      break;
    case 14: {
      // The width lookup takes the selection as text, so the marks are written out first and the
      // resulting number becomes the field's text.
      char marks[kSelectionTextSize] = {};
      TellMarked(ctx, 0, marks, sizeof marks - 1);
      Cut(text, length, std::to_string(SSGetColWidths(ctx, ctx->curWin->view, marks)));
      break;
    }
    case 25:
      DspOneMark(ctx, 3, 0, text, length - 1);
      break;
    default:
      break;
  }
}

void ssPokeMarks(SSContext* ctx) {
  SSRange first{};
  // GetMark returns 0 on success, so anything else also ends here without a poke.
  if (InfoMarks(ctx, 1) <= 0 || GetMark(ctx, 0, 0, &first) != 0) return;  // nothing to tell
  char text[600] = {};
  getfullrngstr(ctx, text, sizeof text, first);
  ssPokeDialogs(ctx, kPokeSelection, text);
}

}  // namespace gridwork
