// The goal-seek and data-table dialogs' commands: each checks its cell and
// range texts first (a bad one raises the prompt's message with the text),
// then runs the engine's work inside one undo journal, so that the undo key
// takes the whole result back.
#include "commands/command_table.h"
#include "formula/command_prompt.h"
#include "formula/whatif/goal_seek.h"
#include "formula/whatif/what_if.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {
namespace {

constexpr int kOneVariableTable = 28;
constexpr int kTwoVariableTable = 29;

// The reference text of an argument, checked against the prompt kind.
const char* CheckedText(SSContext* ctx, MoxData args, int32_t index, SSPromptKind kind) {
  const MoxData value = WqArrayElement(args, index);
  const char* text = WqIsString(value) ? WqStrPtrFromDataPtr(value) : "";
  if (const int32_t message = VfyPrompt(ctx, static_cast<int>(kind), text, 0); message != 0)
    SSMoxAbort(ctx, message, text, nullptr);
  return text;
}

SSCoord StartCell(SSContext* ctx, const char* text) {
  SSRange r{};
  Read1(ctx, static_cast<int>(SSPromptKind::kCell), text, &r);
  return SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
}

SSRange Range(SSContext* ctx, const char* text) {
  SSRange r{};
  Read1(ctx, static_cast<int>(SSPromptKind::kCellOrRange), text, &r);
  return r;
}

struct Journal {
  SSContext* ctx;
  Journal(SSContext* c, SSUndoKind kind) : ctx(c) { UndoStart(ctx, static_cast<int>(kind)); }
  ~Journal() {
    UndoEnd(ctx);
    SetDocFlag(ctx, docflag::kRedisplayPending);
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
};

}  // namespace

// 1118: [formula cell, changing cell, target value, tolerance in percent of
// the target (absolute for a target of 0)].
void SSMoxGoalSeek(SSContext* ctx, MoxData args) {
  const SSCoord formula = StartCell(ctx, CheckedText(ctx, args, 0, SSPromptKind::kCell));
  const SSCoord changing = StartCell(ctx, CheckedText(ctx, args, 1, SSPromptKind::kCell));
  const double target = WqFloatFromArray(args, 2);
  const double tolerance = WqFloatFromArray(args, 3);
  const Journal journal(ctx, SSUndoKind::kGoalSeek);
  int16_t status = 0;
  const double found = GoalSeek(ctx, &formula, target, &changing, tolerance, 1, &status);
  if (status == kGoalOk) PutCell(ctx, kPutCheckLimit, &changing, 200, found, 0, 0, 1);
}

// 1119: [28 or 29, table range, input cell, result cell, second input cell
// (29)]. Another kind names no table: it is refused before anything is read
// or journalled.
void SSMoxProjectionTable(SSContext* ctx, MoxData args) {
  const int32_t kind = WqIntFromArray(args, 0);
  if (kind != kOneVariableTable && kind != kTwoVariableTable)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid table kind"));
  const SSRange table = Range(ctx, CheckedText(ctx, args, 1, SSPromptKind::kCellOrRange));
  const SSCoord input = StartCell(ctx, CheckedText(ctx, args, 2, SSPromptKind::kCell));
  const SSCoord result = StartCell(ctx, CheckedText(ctx, args, 3, SSPromptKind::kCell));
  SSCoord second{};
  if (kind == kTwoVariableTable)
    second = StartCell(ctx, CheckedText(ctx, args, 4, SSPromptKind::kCell));
  const Journal journal(ctx, SSUndoKind::kDataTable);
  if (kind == kOneVariableTable)
    Table1(ctx, &table, &input, &result);
  else
    Table2(ctx, &table, &input, &second, &result);
}

namespace cmdentry {
MoxData SSMoxGoalSeek(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxGoalSeek(ctx, args[1]);
  return 0;
}
MoxData SSMoxProjectionTable(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxProjectionTable(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
