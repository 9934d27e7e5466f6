// The database commands: registering, listing, describing and removing
// databases by name; extracting and deleting the records their criteria
// select; showing a database view and leaving it. Also the array-formula
// table's consistency check.
//
// A is the command's first argument, an array; its elements are read by
// position and an absent one counts as empty. Range texts are stored in
// the registry as full range texts of at most 30 characters.
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/db_commands.h"
#include "formula/arrays/array_formulas.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/names/range_names.h"
#include "functions/db_criteria.h"
#include "functions/db_registry.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "interaction/key_bindings.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/db_extract.h"
#include "restructure/db_records.h"
#include "views/named_views.h"

namespace gridwork {

namespace {

constexpr const char* kText3d = "3d ranges not allowed for database";

std::string textArg(MoxData a, int i) {
  if (!WqIsArray(a) || i >= WqArraySize(a) || !WqIsString(WqArrayElement(a, i))) return {};
  return WqStrPtrFromArray(a, i);
}
int intArg(MoxData a, int i) {
  return WqIsArray(a) && i < WqArraySize(a) && WqIsNumber(WqArrayElement(a, i))
             ? WqIntFromArray(a, i)
             : 0;
}
std::string cut(const std::string& text) { return text.substr(0, kDbFieldMax); }

// One cell or range (Read1 of a cell or range), or any range text.
bool readRange(SSContext* ctx, const std::string& text, bool cellOrRange, SSRange* r) {
  if (cellOrRange)
    return !text.empty() &&
           Read1(ctx, static_cast<int>(SSPromptKind::kCellOrRange), text.c_str(), r) == kPromptItem;
  return PrsRange(ctx, text.c_str(), r) != 0;
}

// The full text of a range given to SSMoxSetDb, which must lie on one sheet.
std::string rangeToStore(SSContext* ctx, const std::string& text, int32_t msg, bool cellOrRange) {
  SSRange r{};
  if (!readRange(ctx, text, cellOrRange, &r)) SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  if (r.firstSheet != r.lastSheet) SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT(kText3d));
  char full[64];
  getfullrngstr(ctx, full, sizeof full, r);
  return full;
}

// The registry entry of the name (a copy: the heap may move), or the abort.
SSDbEntry entryOf(SSContext* ctx, const std::string& name, uint32_t* id, bool nameArgument) {
  *id = GetDbId(ctx, name.c_str());
  if (*id == 0) SSMoxAbort(ctx, kMsgNoDatabase, nameArgument ? name.c_str() : nullptr, nullptr);
  return *DbEntry(ctx, *id);
}

// A stored range that reads, or the abort with the stored text.
SSRange storedRange(SSContext* ctx, const char* text, int32_t msg, bool cellOrRange,
                    bool textArgument) {
  SSRange r{};
  if (!readRange(ctx, text, cellOrRange, &r))
    SSMoxAbort(ctx, msg, textArgument ? text : nullptr, nullptr);
  return r;
}

void verify(SSContext* ctx, const SSRange& db, const SSRange& range, int kind, int32_t msg) {
  if (!VerifyDbRng(ctx, &db, &range, kind, 1, 0)) SSMoxAbort(ctx, msg, nullptr, nullptr);
}

// A selection that failed leaves its code for the command to report.
void selectionCheck(SSContext* ctx) {
  if (ctx->db.errorCode != 0) SSMoxAbort(ctx, kMsgBadCriteria, nullptr, nullptr);
}

void nothingToUndo(SSContext* ctx) {
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
}

// Page breaks (when shown) and the layout of every window showing the
// current view follow a changed view.
void viewChanged(SSContext* ctx) {
  if (ctx->docGlobals != nullptr && (ctx->docGlobals->options & docopt::kShowPageBreaks))
    SetFlag(ctx, ctxflag::kPageBreaksChanged);
  const int32_t view = ctx->curWin != nullptr ? ctx->curWin->view : 0;
  for (int i = 0; i < ctx->winCount; ++i)
    if (ctx->windows[i].view == view) SetWinFlag(&ctx->windows[i], SSWinFlag::kLayoutChanged);
  SSRepost(ctx, 1);
}

}  // namespace

