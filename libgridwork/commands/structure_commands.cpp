// The insert and delete commands of rows, columns and sheets (codes 1141 and
// 1142), and below them the sort and protect commands. Each insert or
// delete stores what it changes for undo before it opens the journal with
// the operation's undo kind; a refused operation reopens the journal with
// kind 0, so there is nothing to undo.
#include "commands/structure_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "display/formats/range_attrs.h"
#include "display/formats/range_state.h"
#include "display/paint/display_pass.h"
#include "display/row_col_sizes.h"
#include "display/sheet_locks.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/arrays/array_formulas.h"
#include "formula/command_prompt.h"
#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/insert_delete.h"
#include "restructure/object_moves.h"
#include "restructure/sort_range.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

enum Dimension { kRows = 0, kCols = 1, kSheets = 2 };

constexpr size_t kMaxReferenceText = 1024;

// The reference text; a longer one than the work text is refused whole,
// never cut into another reference.
std::string textOf(SSContext* ctx, MoxData value) {
  std::string text = WqIsString(value) ? std::string(WqStrPtrFromDataPtr(value)) : std::string();
  if (text.size() > kMaxReferenceText) SSMoxAbort(ctx, kMsgBadRange, nullptr, nullptr);
  return text;
}

// Reads the reference text as one item of the prompt kind; the message id
// of the check when it is not one.
int32_t readOne(SSContext* ctx, const std::string& text, SSPromptKind kind, SSRange* out) {
  if (const int32_t msg = VfyPrompt(ctx, static_cast<int>(kind), text.c_str(), 1); msg != 0)
    return msg;
  int position = 0;
  ReadPrompt(ctx, static_cast<int>(kind), text.c_str(), out, &position);
  return 0;
}

// A sheet text alone ("B") is read again as a cell of the sheet ("B:A1").
int32_t readSheet(SSContext* ctx, const std::string& text, SSPromptKind kind, SSRange* out) {
  const int32_t msg = readOne(ctx, text, kind, out);
  if (msg == 0) return 0;
  // A bare prefix ("B:") is the sheet-only text without its colon.
  std::string withCell =
      !text.empty() && text.back() == ':' ? text.substr(0, text.size() - 1) : text;
  withCell.resize(withCell.size() + 4);
  ssAddCellToSheetString(ctx, withCell.data());
  withCell.resize(std::strlen(withCell.c_str()));
  return readOne(ctx, withCell, kind, out) == 0 ? 0 : msg;
}

// The rows and columns from the change on, in the current view's position
// cache.
void touchPositions(SSContext* ctx, SSRange r) {
  r.lastColumn = kMaxColumns - 1;
  r.lastRow = kMaxRows - 1;
  if (SSView* view = ssWindowViewPtr(ctx)) ssTouchDocPositionFlags(ctx, view, &r);
}

void afterChange(SSContext* ctx, bool sheets) {
  ssPokeDialogs(ctx, 10306, ctx->textBufs[textbuf::kFullPath]);
  if (sheets) {
    SSPlatesDisplayIsOutOfDate(ctx, -1);
    ssPokeDialogs(ctx, 10309, "");
  }
  // Every row or column from the change on moved, the emptied ones too (no
  // cell of theirs is marked changed): each window is repainted whole.
  for (int i = 0; i < ctx->winCount; ++i) {
    SetWinFlag(&ctx->windows[i], SSWinFlag::kLayoutChanged);
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  }
  SetFlag(ctx, ctxflag::kSheetsChanged, sheets || TestFlag(ctx, ctxflag::kSheetsChanged));
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
}

// Opens the journal with the kind and runs the operation; a refused one
// leaves nothing to undo.
template <typename Operation>
int journalled(SSContext* ctx, SSUndoKind kind, Operation operation) {
  UndoStart(ctx, kind);
  const int done = operation();
  if (done == 0) UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
  return done;
}

void lockCheck(SSContext* ctx, const SSRange& r) {
  if (ssCheckRngForSheetLock(ctx, &r)) ssMoxThrowSheetLockError(ctx, -1);
}

}  // namespace

void SSMoxInsertRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind,
                       MoxData after) {
  const std::string text = textOf(ctx, reference);
  SSRange r{};
  int dimension = kRows;
  int32_t n = WqIntFromDataPtr(count);
  if (kind != 0) {
    dimension = WqIntFromDataPtr(kind);
    const bool afterFlag = after != 0 && WqIntFromDataPtr(after) != 0;
    int32_t msg = 0;
    if (dimension == kRows || dimension == kCols) {
      msg =
          readOne(ctx, text, dimension == kRows ? SSPromptKind::kRows : SSPromptKind::kColumns, &r);
      if (msg != 0 && readOne(ctx, text, SSPromptKind::kCellOrRange, &r) == 0) msg = 0;
    } else {
      msg = readSheet(ctx, text, SSPromptKind::kCellOrRange, &r);
    }
    if (msg != 0) SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    if (afterFlag) {
      if (dimension == kRows) ++r.firstRow, ++r.lastRow;
      if (dimension == kCols) ++r.firstColumn, ++r.lastColumn;
      if (dimension >= kSheets) ++r.firstSheet, ++r.lastSheet;
    }
  } else {
    if (const int32_t msg = readOne(ctx, text, SSPromptKind::kSpans, &r); msg != 0)
      SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    dimension = r.firstColumn != -1 ? kCols : kRows;
  }
  ssVfyRange(ctx, &r);
  lockCheck(ctx, r);
  if (dimension == kRows || dimension == kCols) {
    char* name = nullptr;
    if (FixInsertGraphicObjects(ctx, &r, dimension == kCols ? 1 : 0, n, &name, 1) == 0)
      SSMoxAbort(ctx, kMsgMacroFailed, name, "Cannot insert, graphic object will go off the grid");
  }
  ctx->undo.undoStructRange = r;
  ctx->undo.undoStructCount = n;
  int done = 0;
  switch (dimension) {
    case kRows:
      done = journalled(ctx, SSUndoKind::kInsertRows, [&] { return InsertRows(ctx, &r, n); });
      break;
    case kCols:
      done = journalled(ctx, SSUndoKind::kInsertCols, [&] { return InsertCols(ctx, &r, n); });
      break;
    case kSheets:
      done = journalled(ctx, SSUndoKind::kInsertSheets, [&] { return InsertSheets(ctx, &r, n); });
      break;
    default:
      journalled(ctx, SSUndoKind::kNone, [] { return 0; });
      return;
  }
  if (done == 0) return;
  touchPositions(ctx, r);
  afterChange(ctx, dimension == kSheets);
}

void SSMoxDeleteRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind) {
  const std::string text = textOf(ctx, reference);
  SSRange r{};
  int dimension = kRows;
  if (count == 0 && kind == 0) {
    if (const int32_t msg = readOne(ctx, text, SSPromptKind::kSpans, &r); msg != 0)
      SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    dimension = r.firstColumn != -1 ? kCols : kRows;
    ssVfyRange(ctx, &r);
  } else {
    dimension = kind != 0 ? WqIntFromDataPtr(kind) : kRows;
    const int32_t msg = dimension == kSheets ? readSheet(ctx, text, SSPromptKind::kArea, &r)
                                             : readOne(ctx, text, SSPromptKind::kArea, &r);
    if (msg != 0) SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    ssVfyRange(ctx, &r);
    if (count != 0) {
      const int32_t n = WqIntFromDataPtr(count);
      if (dimension == kRows) r.lastRow = r.firstRow + n - 1;
      if (dimension == kCols) r.lastColumn = static_cast<int16_t>(r.firstColumn + n - 1);
      if (dimension == kSheets) r.lastSheet = static_cast<int16_t>(r.firstSheet + n - 1);
    }
    r.lastSheet = std::min<int16_t>(r.lastSheet, 255);
    r.lastRow = std::min(r.lastRow, kMaxRows - 1);
    r.lastColumn = std::min<int16_t>(r.lastColumn, kMaxColumns - 1);
  }
  lockCheck(ctx, r);
  SSRangeList one{1, &r};
  if (GetRangeProtection(ctx, &one, nullptr, nullptr, 0, kMsgRangeProtected) != 0) return;
  ctx->undo.undoStructRange = r;
  int done = 0;
  switch (dimension) {
    case kRows:
      done = journalled(ctx, SSUndoKind::kDeleteRows, [&] { return DeleteRows(ctx, &r); });
      break;
    case kCols:
      done = journalled(ctx, SSUndoKind::kDeleteCols, [&] { return DeleteCols(ctx, &r); });
      break;
    case kSheets:
      done = journalled(ctx, SSUndoKind::kNone, [&] { return DeleteSheets(ctx, &r); });
      break;
    default:
      journalled(ctx, SSUndoKind::kNone, [] { return 0; });
      return;
  }
  if (done == 0) return;
  touchPositions(ctx, r);
  afterChange(ctx, dimension == kSheets);
}

namespace cmdentry {
MoxData SSMoxInsertRowCol(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxInsertRowCol(ctx, a[1], a[2], a[3], a[4]);
  return 0;
}
MoxData SSMoxDeleteRowCol(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDeleteRowCol(ctx, a[1], a[2], a[3]);
  return 0;
}
}  // namespace cmdentry

// Sorting and protecting ranges: the rows or columns of a range sorted on
// up to three keys under one undo step, and the protection of a reference
// list set. The protect commands of the command table are refused:
// protection goes through the format commands.
namespace {

constexpr size_t kMaxKeyText = 1025;

std::string sortText(MoxData value) {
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
  std::string text = sortText(value).substr(0, kMaxKeyText);
  if (optional) {
    const size_t first = text.find_first_not_of(" \t");
    text = first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.empty()) return -1;
  }
  SSRange key{};
  if (Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &key) != kPromptItem)
    SSMoxAbort(ctx, byRows ? 20577 : 20578, text.c_str(), nullptr);
  if (byRows) {
    if (key.firstColumn < range.firstColumn || key.firstColumn > range.lastColumn)
      SSMoxAbort(ctx, 20527, nullptr,
                 OutsideText(getcolstr(ctx, key.firstColumn), rangeText).c_str());
    return key.firstColumn;
  }
  if (key.firstRow < range.firstRow || key.firstRow > range.lastRow)
    SSMoxAbort(ctx, 20504, nullptr,
               OutsideText(getrowstr(ctx, key.firstRow, 2), rangeText).c_str());
  return key.firstRow;
}

void Sort(SSContext* ctx, MoxData args, bool byRows) {
  const std::string given = sortText(WqArrayElement(args, 0));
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
  const auto ascending = [&](int32_t key, int i) {
    return key < 0 || WqIntFromArray(args, i) == 0 ? 1 : 0;
  };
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
