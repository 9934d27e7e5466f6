// LoadCell and its puts. Every refusal leaves the cell and the current cell
// unchanged and returns 0. Numbers, truth words, dates and times are the
// typed values of PutValue; everything else typed without a formula prefix
// is a text.
#include "formula/typed_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "formula/arrays/array_formulas.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/range_lists.h"
#include "formula/typed_values.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/messages.h"
#include "model/plate_record.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

// Takes a typed text through the refusal checks and stores it in the current cell as a formula, a
// value or a text. LoadCell sends a text starting with + or = to PutForm or, in array entry, to
// putArrayForm; other texts go to PutValue first and PutStr second. The helpers share the window's
// current cell as their target and the context's error code, which LoadCell clears before a put
// and tests after it. A compiled formula stays with this code until PutCell takes it; one that no
// cell took goes to releaseUnusedForm.
void releaseUnusedForm(SSContext* ctx, uint32_t f) {
  if (!formIsShared(ctx, f)) {
    form_in_use(ctx, f);
    formfree(ctx, f);
  }
}

namespace {

constexpr int kRecordPutCellMacro = 48;
constexpr int kRecordArrayFormulaMacro = 49;
// Only the number shown in the message; the refusal itself comes from addArrayFormulaRange
// returning a negative index.
constexpr int kMaxArrayEntries = 64000;

bool sheetLocked(SSContext* ctx, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  // The bounds are tested before the index is used, and a sheet outside them counts as unlocked.
  return sheet >= 0 && sheet < g->sheetCount && (g->sheets[sheet].flags & kPlateLocked);
}

char prefixOf(int entry) {
  // A missing entry gives the null character, which PutStr cannot match because it has already
  // returned for an empty text.
  const char* s = ZstlStrings[entry];
  return s ? s[0] : '\0';
}

}  // namespace

