// The working state of one evaluation and the steps the token loop hands
// its operators to. Internal to the evaluator's files.
//
// A step either lets the loop go on (kNext) or ends the evaluation: with a
// result value for the cell (kEnd, in result) or with a status of 2 or 3
// passed up from a nested evaluation (kEnd with status set). The release
// lists own the string references and macro arrays made during the
// evaluation; they are given back when it ends.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/eval/calc_stack.h"
#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

namespace eval {

inline constexpr int kFrameLevels = 200;

enum class Flow { kNext, kEnd };

struct Run {
  SSContext* ctx = nullptr;
  uint32_t id = 0;  // the formula cell
  SSCoord at{};     // its address
  // Open function frames. The tables are left unset: a level is written
  // when its frame opens and read only while it is open, and zeroing 1.2 KB
  // per evaluation costs more than most formulas.
  int frames = 0;
  uint8_t frameByRef[kFrameLevels];
  uint8_t frameIsIf[kFrameLevels];
  uint8_t frameSkipped[kFrameLevels];
  // Open IF frames: 0 before the condition, 1 after the first branch, 2
  // array condition; and whether a branch is being skipped.
  int ifs = 0;
  int16_t ifState[kFrameLevels];
  uint8_t ifSkip[kFrameLevels];
  // Release lists.
  std::vector<uint32_t> strings;
  std::vector<MoxData> arrays;
  std::vector<MoxData> styles;
  // Outcome.
  double result = 0.0;
  int status = 0;  // 2 or 3 when a nested evaluation stopped this one
  MoxData arrayResult = 0;
  int32_t resultStyle = 0;
  int numberStyle[2] = {0, 0};  // suggested by the last function called

  bool skipping() const { return ifs > 0 && ifSkip[ifs - 1]; }
};

// Records the explanation for the cell being computed.
void Explain(Run& run, int32_t code);
// Ends the evaluation with the explanation code and the value.
Flow EndWith(Run& run, int32_t code, double value);
// Ends with the status of a nested evaluation.
Flow EndStatus(Run& run, int status);

// A string the evaluation made: interned, referenced, put in the release
// list. 0 when the pool refused it.
uint32_t HoldText(Run& run, const char* text);

// An item as an operand: kind 1 items that hold a special value take the
// kind ssCalcSetItem would give them (5 empty, 8 not available, 9
// circular, 6 invalid).
void Classify(SSCalcItem* item);
// Reduces a range operand to the cell at the current row or column; an
// invalid reduction gives kind 6. Returns 1, or 2/3 from a nested
// evaluation.
int ReduceRange(Run& run, SSCalcItem* item);

// Operator tokens.
Flow BinaryOp(Run& run, int type);
// The result of a comparison (=, <>, <, <=, >, >=) or of AND, OR and XOR
// over two numbers: the context's true or false value.
double CompareOrLogic(SSContext* ctx, double a, double b, int type);
Flow Concat(Run& run);
Flow UnaryOp(Run& run, int type);
// Runs IF on its frame when no IF handler is linked in.
void SelectIf(Run& run);

// Walks the postfix tokens of the formula object (size bytes) up to the
// marker; the final value is left in run.result, or run.status is set.
void RunTokens(Run& run, const uint8_t* formula, int32_t size);
// The same for a formula of numbers, cell references holding numbers and
// the four arithmetic operators, computed at origin without the calculation
// stack: true with the final value in result, or false, having changed
// nothing, for any other formula. It neither reads nor changes the context's
// current cell, IF positions or array state.
bool RunSimple(SSContext* ctx, const SSCoord& origin, const uint8_t* formula, int32_t size,
               double* result);

// Reference tokens: a resolved cell or range (byRef as the token and the
// frame ask), pushed as the operand it gives.
Flow PushCell(Run& run, const SSCoord& addr, int byRef);
Flow PushRange(Run& run, SSRange range, int byRef);

}  // namespace eval
}  // namespace gridwork
