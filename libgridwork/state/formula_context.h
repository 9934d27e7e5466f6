// The formula subsystem's sub-records of the sheet context: the calculation
// stack, the compiler and evaluator state, the what-if bookkeeping with its
// ten restore slots, and the recalculation queues.
//
// The context is zero-filled when it is made; the formula work completes
// these records as it lands. Everything a record points to belongs to the
// context's owner task (or, for queue nodes, to the context's node pool).
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "state/calc_stack_state.h"
#include "state/obsolete_queues.h"

namespace gridwork {

// The evaluator's state between nested evaluations: the deepest pending
// cell (where CalcCell resumes a chain cut by the depth limit), the circular
// flag and origin, the array formula being evaluated, the computed-cell
// counter and the change-suppression count.
struct SSEvalState {
  int32_t deepestRow;
  int32_t deepestColumn;
  int32_t deepestSheet;
  int32_t deepestCell;
  int32_t circular;
  int32_t circularOrigin;
  int32_t arrayEval;  // an array formula's range is being evaluated
  SSRange arrayRange;
  int32_t computedCells;
  int32_t suppressChanges;  // above 0: no cell is marked changed
  int32_t depthStopped;     // the running slice stopped at the depth limit
};

// State of the tokenizer, the compiler and the evaluator between calls.
struct SSFormulaState {
  int32_t fileVocabulary;  // the file's (English) vocabulary is in use
  int32_t reserved;
  SSEvalState eval;
};

// One what-if restore slot: absent (null) until its first use.
struct SSBksSlot {
  WqPool pool;  // the slot's saved-cell records
  void* first;
  int32_t target;  // formula cell of the run that uses the slot
};

inline constexpr int kWhatIfSlots = 10;

// The what-if and goal-seek temporaries: nesting of runs in progress (at
// most 9), the slot the innermost run saves into (-1 while none runs).
struct SSWhatIfState {
  int32_t nesting;
  int32_t currentSlot;
  int32_t goalIndex;
};

// The recalculation queues and their counters.
// Ranges that RngCalc found without an obsolete cell, each with the
// obsolete epoch of that walk: a range stays clean until some cell turns
// obsolete, which only ssMakeCellObs does.
inline constexpr int kCleanRanges = 4;
struct SSCleanRanges {
  SSRange ranges[kCleanRanges];
  uint32_t epochs[kCleanRanges];
  int32_t next;
};

struct SSRecalcQueues {
  SSObsList natural;   // obsolete formula cells in natural order
  SSObsList onScreen;  // obsolete cells visible in a window, computed first
  int32_t obsoleteCount;
  double startTime;        // time of day the running recalculation began
  uint32_t obsoleteEpoch;  // advanced whenever a cell turns obsolete (from 1)
  SSCleanRanges clean;
};

}  // namespace gridwork
