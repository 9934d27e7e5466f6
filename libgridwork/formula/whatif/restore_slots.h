// The ten restore slots of what-if runs: each saves the state of the cells
// a trial run changes and puts them back. A slot is made on first use with
// its own pool of records; a saved text holds a reference on its string
// until it is restored. The slots and their pools live with the context.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSBksRecord {
  double value;  // for kinds 101 and 201 the saved string id
  int32_t cellId;
  SSBksRecord* next;
  int16_t kind;
  uint16_t flags;  // bit 0: the cell was obsolete
  uint16_t attr;
};

// Saves the cell's state first in the slot's list (slot 0-9).
void AddBksRecord(SSContext* ctx, uint32_t cellId, int slot);
// Restores every saved cell of the slot and empties its list.
void ClearBksRecord(SSContext* ctx, int slot);
// What-if and goal-seek runs share the nesting counter and the slots: a run
// takes the next slot (the outermost slot 0) and gives it back restored.
inline constexpr int kMaxWhatIfRuns = 9;
// 1 while another run may start.
bool ssWhatIfRunAllowed(SSContext* ctx);
// Raises the nesting and the slot number; the slot the run saves into.
int ssBeginWhatIfRun(SSContext* ctx);
// Records the formula cell that the run computes (where the dependent
// walks stop).
void ssSetWhatIfTarget(SSContext* ctx, int slot, uint32_t cellId);
// Lowers the nesting, restores every cell of the slot, lowers the slot number.
void ssEndWhatIfRun(SSContext* ctx, int slot);
// Ends a what-if run through the what-if trap (SSWhatIfAbort).
[[noreturn]] void whatif_abort(SSContext* ctx);

// Thrown by whatif_abort; the what-if run that armed the trap catches it.
struct SSWhatIfAbort {
  int value;
};

}  // namespace gridwork
