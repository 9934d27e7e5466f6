// Go-to commands of macros. Moves go through the interaction's go-to (the
// history notes each); the window is refreshed with the edit strip, so the
// address box follows the cursor.
#include "commands/goto_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "display/paint/selection_highlight.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_format.h"
#include "model/plate_record.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Carries out the go-to commands of macros by turning their arguments into a cursor move in the
// current window. The cmdentry functions unpack the arguments and the direction, then call the
// function of the same name in gridwork. The range, home and end commands work out a cell and hand
// it to GotoPlace; the label, mark and special-cell commands let GotoScan search, and treat its
// answer 0 as nothing found. The code after each SSMoxAbort counts on that call not returning.
constexpr int kCellOrRangePrompt = static_cast<int>(SSPromptKind::kCellOrRange);
constexpr size_t kLabelChars = 32;

// The view's spans of one kind (0 rows, 1 columns) as {first, last} pairs.
struct Spans {
  const int32_t* pairs = nullptr;
  int count = 0;
};
// One array holds both kinds, the row pairs first: with 2 row spans the column pairs start at
// element 4. A null view gives an empty set, which the callers take as no restriction.
Spans SpansOf(SSView* view, int kind) {
  if (!view) return {};
  int32_t* all = ViewSpans(view);
  return kind == 0 ? Spans{all, view->rowSpanCount}
                   : Spans{all + 2 * view->rowSpanCount, view->colSpanCount};
}

// The line itself when a span holds it; else the end of the last span
// before it, or the first line of the first span when none ends before it.
int32_t IntoSpans(const Spans& s, int32_t line) {
  if (s.count <= 0) return line;
  bool before = false;
  int32_t last = s.pairs[0];
  for (int i = 0; i < s.count; ++i) {
    const int32_t first = s.pairs[2 * i], end = s.pairs[2 * i + 1];
    if (line >= first && line <= end) return line;
    if (end < line) last = end, before = true;
  }
  return before ? last : s.pairs[0];
}

// After a scan found its cell: show it and refresh the window.
void Shown(SSContext* ctx) {
  CheckGoto(ctx, -9999);
  SSRepost(ctx, 1);
}

int16_t CurrentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

}  // namespace

void SSMoxGoRange(SSContext* ctx, MoxData args) {
  ctx->formulaLang.unmarkOnce = 0;
  const char* given = WqStrPtrFromArray(args, 0);
  const std::string text = given ? given : "";
  if (const int32_t bad = VfyPrompt(ctx, kCellOrRangePrompt, text.c_str(), 0); bad != 0)
    SSMoxAbort(ctx, bad, text.c_str(), nullptr);
  SSRange r{};
  Read1(ctx, kCellOrRangePrompt, text.c_str(), &r);
  // Sheets count from 0, so with 3 sheets an index of 3 is refused. Without document globals the
  // count is 0 and every sheet from 0 up is refused.
  const int32_t sheets = ctx->docGlobals ? ctx->docGlobals->sheetCount : 0;
  if (r.firstSheet >= sheets || r.lastSheet >= sheets)
    SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
  // The result is kept rather than acted on at once, so that a named range is still marked before
  // a failed move ends the macro.
  const int failed = GotoPlace(ctx, r.firstRow, r.firstColumn, r.firstSheet, 0);
  if (GetNameID(ctx, text.c_str()) != 0) {
    // Earlier marks go first, so that the named range replaces the selection instead of joining
    // it. A plain reference gets here with no name ID and leaves the marks alone.
    MarksKill(ctx);
    PutMark(ctx, &r);
    DspMarked(ctx);
  }
  if (failed != 0) {
    char cell[64] = {};
    getstrcord(ctx, cell, sizeof cell, SSCoord{r.firstRow, r.firstColumn, r.firstSheet});
    SSMoxAbort(ctx, kMsgMacroFailed, cell, XLT("Not visible in the view"));
  }
  SSRepost(ctx, 1);
}

void SSMoxGoLabel(SSContext* ctx, int forward, MoxData args) {
  const char* given = WqStrPtrFromArray(args, 0);
  std::string text = given ? given : "";
  if (text.size() > kLabelChars) text.resize(kLabelChars);
  // Clearing the whole buffer ends a shorter text with zeros and leaves nothing of a longer
  // earlier search behind it.
  std::memset(ctx->ui.searchText, 0, sizeof ctx->ui.searchText);
  std::memcpy(ctx->ui.searchText, text.data(), text.size());
  if (GotoScan(ctx, forward ? 1 : 0, gotocode::kText) == 0) {
    const std::string message = ssFormatMessage1(WqGetStr(kMsgLabelNotFound), text.c_str());
    SSMoxAbort(ctx, kMsgLabelNotFound, nullptr, message.c_str());
  }
  CheckGoto(ctx, -9999);
  // Reached only after a successful scan, so a failed search leaves the last found label as it
  // was, although searchText already holds the new text. The copy takes the size of the target, so
  // searchText must be at least as large.
  std::memcpy(ctx->ui.lastFoundLabel, ctx->ui.searchText, sizeof ctx->ui.lastFoundLabel);
  SSRepost(ctx, 1);
}

