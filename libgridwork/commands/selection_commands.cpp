// Selection commands of macros. The selection is the current window's marks;
// every command shows the new highlight and tells the open dialogs the text
// of what it selected.
#include "commands/selection_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "display/paint/selection_highlight.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "host/macro_values.h"
#include "interaction/dialog_pokes.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "interaction/selection_special.h"
#include "model/messages/macro_errors.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

constexpr int kAreaPrompt = static_cast<int>(SSPromptKind::kArea);

// What the references read so far say: the first one's own text and start
// cell, and the dialog code of the whole columns or rows among them.
struct ReadState {
  bool any = false;
  std::string firstText;
  SSCoord start{};
  int32_t code = kPokeSelection;

  void Note(SSContext* ctx, const SSRange& r, const char* text, int from, int to) {
    if (code != kPokeWholeColumns) {
      if (r.firstRow == -1)
        code = kPokeWholeColumns;
      else if (r.firstColumn == -1)
        code = kPokeWholeRows;
    }
    if (any) return;
    any = true;
    // The item's own text: the reader skipped the blanks before it and went
    // past the comma or blank after it.
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ',' || text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    firstText.assign(text + from, static_cast<size_t>(to - from));
    RngToCoord(ctx, &r, &start);
    if (start.row < 0) start.row = 0;
    if (start.column < 0) start.column = 0;
  }

  // The first reference's cell becomes current and is shown; the dialogs
  // hear the selection's text, then what kind of lines it holds.
  void Finish(SSContext* ctx) const {
    if (!any) return;
    if (SSWindowRec* w = ctx->curWin) w->currentCell = start;
    DspMarked(ctx);
    // The edit strip is reloaded too: the address box and the edit line
    // would go on showing the cell the cursor left.
    SSRepost(ctx, 1);
    CheckGoto(ctx, -9999);
    ssPokeDialogs(ctx, kPokeSelection, firstText.c_str());
    if (code != kPokeSelection) ssPokeDialogs(ctx, code, firstText.c_str());
  }
};

int16_t CurrentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

}  // namespace

void SSMoxSelectAll(SSContext* ctx, MoxData which) {
  const bool every = which != 0 && WqIsNumber(which) && WqIntFromDataPtr(which) != 0;
  MarkAll(ctx, every ? -1 : CurrentSheet(ctx));
  DspMarked(ctx);
  ssPokeMarks(ctx);
}

void SSMoxSelectProtected(SSContext* ctx) {
  MarkProtected(ctx);
  DspMarked(ctx);
  ssPokeMarks(ctx);
}

void SSMoxClearMarks(SSContext* ctx) {
  MarksKill(ctx);
  DspMarked(ctx);
  SSDeselectUnMarkAllObjs(ctx, CurrentSheet(ctx));
}

void SSMoxSelectMaterial(SSContext* ctx, MoxData args) {
  if (args == 0 || !WqIsArray(args) || WqArraySize(args) < 1)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, "The ranges to select must be given in an array");
  const MoxData head = WqArrayElement(args, 0);
  int textAt = 0;
  if (head != 0 && WqIsNumber(head)) {
    if (WqIntFromDataPtr(head) != 0) {
      SSSelectArrayMaterial(ctx, WqArrayElement(args, 1));
      return;
    }
    textAt = 1;
  }
  const char* given = WqStrPtrFromArray(args, textAt);
  const std::string text = given ? given : "";
  if (const int32_t bad = VfyPrompt(ctx, kAreaPrompt, text.c_str(), 0); bad != 0)
    SSMoxAbort(ctx, bad, text.c_str(), nullptr);

  MarksKill(ctx);
  ReadState state;
  SSRange r{};
  int position = 0;
  for (int from = position;
       ReadPrompt(ctx, kAreaPrompt, text.c_str(), &r, &position) == kPromptItem; from = position) {
    state.Note(ctx, r, text.c_str(), from, position);
    PutMark(ctx, &r);
  }
  state.Finish(ctx);
}

void SSSelectArrayMaterial(SSContext* ctx, MoxData texts) {
  MarksKill(ctx);
  const int32_t count = texts != 0 && WqIsArray(texts) ? WqArraySize(texts) : 0;
  std::vector<SSRange> ranges;
  ranges.reserve(static_cast<size_t>(count > 0 ? count : 0));
  ReadState state;
  for (int32_t i = 0; i < count; ++i) {
    const char* text = WqStrPtrFromArray(texts, i);
    if (text == nullptr || VfyPrompt(ctx, kAreaPrompt, text, 0) != 0) break;
    SSRange r{}, last{};
    bool read = false;
    int position = 0;
    for (int from = position; ReadPrompt(ctx, kAreaPrompt, text, &r, &position) == kPromptItem;
         from = position) {
      state.Note(ctx, r, text, from, position);
      last = r;
      read = true;
    }
    if (read) ranges.push_back(last);
  }
  if (ranges.empty()) return;
  PutArrMark(ctx, static_cast<int>(ranges.size()), ranges.data());
  state.Finish(ctx);
}

namespace cmdentry {
MoxData SSMoxSelectAll(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSelectAll(ctx, args[1]);
  return 0;
}
MoxData SSMoxSelectProtected(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxSelectProtected(ctx);
  return 0;
}
MoxData SSMoxClearMarks(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxClearMarks(ctx);
  return 0;
}
MoxData SSMoxSelectMaterial(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSelectMaterial(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
