// Selection marks: the list operations, the kinds and queries, and offering
// the selection to the host's selection service.
#include "model/selection_marks.h"

#include <cstring>

#include "host/selection.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/java_client/java_notes.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

const int32_t kSelectionFormats[6] = {WqXA_SS_FILE, WqXA_WP_FILE, WqXA_MOX_DATA,
                                      WqXA_STRING,  WqXA_LENGTH,  0};

namespace {

constexpr int kGrowHint = 256;

SSMarksClearedHook marksCleared = nullptr;

uint32_t newMarks(SSContext* ctx) {
  return xMakeArray(ctx, sizeof(SSRange), 0, kGrowHint, kGrowHint, 0);
}

// The current window's list, made when the window has none yet.
uint32_t currentMarks(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  if (w->selection == 0) w->selection = static_cast<int32_t>(newMarks(ctx));
  return static_cast<uint32_t>(w->selection);
}

int32_t markCount(SSContext* ctx) {
  const uint32_t marks = currentMarks(ctx);
  return marks != 0 ? zSizeArray(ctx, marks) : 0;
}

SSRange markAt(SSContext* ctx, int32_t i) {
  SSRange m{};
  zReadArray(ctx, currentMarks(ctx), nullptr, i, &m);
  return m;
}

bool same(const SSRange& a, const SSRange& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void extendOff(SSContext* ctx) { SetFlag(ctx, ctxflag::kExtendMode, false); }

void repaint(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kMarksRedisplay);
}

// PutMark's rule without registering.
// The marks are walked in place: a list of a thousand ranges is checked
// once per range added to it.
void addMark(SSContext* ctx, const SSRange* range) {
  const uint32_t marks = currentMarks(ctx);
  if (marks == 0) return;
  zArray* header = zArrayHeader(ctx, marks);
  if (header == nullptr || header->elemSize != static_cast<int32_t>(sizeof(SSRange))) return;
  const bool oneCell = RngSize(ctx, range) == 1;
  const uint8_t* element = zElements(header);
  for (int32_t i = 0; i < header->count; ++i, element += sizeof(SSRange)) {
    SSRange m;
    std::memcpy(&m, element, sizeof m);
    if (same(m, *range) || (oneCell && RngInRng(ctx, range, &m))) return;
  }
  zWriteArray(ctx, marks, -1, range);
}

}  // namespace

void PutMark(SSContext* ctx, const SSRange* range) {
  if (!ctx->curWin) return;
  addMark(ctx, range);
  extendOff(ctx);
  ssRegisterSelection(ctx, 0);
  repaint(ctx);
}

void PutArrMark(SSContext* ctx, int n, const SSRange* ranges) {
  if (n <= 0 || !ctx->curWin) return;
  for (int i = 0; i < n; ++i) addMark(ctx, &ranges[i]);
  extendOff(ctx);
  ssRegisterSelection(ctx, 0);
  repaint(ctx);
}

void KillMark(SSContext* ctx, const SSRange* range) {
  if (!ctx->curWin) return;
  extendOff(ctx);
  const uint32_t marks = currentMarks(ctx);
  for (int32_t i = 0, n = markCount(ctx); i < n; ++i) {
    if (same(markAt(ctx, i), *range)) {
      RmvElement(ctx, marks, i);
      break;
    }
  }
  repaint(ctx);
}

void KillNthMark(SSContext* ctx, int n) {
  if (n < 0 || n >= markCount(ctx)) return;
  const SSRange m = markAt(ctx, n);
  KillMark(ctx, &m);
}

void MarksKill(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  extendOff(ctx);
  if (w->prevSelection != 0) KillArray(ctx, static_cast<uint32_t>(w->prevSelection));
  w->prevSelection = w->selection;
  w->selection = static_cast<int32_t>(newMarks(ctx));
  if (marksCleared) marksCleared(ctx, w);
  repaint(ctx);
}

void SetMarksClearedHook(SSMarksClearedHook hook) { marksCleared = hook; }
SSMarksClearedHook ssMarksClearedHook() { return marksCleared; }

void NoteMarks(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  extendOff(ctx);
  const uint32_t marks = currentMarks(ctx);
  if (w->prevSelection != 0) KillArray(ctx, static_cast<uint32_t>(w->prevSelection));
  w->prevSelection = static_cast<int32_t>(CopyArray(ctx, marks));
}

void RestMarks(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  extendOff(ctx);
  if (w->prevSelection == 0) return;
  const uint32_t copy = CopyArray(ctx, static_cast<uint32_t>(w->prevSelection));
  if (copy == 0) return;
  if (w->selection != 0) KillArray(ctx, static_cast<uint32_t>(w->selection));
  w->selection = static_cast<int32_t>(copy);
}

int NthMark(SSContext* ctx, int kind, int n) {
  const int32_t count = markCount(ctx);
  if (kind == 0) return count;
  for (int32_t p = 0; p < count; ++p)
    if (MarkIsOfKind(ctx, p, kind) && n-- == 0) return p;
  return -1;
}

int GetMark(SSContext* ctx, int kind, int n, SSRange* out) {
  extendOff(ctx);
  int position = -1;
  if (kind == 0)
    position = n >= 0 && n < markCount(ctx) ? n : -1;
  else if (kind >= 1 && kind <= 3)
    position = NthMark(ctx, kind, n);
  if (position < 0) return 1;
  *out = markAt(ctx, position);
  return 0;
}

int InfoMarks(SSContext* ctx, int kind) {
  extendOff(ctx);
  int found = 0;
  for (int32_t p = 0, n = markCount(ctx); p < n; ++p) found += MarkIsOfKind(ctx, p, kind) ? 1 : 0;
  return found;
}

int MarkType(SSContext* ctx, int position) {
  const SSRange m = markAt(ctx, position);
  if (m.firstColumn == -1) return 3;
  if (m.firstRow == -1) return 2;
  return 1;
}

bool MarkIsOfKind(SSContext* ctx, int position, int kind) {
  if (kind == 0 || kind == 1) return true;
  const int type = MarkType(ctx, position);
  return kind == 4 ? type == 2 || type == 3 : type == kind;
}

int TypeRange(SSContext*, const SSRange* r) {
  if (r->firstColumn == -1) return 3;
  if (r->firstRow == -1) return 2;
  if (r->firstRow == 0 && r->lastRow == 32766) return 2;
  if (r->firstColumn == 0 && r->lastColumn == 701) return 3;
  if (r->firstRow == r->lastRow && r->firstColumn == r->lastColumn) return 5;
  return 1;
}

int IsMarked(SSContext* ctx, const SSRange* range) {
  for (int32_t i = 0, n = markCount(ctx); i < n; ++i)
    if (same(markAt(ctx, i), *range)) return 1;
  return 0;
}

int IsSelected(SSContext* ctx, const SSRange* range) {
  for (int32_t i = 0, n = markCount(ctx); i < n; ++i) {
    const SSRange m = markAt(ctx, i);
    if (RngInRng(ctx, range, &m)) return 1;
  }
  return 0;
}

int CoordInMark(SSContext* ctx, const SSCoord* cell) {
  for (int32_t i = 0, n = markCount(ctx); i < n; ++i) {
    const SSRange m = markAt(ctx, i);
    if (CoordInRng(ctx, cell, &m)) return i + 1;
  }
  return 0;
}

int GridCursorWithinMark(SSContext* ctx) {
  return ctx->curWin ? CoordInMark(ctx, &ctx->curWin->currentCell) : 0;
}

int GetBlockEnclosingDescr(SSContext* ctx, int kind, int index, SSRange* out) {
  if (kind != 2 && kind != 3) {
    SS_FAULT(ctx);
    kind = 3;
  }
  if (!ctx->curWin) return 0;
  const int sheet = ctx->curWin->currentCell.sheet;
  SSRange m{};
  for (int n = 0; GetMark(ctx, kind, n, &m) == 0; ++n) {
    const bool holds = kind == 2 ? m.firstColumn <= index && index <= m.lastColumn
                                 : m.firstRow <= index && index <= m.lastRow;
    if (holds && m.firstSheet <= sheet && sheet <= m.lastSheet) {
      *out = m;
      return 1;
    }
  }
  return 0;
}

void ssRegisterSelection(SSContext* ctx, int which) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || w->hostWindow < 1) return;
  WqRegisterSelectionAndConverters(which, w->hostWindow, kSelectionFormats);
  if (which == 1 && ctx->docGlobals)
    SSJVSetVariable(ctx, 18, ctx->docGlobals->clipState == copymode::kCut ? 0 : 2);
}

void ssRegisterGraphicObj(SSContext* ctx, int which, int type) {
  static const int32_t kInset[] = {WqXA_INSET, 0};
  static const int32_t kNothing[] = {0};
  const SSWindowRec* w = ctx->curWin;
  if (!w || w->hostWindow < 1) return;
  switch (type) {
    case 1:
    case 2:
    case 4:
    case 32:
    case 64:
    case 128:
    case 256:
    case 512:
      WqRegisterSelectionAndConverters(1, w->hostWindow, kInset);
      break;
    default:
      WqRegisterSelectionAndConverters(1, w->hostWindow, kNothing);
      break;
  }
  if (which == 1) SSJVSetVariable(ctx, 18, 1);
}

void ssCopyAndKillMarks(SSContext* ctx, int32_t* held) {
  SSWindowRec* w = ctx->curWin;
  if (!held || !w) return;
  if (*held == 0) {
    *held = static_cast<int32_t>(CopyArray(ctx, currentMarks(ctx)));
    MarksKill(ctx);
    return;
  }
  if (w->selection != 0) KillArray(ctx, static_cast<uint32_t>(w->selection));
  w->selection = *held;
}

}  // namespace gridwork
