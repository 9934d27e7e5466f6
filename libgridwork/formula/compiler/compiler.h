// The formula compiler: GetExp turns the text typed for one cell (the
// formula's origin) into a shared compiled formula, postfix tokens for the
// evaluator followed by the marker, the tokens only the printer needs (the
// leading sign, blanks, comments, cancelled minus signs) and the end token.
// References are stored relative to the origin unless written with "$", so
// one object serves every cell the text is copied to.
//
// The compile state lives for one GetExp call: the token store (16,000
// bytes, zero-filled, never freed token by token), the main and kept token
// lists and the position table (text offset of each ordinal). Every error
// throws SSCompileError out of the pass that found it; GetExp catches it,
// frees the store and reports the message id and text offset.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "model/formula_tokens.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxTokens = 999;
inline constexpr int kTokenStoreBytes = 16000;
// Longest formula text: error positions are 16-bit offsets.
inline constexpr int kMaxFormulaText = 32000;
// Longest string literal (the literal work buffer of 1,096 bytes).
inline constexpr int kMaxLiteral = 1095;
inline constexpr int kMaxNameChars = 30;

// Message ids of the compiler and the tokenizer.
namespace cmsg {
inline constexpr int32_t kOperandAfterOperand = 20515;
inline constexpr int32_t kCloseAfterOperator = 20516;
inline constexpr int32_t kMisplacedSeparator = 20517;
inline constexpr int32_t kNoLeftOperand = 20518;
inline constexpr int32_t kCallAfterOperand = 20519;
inline constexpr int32_t kUnbalanced = 20520;
inline constexpr int32_t kEndsAfterOperator = 20521;  // also: no column letter
inline constexpr int32_t kSecondDecimal = 20523;
inline constexpr int32_t kBadNumber = 20524;
inline constexpr int32_t kBadRow = 20528;
inline constexpr int32_t kNoRowDigits = 20529;
inline constexpr int32_t kBadAfterReference = 20530;
inline constexpr int32_t kTooManyTokens = 20532;  // also: text or literal too long
inline constexpr int32_t kPredictArgs = 20533;
inline constexpr int32_t kIsnaArg = 20569;
inline constexpr int32_t kNumberTooBig = 20609;
inline constexpr int32_t kGoalArg0 = 20639;
inline constexpr int32_t kGoalArg2 = 20640;
inline constexpr int32_t kGoalCell = 20641;
inline constexpr int32_t kRowColumnArgs = 27688;
inline constexpr int32_t kIsblankArg = 27698;
inline constexpr int32_t kExponentRefused = 27704;
inline constexpr int32_t kFitNeedsRange = 27720;
inline constexpr int32_t kOpenString = 27724;
inline constexpr int32_t kUndefinedName = 20481;
}  // namespace cmsg

class SSCompileError : public std::exception {
 public:
  SSCompileError(int32_t msg, int32_t pos) : msg_(msg), pos_(pos) {}
  const char* what() const noexcept override { return "formula compile error"; }
  int32_t msg() const { return msg_; }
  int32_t pos() const { return pos_; }

 private:
  int32_t msg_;
  int32_t pos_;
};

// State of one compilation.
struct SSCompileState {
  SSContext* ctx = nullptr;
  char* text = nullptr;  // start of the (writable) text
  int32_t pos = 0;       // current offset
  int32_t length = 0;
  int16_t operatorLast = 0;
  int16_t originColumn = 0;
  int32_t originRow = 0;
  int16_t originSheet = 0;
  int16_t ordinal = 0;     // the next token's sequence number
  int32_t tokenCount = 0;  // tokens handed out by add_tok
  std::vector<SSToken*> main;
  std::vector<SSToken*> kept;
  std::vector<int32_t> positions;      // text offset by ordinal
  std::vector<int32_t> nullPositions;  // of inserted omitted arguments
  alignas(8) uint8_t store[kTokenStoreBytes];
  int32_t storeUsed = 0;
  uint16_t flags = 0;

  [[noreturn]] void Fail(int32_t msg, int32_t at) const;
  int32_t PositionOf(const SSToken* t) const;
};

// The id of the shared compiled formula, or 0 with the message id and the
// text offset of the error in msg and pos. The text must be writable: the
// tokenizer upper-cases reference letters and writes "." for the locale's
// decimal character.
uint32_t GetExp(SSContext* ctx, char* text, int16_t column, int32_t row, int16_t sheet,
                int32_t* msg, int16_t* pos);

// Room for a zero-filled token of size bytes (4-byte steps), counted against
// the limits: more than 999 tokens or 16,000 bytes is error 20532 at 0.
SSToken* add_tok(SSCompileState* cs, int size);
// A fresh token of the type with the next ordinal, its position recorded.
SSToken* NewTok(SSCompileState* cs, SSTokenType type, int32_t textPos);
// A synthetic token (ordinal -1).
SSToken* SynthTok(SSCompileState* cs, SSTokenType type);

// Precedence of a token; 0 for the stack's bottom marker, 1 for the end.
int prec(const SSToken* t);
// List index of the first token of argument n of the call at index func.
int LcArg(SSCompileState* cs, int func, int n);

// The passes, in order.
void SpaceOut(SSCompileState* cs);
uint16_t FuncFlagger(SSCompileState* cs);
void VfyArgs(SSCompileState* cs, int index);
void OperSyntax(SSCompileState* cs);
void PrsUnaries(SSCompileState* cs);
void PrsPostFix(SSCompileState* cs);
void VfyNullArgs(SSCompileState* cs);

// The first argument of a builtin row that may be omitted (from 1).
int ssFirstOmittableArg(int row);

// The shared end and marker entries of the final list.
SSToken* EndEntry();
SSToken* MarkerEntry();

// The sheet of the formula GetExp is compiling on this thread, -1 when none.
int ssCompilingSheet();

// Packs a final list (postfix tokens, the marker entry, kept tokens, the end
// entry) into a new, unshared formula object: kept tokens of ordinal -1 are
// left out. Returns its id; fails with 20532 when the heap refuses it.
uint32_t ssPackTokens(SSCompileState* cs, const std::vector<SSToken*>& list, uint16_t flags);

// List functions over a compile state's main list and compiled formulas.
// How many tokens of the main list between the indexes (inclusive, clipped
// to the list) carry an ordinal other than -1.
int num_to_adjust(SSCompileState* cs, int from, int to);
// Lowers by delta the ordinal of every main-list token whose ordinal is
// above after.
void adjust_lex_poses(SSCompileState* cs, int after, int delta);
// Subtracts the deltas from the relative columns and rows of the cell and
// range tokens in the postfix part of the formula. It writes the object in
// place, so the caller must hold the only reference (an unshared copy):
// a shared formula would change for every cell that holds it.
void adjust_formula(SSContext* ctx, uint32_t formulaId, int columnDelta, int rowDelta);
// A shared formula made of one call of the main list (written order, frames
// inserted): the function token with ordinal -1, the tokens from
// funcIndex + 3 through lastIndex renumbered from 1 after the function's own
// ordinal, the marker, a "+" of ordinal 0 and the end. 0 when the indexes
// do not name such a call; compile errors throw as in the passes.
uint32_t extract_reg_func(SSCompileState* cs, int funcIndex, int lastIndex);

}  // namespace gridwork
