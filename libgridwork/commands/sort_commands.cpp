// Sorting and protecting ranges from macros (cell_structure_commands.h):
// the rows or columns of a range sorted on up to three keys under one undo
// step, and the protection of a reference list set. The protect commands of
// the command table are refused: protection goes through the format
// commands.
#include <string>

#include "commands/cell_structure_commands.h"
#include "commands/command_table.h"
#include "display/formats/range_attrs.h"
#include "display/paint/display_pass.h"
#include "display/row_col_sizes.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "formula/sort_range.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/range_state.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "model/undo/undo_journal.h"

namespace gridwork {

namespace {

constexpr size_t kMaxKeyText = 1025;

std::string TextOf(MoxData value) {
  return WqIsString(value) ? std::string(WqStrPtrFromDataPtr(value)) : std::string();
}

// The message of a key outside the range: message 20527's text with the
// key and the range put into its two "%s" (the text is data, never a
// format).
std::string OutsideText(const std::string& key, const std::string& range) {
  std::string text = WqGetStr(20527);
  for (const std::string* part : {&key, &range})
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, *part);
  return text;
}

// The key's column (row sort) or row (column sort), -1 for no key: a blank
// second or third key is none.
int32_t Key(SSContext* ctx, const SSRange& range, const std::string& rangeText, MoxData value,
            bool byRows, bool optional) {
  std::string text = TextOf(value).substr(0, kMaxKeyText);
  if (optional) {
    const size_t first = text.find_first_not_of(" \t");
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.empty()) return -1;
  }
  SSRange key{};
  if (Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &key) != kPromptItem)
    SSMoxAbort(ctx, byRows ? 20577 : 20578, text.c_str(), nullptr);
  if (byRows) {
    if (key.firstColumn < range.firstColumn || key.firstColumn > range.lastColumn)
      SSMoxAbort(ctx, 20527, nullptr, OutsideText(getcolstr(ctx, key.firstColumn), rangeText).c_str());
    return key.firstColumn;
  }
  if (key.firstRow < range.firstRow || key.firstRow > range.lastRow)
    SSMoxAbort(ctx, 20504, nullptr, OutsideText(getrowstr(ctx, key.firstRow, 2), rangeText).c_str());
  return key.firstRow;
}

void Sort(SSContext* ctx, MoxData args, bool byRows) {
  const std::string given = TextOf(WqArrayElement(args, 0));
  SSRange r{};
  if (Read1(ctx, static_cast<int>(SSPromptKind::kArea), given.c_str(), &r) != kPromptItem)
    SSMoxAbort(ctx, 20576, given.c_str(), nullptr);
  ssVfyRange(ctx, &r);
  char shown[kMaxKeyText + 1] = "";
  DspOneRange(ctx, &r, shown, sizeof shown);
  const std::string text = shown;
  if (r.firstSheet != r.lastSheet)
    SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Cannot sort 3-dimensional ranges"));
  if (ssCheckRngForSheetLock(ctx, &r)) ssMoxThrowSheetLockError(ctx, -1);
  if (RngXArrayFormulaRngs(ctx, &r))
    SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Range to sort contains array formulas"));
  SSRangeList one{1, &r};
  if (GetRangeProtection(ctx, &one, nullptr, nullptr, 0, kMsgTargetProtected) != 0) return;
  const int32_t key1 = Key(ctx, r, text, WqArrayElement(args, 1), byRows, false);
  const int32_t key2 = Key(ctx, r, text, WqArrayElement(args, 3), byRows, true);
  const int32_t key3 = Key(ctx, r, text, WqArrayElement(args, 5), byRows, true);
  // Order flag 1 sorts ascending; a missing key's flag is 1.
  const auto ascending = [&](int32_t key, int i) { return key < 0 || WqIntFromArray(args, i) == 0 ? 1 : 0; };
  const int up1 = ascending(key1, 2), up2 = ascending(key2, 4), up3 = ascending(key3, 6);
  const int flag = WqArrayElement(args, 7) != 0 && WqIntFromArray(args, 7) != 0 ? 1 : 0;
  UndoStart(ctx, SSUndoKind::kSort);
  ssVfyRangeBounds(ctx, &r);
  SortRange(ctx, &r, byRows ? 1 : 0, key1, key2, key3, up1, up2, up3, flag);
  UndoEnd(ctx);
  if (SSAutoResizeRows) {
    AutoResizeRows(ctx, &r);
    SetFlag(ctx, ctxflag::kAutoResizePending);
  }
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

}  // namespace

void SSMoxDoRowSort(SSContext* ctx, MoxData args) { Sort(ctx, args, true); }
void SSMoxDoColSort(SSContext* ctx, MoxData args) { Sort(ctx, args, false); }

void ssMoxDoProtectCells(SSContext* ctx, const char* text, int value) {
  UndoStart(ctx, SSUndoKind::kProtection);
  const std::string list = std::string(text != nullptr ? text : "").substr(0, 1024);
  int position = 0;
  SSRange r{};
  while (ReadPrompt(ctx, static_cast<int>(SSPromptKind::kArea), list.c_str(), &r, &position) ==
         kPromptItem) {
    ssVfyRange(ctx, &r);
    ProtectRange(ctx, &r, value);
  }
  ssPokeDialogs(ctx, 10301, list.c_str());
  UndoEnd(ctx);
}

int ssRangeProtected(SSContext* ctx, const SSRange* range) {
  SSRange r = *range;
  SSRangeList one{1, &r};
  int32_t protection = 0, visibility = 0;
  return GetRangeProtection(ctx, &one, &protection, &visibility, 0, 0) != 0 ? 1 : 0;
}

int doSimpleDisplay(SSContext* ctx) {
  AddBackToEmpt(ctx);
  if (TestFlag(ctx, ctxflag::kDisplayDisabled)) return 1;
  SSUpdateDisplay(ctx);
  return 0;
}

namespace cmdentry {
MoxData SSMoxDoRowSort(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDoRowSort(ctx, a[1]);
  return 0;
}
MoxData SSMoxDoColSort(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDoColSort(ctx, a[1]);
  return 0;
}
MoxData SSMoxProtectCells(SSContext* ctx, int32_t, const SSMoxArgs&) {
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Macro not supported"));
}
}  // namespace cmdentry

}  // namespace gridwork