std::string ssFixString(SSContext*, const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    // Unsigned, because with a signed char a byte from 0x80 up would be negative and pass the
    // control character test below.
    const auto ch = static_cast<unsigned char>(*p);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch < 0x20 || ch == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", ch);
      out += buf;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

namespace {

void recordLine(SSContext* ctx, int macro, const std::string& place, const char* text) {
  const char* name = MoxSymbolNameFromId(macro, 0);
  const std::string line =
      std::string(name ? name : "") + "(\"" + place + "\",\"" + ssFixString(ctx, text) + "\")";
  MoxRecord(5, line.c_str());
}

// The text compiled at the current cell, or 0 with the compiler's message
// shown.
uint32_t compileAtCurrentCell(SSContext* ctx, const char* text) {
  const SSCoord at = ctx->curWin->currentCell;
  std::vector<char> buf(text, text + std::strlen(text) + 1);
  int32_t msg = 0;
  int16_t pos = 0;
  const uint32_t f = GetExp(ctx, buf.data(), at.column, at.row, at.sheet, &msg, &pos);
  if (f == 0) {
    // The editors' text cursor goes to the error.
    SSWindowRec* w = ctx->curWin;
    // Each editor has its own text length, so the position is clamped for each: 12 in a text of 5
    // characters becomes 5.
    for (SSEditLineRec* r : {EditLineOf(w), &w->inCellEditor})
      r->cursor = static_cast<int16_t>(std::clamp<int>(pos, 0, EditTextLength(r)));
    bellmsg(ctx, static_cast<unsigned>(msg));
  }
  return f;
}

// Whether the text compiles at the current cell; the compiler's message is
// shown when it does not.
bool formulaCompiles(SSContext* ctx, const char* text) {
  const uint32_t f = compileAtCurrentCell(ctx, text);
  if (f == 0) return false;
  releaseUnusedForm(ctx, f);
  return true;
}

// Step 5 of an array-formula entry over the context's entry range: the
// formula goes to the range's first cell with a new table entry, the other
// cells become not-available outputs linked to it. 0 when refused. The
// formula is compiled first, so that a formula that does not compile leaves
// the range as it was.
uint32_t putArrayForm(SSContext* ctx, const char* text) {
  SSWindowRec* win = ctx->curWin;
  SSRange range = ctx->arrayFormulas.entryRange;
  ssVfyRange(ctx, &range);
  // Compiling and PutForm both work at the current cell, so it moves to the range's first cell;
  // LoadCell puts it back.
  win->currentCell = SSCoord{range.firstRow, range.firstColumn, range.firstSheet};
  const SSCoord& at = win->currentCell;
  const int current = getArrayDex(ctx, &at);
  const int c = rangeIsArrayFormula(ctx, &range);
  // 0 lets the entry go on, and so does the index of the array already at the first cell, which
  // allows entering that array again.
  if (c != 0 && c != current) {
    const std::string rangeText = getrngstr(ctx, range);
    std::string message = XLT("Cannot change part of an array");
    if (c != -1) {
      char buf[1200];
      std::snprintf(buf, sizeof buf, XLT("Range intersects with other array formula output %s"),
                    rangeText.c_str());
      message = buf;
    }
    SSBellMsg(ctx, 1, rangeText.c_str(), message.c_str());
    return 0;
  }
  if (!formulaCompiles(ctx, text)) return 0;
  const int index = addArrayFormulaRange(ctx, &range);
  if (index < 0) {
    if (!ctx->startup.batch) {
      char buf[1200];
      std::snprintf(buf, sizeof buf, XLT("Reached the limit of %d special formulas \n %s"),
                    kMaxArrayEntries, XLT("This formula cannot be created"));
      SSBellMsg(ctx, 1, XLT(buf), nullptr);
    }
    SetWinFlag(win, SSWinFlag::kEditLineRefresh, false);
    return 0;
  }
  const uint32_t anchor = GetCell(ctx, at.column, at.row, at.sheet);
  // The obsolete flag is read from the first cell before the range's cells are created, then
  // handed to that step.
  const int pending = anchor != 0 && (CellPtr(ctx, anchor)->flags & cellflag::kObsolete) ? 1 : 0;
  ssCreateArrayRangeCells(ctx, &range, index, pending);
  const uint32_t id = PutForm(ctx, text, index);
  if (id == 0 || ctx->cells.errorCode != 0) {
    // Undoes the entry: the range is refreshed while the index still has its table entry, and the
    // entry goes last.
    refreshArrayRangeForDelete(ctx, &range, index);
    deleteArrayFormulaRange(ctx, index);
    return 0;
  }
  return id;
}

}  // namespace

void SSRecordPutCell(SSContext* ctx, const char* text) {
  recordLine(ctx, kRecordPutCellMacro, getstrcord(ctx, ctx->curWin->currentCell), text);
}

void SSRecordArrayFormula(SSContext* ctx, const char* text, const SSRange* range) {
  recordLine(ctx, kRecordArrayFormulaMacro, getrngstr(ctx, *range), text);
}

uint32_t PutForm(SSContext* ctx, const char* text, int arrayIndex) {
  const SSCoord at = ctx->curWin->currentCell;
  const uint32_t f = compileAtCurrentCell(ctx, text);
  if (f == 0) return 0;
  const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, Kind(SSCellKind::kNormal), 0.0,
                              static_cast<int32_t>(f), arrayIndex, 1);
  if (id == 0) releaseUnusedForm(ctx, f);
  return id;
}