void SSMoxGoMark(SSContext* ctx, int forward) {
  if (GotoScan(ctx, forward ? 1 : 0, gotocode::kSelection) == 0)
    SSMoxAbort(ctx, kMsgNoFurtherRange, nullptr, nullptr);
  Shown(ctx);
}

void SSMoxGoSpcl(SSContext* ctx, int forward, MoxData args) {
  const int32_t index = WqIntFromArray(args, 0);
  constexpr int32_t kinds = static_cast<int32_t>(sizeof gotocodes / sizeof gotocodes[0]);
  if (index < 0 || index >= kinds) {  // the table has six entries and no others
    const std::string arg = std::to_string(index);
    // This has to end the command, because the index is used as a subscript right after it.
    SSMoxAbort(ctx, kMsgMacroFailed, arg.c_str(), XLT("Not a kind of special cell"));
  }
  if (GotoScan(ctx, forward ? 1 : 0, gotocodes[index]) == 0)
    SSMoxAbort(ctx, kMsgNothingFound, nullptr, nullptr);
  Shown(ctx);
}

void SSMoxGoHome(SSContext* ctx) {
  SSView* view = ssWindowViewPtr(ctx);
  const Spans rows = SpansOf(view, 0), cols = SpansOf(view, 1);
  // The first pair's start is the first visible line. A view without spans, or no view at all,
  // gives row 0 and column 0.
  const int32_t row = rows.count > 0 ? rows.pairs[0] : 0;
  const int32_t column = cols.count > 0 ? cols.pairs[0] : 0;
  GotoPlace(ctx, row, static_cast<int16_t>(column), CurrentSheet(ctx), 0);
  SSRepost(ctx, 1);
}

void SSMoxGoEnd(SSContext* ctx, MoxData which) {
  // The bounds are brought up to date before the last row and column are read below.
  ComputeBounds(ctx);
  const int16_t sheet = CurrentSheet(ctx);
  int32_t row = 0, column = 0;
  // An absent or non-numeric argument counts as 0 and so selects the document's bounds.
  const bool ofSheet = which != 0 && WqIsNumber(which) && WqIntFromDataPtr(which) != 0;
  if (ofSheet) {
    if (const SSPlateRec* p = getPlateObj(ctx, sheet)) row = p->lastRow, column = p->lastColumn;
  } else if (ctx->docGlobals) {
    // These bounds cover the whole document, yet the move stays on the current sheet, so the
    // target can lie beyond that sheet's own last cell.
    row = ctx->docGlobals->lastRow, column = ctx->docGlobals->lastColumn;
  }
  SSView* view = ssWindowViewPtr(ctx);
  // Row and column are fitted separately: a last row of 50 with visible rows 0-9 and 20-29 becomes
  // 29, whatever the column does.
  row = IntoSpans(SpansOf(view, 0), row);
  column = IntoSpans(SpansOf(view, 1), column);
  GotoPlace(ctx, row, static_cast<int16_t>(column), sheet, 0);
  SSRepost(ctx, 1);
}

namespace cmdentry {
MoxData SSMoxGoRange(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  // The gridwork:: prefix is needed here and below, because the entry function hides the outer
  // function of the same name.
  gridwork::SSMoxGoRange(ctx, args[1]);
  return 0;
}
MoxData SSMoxGoLabel(SSContext* ctx, int32_t code, const SSMoxArgs& args) {
  // Code 1127 gives forward 1 and the other code, 1128, gives 0; the mark and special-cell entries
  // tell their two codes apart in the same way.
  gridwork::SSMoxGoLabel(ctx, code == 1127, args[1]);
  return 0;
}
MoxData SSMoxGoMark(SSContext* ctx, int32_t code, const SSMoxArgs&) {
  gridwork::SSMoxGoMark(ctx, code == 1129);
  return 0;
}
MoxData SSMoxGoSpcl(SSContext* ctx, int32_t code, const SSMoxArgs& args) {
  gridwork::SSMoxGoSpcl(ctx, code == 1131, args[1]);
  return 0;
}
MoxData SSMoxGoHome(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxGoHome(ctx);
  return 0;
}
MoxData SSMoxGoEnd(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxGoEnd(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