// Command 1069.
void SSMoxSetDb(SSContext* ctx, MoxData a) {
  const std::string target = cut(textArg(a, 0));
  std::vector<char> buffer(kDbFieldMax + 1, '\0');
  const std::string given = cut(textArg(a, 1));
  given.copy(buffer.data(), given.size());
  trim(buffer.data(), 2);
  const std::string name = buffer.data();
  if (!VfyRName(ctx, name.c_str())) SSMoxAbort(ctx, kMsgBadDbName, name.c_str(), nullptr);
  const std::string range = rangeToStore(ctx, textArg(a, 2), kMsgBadDatabase, false);
  const std::string criteria = rangeToStore(ctx, textArg(a, 3), kMsgBadCriteria, false);
  const std::string outputText = textArg(a, 4);
  const std::string output =
      outputText.empty() ? std::string() : rangeToStore(ctx, outputText, kMsgBadOutput, true);
  uint32_t id = GetDbId(ctx, target.c_str());
  if (id != 0)
    SetDbField(DbEntry(ctx, id)->name, name.c_str());
  else
    id = makeDbEntry(ctx, name.c_str());
  if (id == 0) SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Out of memory"));
  SSDbEntry* e = DbEntry(ctx, id);
  SetDbField(e->range, range.c_str());
  SetDbField(e->criteria, criteria.c_str());
  SetDbField(e->extract, output.c_str());
  SetDbField(e->lastExtract, "");
  nothingToUndo(ctx);
}

// Command 1080.
void SSMoxDeleteDb(SSContext* ctx, MoxData a) {
  rmvDbEntry(ctx, cut(textArg(a, 0)).c_str());
  nothingToUndo(ctx);
}

// Command 1076: the names in registry order.
MoxData SSMoxGetDbNames(SSContext* ctx) {
  MoxData names = WqMakeArray(0);
  for (int32_t i = 0; i < ssDbCount(ctx); ++i)
    if (const SSDbEntry* e = DbEntry(ctx, ssDbIdAt(ctx, i)))
      names = WqAddStrToArray(names, WqArraySize(names), e->name);
  return names;
}

// Command 1075: [name, database, criteria, output, cleared range].
MoxData SSMoxGetDbInfo(SSContext* ctx, MoxData a) {
  if (!WqIsArray(a) || WqArraySize(a) < 1)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Database name needed"));
  uint32_t id = 0;
  const SSDbEntry e = entryOf(ctx, textArg(a, 0), &id, true);
  MoxData info = WqMakeArray(0);
  int i = 0;
  for (const char* text : {e.name, e.range, e.criteria, e.extract, e.lastExtract})
    info = WqAddStrToArray(info, i++, text);
  return info;
}

// Command 1070.
void SSMoxDbExtract(SSContext* ctx, MoxData a) {
  uint32_t id = 0;
  const SSDbEntry e = entryOf(ctx, textArg(a, 0), &id, false);
  const SSRange db = storedRange(ctx, e.range, kMsgBadDatabase, false, true);
  const SSRange criteria = storedRange(ctx, e.criteria, kMsgBadCriteria, false, true);
  const SSRange output = storedRange(ctx, e.extract, kMsgBadOutput, true, true);
  const int unique = intArg(a, 1);
  int clear = intArg(a, 2);
  const std::string clearText = textArg(a, 3);
  SSRange cleared{};
  if (clear && !clearText.empty() && !readRange(ctx, clearText, true, &cleared))
    SSMoxAbort(ctx, kMsgBadRange, clearText.c_str(), nullptr);
  verify(ctx, db, db, kDbRangeDatabase, kMsgBadDatabase);
  verify(ctx, db, criteria, kDbRangeCriteria, kMsgBadCriteria);
  verify(ctx, db, output, kDbRangeOutput, kMsgBadOutput);
  // The cleared range is kept as a range text with its sheet, like the
  // others, so that it reads back on its own sheet and follows moves.
  std::string kept = cut(clearText);
  if (clear && !clearText.empty()) {
    char full[64];
    getfullrngstr(ctx, full, sizeof full, cleared);
    kept = full;
  }
  SetDbField(DbEntry(ctx, id)->lastExtract, kept.c_str());
  if (clearText.empty()) clear = 0;
  const int limited =
      DbExtract(ctx, &db, &criteria, &output, id, unique, clear, clear ? &cleared : nullptr);
  selectionCheck(ctx);
  if (limited == 1) SSMoxAbort(ctx, kMsgOutputFull, nullptr, nullptr);
  SSRepost(ctx, 1);
}

// Command 1077.
void SSMoxDbDeleteRec(SSContext* ctx, MoxData a) {
  const std::string name = textArg(a, 0);
  uint32_t id = 0;
  const SSDbEntry e = entryOf(ctx, name, &id, true);
  SSRange db = storedRange(ctx, e.range, kMsgBadDatabase, false, false);
  const SSRange criteria = storedRange(ctx, e.criteria, kMsgBadCriteria, false, false);
  verify(ctx, db, db, kDbRangeDatabase, kMsgBadDatabase);
  verify(ctx, db, criteria, kDbRangeCriteria, kMsgBadCriteria);
  DbDelete(ctx, &db, &criteria);
  selectionCheck(ctx);
  if (GetNameID(ctx, e.name) == 0 && DbEntry(ctx, id) != nullptr) {
    char full[64];
    getfullrngstr(ctx, full, sizeof full, db);
    SetDbField(DbEntry(ctx, id)->range, full);
  }
  for (int i = 0; i < ctx->winCount; ++i) {
    const int16_t sheet = ctx->windows[i].currentCell.sheet;
    if (sheet >= db.firstSheet && sheet <= db.lastSheet)
      SetWinFlag(&ctx->windows[i], SSWinFlag::kLayoutChanged);
  }
  SSRepost(ctx, 1);
  nothingToUndo(ctx);
}

