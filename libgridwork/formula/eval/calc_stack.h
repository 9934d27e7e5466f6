// The calculation stack: one per document, two parallel growable arrays in
// the document's handle table (slot 265 the f64 values, slot 266 the i32
// display-style handles, 0 = none) and the i16 stack top in the document
// globals (-1 when empty). Slot k is element k of both arrays; the arrays
// grow as slots are written past their end and never shrink.
//
// Multi-slot items are pushed bottom marker first: a text is {sSPLTEXT,
// string id, sSPLTEXT}; an array {sSPLMOX, handle in the low 32 bits,
// sSPLMOX}; a range {sSPLRANGE, {first row, last row}, {first column, first
// sheet, last column, last sheet}, sSPLRANGE}; an address {sSPLADDR, the
// SSCoord, sSPLADDR}. A function frame starts with one sSPLFLAG slot. Payload
// slots hold raw bytes and are never compared with the markers.
//
// The context's calculation record (SSCalcStack) holds the explanation
// record, which keeps the first explanation of a computation, and the cell
// being computed, which the evaluator sets for one evaluation and restores.
#pragma once

#include <cstdint>
#include <exception>

#include "host/macro_values.h"
#include "state/calc_stack_state.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Operand kinds of SSCalcItem.
inline constexpr int32_t kItemNumber = 1;
inline constexpr int32_t kItemRange = 2;
inline constexpr int32_t kItemAddress = 3;
inline constexpr int32_t kItemText = 4;
inline constexpr int32_t kItemEmpty = 5;
inline constexpr int32_t kItemInvalid = 6;
inline constexpr int32_t kItemArray = 7;
inline constexpr int32_t kItemNa = 8;
inline constexpr int32_t kItemCircular = 9;

// One operand as the evaluator and the array operations see it.
struct SSCalcItem {
  int32_t kind;
  double value;     // kinds 1, 5, 6, 8, 9
  int32_t string;   // kind 4: shared-string id
  SSRange range;    // kind 2
  SSCoord address;  // kind 3
  MoxData array;    // kind 7
};

// The stack top cannot pass what its i16 field holds. A push there throws
// this; the evaluator catches it at its trap and ends the formula in error.
class SSCalcStackFull : public std::exception {
 public:
  const char* what() const noexcept override { return "calculation stack full"; }
};

inline constexpr int32_t kCalcStackLimit = 32767;  // slots 0-32766

// ---- Push and pop ----

// Pushes the value and the style. With check set, a value whose magnitude
// exceeds that of sSPLDB3 (sSPLNOTHING excepted) is pushed as sSPLMATHERR
// and explanation code 1 is recorded for the cell being computed.
void CalcDoPush(SSContext* ctx, const double* value, int check, int32_t style);
void CalcPush(SSContext* ctx, const double* value, int check);
// Pops a value and its style; an empty stack gives sSPLERROR and leaves the
// style as it was.
void doCalcPop(SSContext* ctx, double* out, int32_t* style);
// doCalcPop, then sSPLEMPTY reads as the context's empty value.
void CalcPop(SSContext* ctx, double* out, int32_t* style);

// The two top slots when both are ordinary numbers: popped, left below
// right; false, with nothing popped, when either is anything else. What
// PopPair gives two numbers, without the operand records.
bool ssCalcPopNumbers(SSContext* ctx, double* left, double* right);

// Pops one whole item and its style (a text's: the style of its id slot).
// An invalid operand (errors, pending, frame marker)
// gives kind 6 with sSPLERROR and sets *state to 104.
void ssCalcSetItem(SSContext* ctx, SSCalcItem* item, int16_t* state, int32_t* style);
// Pushes a number, address, text or array item (no check, no style); any
// other kind reports to the fault hook and pushes nothing. Returns 1.
int ssCalcPushItem(SSContext* ctx, const SSCalcItem* item);
// Pops the right operand, then the left; 0 when either is invalid or fewer
// than two slots are on the stack (both then sSPLERROR, state 104).
int PopPair(SSContext* ctx, SSCalcItem* left, SSCalcItem* right, int16_t* state, int32_t* leftStyle,
            int32_t* rightStyle);
// value was just popped: discards the rest of its item, then pushes it back
// when it is circular, not available or pending, else pushes sSPLERROR.
void PushStatus(SSContext* ctx, double value);

// ---- Items, for the evaluator and test harnesses ----
// A text item; the style goes on the id slot, the markers carry none.
void ssCalcPushText(SSContext* ctx, uint32_t stringId, int32_t style);
void ssCalcPushRange(SSContext* ctx, const SSRange& range);
void ssCalcPushAddr(SSContext* ctx, const SSCoord& addr);
void ssCalcPushArray(SSContext* ctx, MoxData array);
// Pushes the frame marker of a function call.
void ssCalcPushFrame(SSContext* ctx);

// ---- Slots ----
int32_t ssCalcTop(SSContext* ctx);
// Lowers (or raises, over slots already written) the stack top.
void ssCalcSetTop(SSContext* ctx, int32_t top);
// Slot i, 0 <= i <= top.
double ssCalcValueAt(SSContext* ctx, int32_t i);
// The slot of the nearest frame marker (sSPLFLAG) at or below the top,
// stepping over each item whole; -1 when there is none.
int32_t ssCalcFrameMarker(SSContext* ctx);
int32_t ssCalcStyleAt(SSContext* ctx, int32_t i);
// Payload slots of the items.
double ssPackRangeRows(const SSRange& r);
double ssPackRangeCols(const SSRange& r);
SSRange ssUnpackRange(double rows, double cols);
double ssPackCoord(const SSCoord& a);
SSCoord ssUnpackCoord(double slot);
double ssPackHandle(MoxData handle);
MoxData ssUnpackHandle(double slot);

}  // namespace gridwork