uint32_t PutStr(SSContext* ctx, const char* text) {
  const SSCoord at = ctx->curWin->currentCell;
  if (!*text) {
    ClearCell(ctx, &at);
    return 0;
  }
  int align = 0;
  const char c = text[0];
  // Entries 15 to 18 select alignments 1 to 4, the first match winning. Entry 18 standing alone
  // leaves the alignment at 0, yet its character is still dropped, so an empty text is stored.
  if (c == prefixOf(15))
    align = 1;
  else if (c == prefixOf(16))
    align = 2;
  else if (c == prefixOf(17))
    align = 3;
  else if (c == prefixOf(18))
    align = text[1] ? 4 : 0;
  const bool dropped =
      c == prefixOf(15) || c == prefixOf(16) || c == prefixOf(17) || c == prefixOf(18);
  const char* rest = dropped ? text + 1 : text;
  const uint32_t s = mkshared(ctx, rest);
  const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, Kind(SSCellKind::kText), 0.0,
                              static_cast<int32_t>(s), 0, 0);
  if (id == 0) return 0;
  // With 0 no alignment is written. The setter takes all three settings, so vertical alignment and
  // wrap are read from the cell and passed back unchanged.
  if (align != 0) {
    SSCell* cell = CellPtr(ctx, id);
    ssSetCellAlign(ctx, cell, align, SS_GET_CELL_VALIGN_CP(ctx, cell),
                   SS_GET_CELL_WRAP_TEXT_CP(ctx, cell));
  }
  return id;
}

int LoadCell(SSContext* ctx, const char* text) {
  if (!ctx->curWin || !text) return 0;
  SSWindowRec* win = ctx->curWin;
  // A copy, because putArrayForm moves the current cell and the ways out after it must restore it.
  const SSCoord at = win->currentCell;
  // The address text only for a refusal's message.
  const auto address = [&] { return getstrcord(ctx, at); };
  if (sheetLocked(ctx, at.sheet)) {
    SSBellMsg(ctx, kMsgCellProtected, address().c_str(), nullptr);
    return 0;
  }
  const uint32_t existing = GetCell(ctx, at.column, at.row, at.sheet);
  const bool arrayEntry = (ctx->macro.docFlags & docflag::kArrayEntry) != 0;
  // Array entry skips this test, since putArrayForm checks its whole range against other arrays.
  if (!arrayEntry && !loadCellIsEditable(ctx, &at)) {
    SSBellMsg(ctx, kMsgCellProtected, address().c_str(), XLT(kArrayOutputText));
    return 0;
  }
  // The override lifts cell protection only; the sheet lock has already been applied.
  if (!(ctx->macro.docFlags & docflag::kProtectOverride) && IsProtected(ctx, &at) != 0) {
    SSBellMsg(ctx, kMsgCellProtected, address().c_str(), nullptr);
    return 0;
  }
  // Runs after the last refusal check and before any put, while the id still stands for the old
  // content.
  FrontStoreLastCell(ctx, existing, &at);
  ctx->cells.errorCode = 0;
  SetWinFlag(win, SSWinFlag::kEditLineRefresh, false);
  uint32_t id = 0;
  // Typing +5 therefore compiles a formula and does not reach PutValue.
  if (text[0] == '+' || text[0] == '=') {
    id = arrayEntry ? putArrayForm(ctx, text) : PutForm(ctx, text, 0);
    if (id == 0 || ctx->cells.errorCode != 0) {
      ctx->cells.errorCode = 0;
      win->currentCell = at;
      return 0;
    }
  } else {
    id = PutValue(ctx, text);
    // 0 without an error code means the text is no value and goes on to PutStr; 0 with a code ends
    // the entry. Code -1 is cleared here, others stay set.
    if (id == 0 && ctx->cells.errorCode != 0) {
      if (ctx->cells.errorCode == -1) ctx->cells.errorCode = 0;
      win->currentCell = at;
      return 0;
    }
    if (id == 0) id = PutStr(ctx, text);
  }
  SetWinFlag(win, SSWinFlag::kEditLineRefresh);
  // Only what the user typed on the edit line is recorded; macro puts are
  // recorded by their own commands.
  if (ctx->edit.winNumber != 0 && IsMoxInLearnMode()) {
    if (arrayEntry)
      SSRecordArrayFormula(ctx, text, &ctx->arrayFormulas.entryRange);
    else
      SSRecordPutCell(ctx, text);
  }
  win->currentCell = at;
  return static_cast<int>(id);
}

}  // namespace gridwork