// Command 1072.
void SSMoxDbView(SSContext* ctx, MoxData a) {
  uint32_t id = 0;
  const SSDbEntry e = entryOf(ctx, textArg(a, 0), &id, true);
  const SSRange db = storedRange(ctx, e.range, kMsgBadDatabase, false, true);
  const SSRange criteria = storedRange(ctx, e.criteria, kMsgBadCriteria, false, true);
  const std::string columns = textArg(a, 1);
  if (!columns.empty()) {
    if (const int32_t msg =
            VfyPrompt(ctx, static_cast<int>(SSPromptKind::kColumns), columns.c_str(), 0))
      SSMoxAbort(ctx, msg, nullptr, nullptr);
  }
  verify(ctx, db, db, kDbRangeDatabase, kMsgBadDatabase);
  verify(ctx, db, criteria, kDbRangeCriteria, kMsgBadCriteria);
  SaveCurViewForDb(ctx);
  ctx->db.viewShown = 1;
  DbCreateView(ctx, &db, &criteria, columns.c_str());
  selectionCheck(ctx);
  viewChanged(ctx);
  nothingToUndo(ctx);
}

// Command 1166: the view kept by the database view comes back.
void SSMoxLoadDbSavedView(SSContext* ctx) {
  SSDbState& st = ctx->db;
  st.viewShown = 0;
  std::string name;
  int16_t sheet = 0;
  if (st.savedView[0] == '\0' || !PrsViewPlate(ctx, st.savedView, &name, &sheet)) return;
  ssCopyTempViewOnToCurrentView(ctx, name.c_str(), sheet);
  st.savedView[0] = '\0';
  viewChanged(ctx);
}

// Command 1165: 1 while the current window shows a database view of its
// sheet; null when the kept view's text does not read.
MoxData SSMoxViewMode(SSContext* ctx) {
  const SSDbState& st = ctx->db;
  const int16_t sheet = ssCurrentCell(ctx).sheet;
  int16_t viewSheet = sheet;
  if (st.savedView[0] != '\0') {
    std::string name;
    if (!PrsViewPlate(ctx, st.savedView, &name, &viewSheet)) return 0;
  }
  return WqMakeIntData(sheet == viewSheet ? st.viewShown : 0);
}

// Command 1074: a one-element array holding 1 when the table is
// consistent; otherwise the macro is aborted with 4135 and the failure.
MoxData SSMoxVfyArrFormulas(SSContext* ctx) {
  std::string text;
  const int ok = VfyArrayFormulas(ctx, &text);
  if (ok == 0) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, text.c_str());
  return WqAddIntToArray(WqMakeArray(0), 0, ok);
}

// The output ranges of the array-formula table, in table order; no command
// calls it.
MoxData SSMoxGetOutputArrays(SSContext* ctx) {
  MoxData out = WqMakeArray(0);
  const auto table = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas]);
  const int32_t n = table != 0 ? zSizeArray(ctx, table) : 0;
  int32_t at = 0;
  for (int32_t i = 1; i < n; ++i) {
    SSRange range{};
    if (ssReadArrayEntry(ctx, i, &range))
      out = WqAddStrToArray(out, at++, getrngstr(ctx, range).c_str());
  }
  return out;
}

namespace cmdentry {
MoxData SSMoxSetDb(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetDb(ctx, args[1]);
  return 0;
}
MoxData SSMoxDeleteDb(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDeleteDb(ctx, args[1]);
  return 0;
}
MoxData SSMoxGetDbNames(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetDbNames(ctx);
}
MoxData SSMoxGetDbInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetDbInfo(ctx, args[1]);
}
MoxData SSMoxDbExtract(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDbExtract(ctx, args[1]);
  return 0;
}
MoxData SSMoxDbDeleteRec(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDbDeleteRec(ctx, args[1]);
  return 0;
}
MoxData SSMoxDbView(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDbView(ctx, args[1]);
  return 0;
}
MoxData SSMoxLoadDbSavedView(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxLoadDbSavedView(ctx);
  return 0;
}
MoxData SSMoxViewMode(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxViewMode(ctx);
}
MoxData SSMoxVfyArrFormulas(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxVfyArrFormulas(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork
