// Recalculation of a document: the driver, the natural-order drain of the
// two obsolete-cell queues, the full sweeps by rows and by columns, whole
// document marking, the change notices of charts and names, the real-time
// item resets, and the background slices of automatic mode.
//
// The queues belong to the context (SSRecalcQueues); their nodes to its node
// pool. Draining a queue releases each node as it passes, so nodes appended
// while a queue drains are computed in the same drain.
#pragma once

#include <cstdint>
#include <string>

#include "state/cell.h"
#include "state/obsolete_queues.h"

namespace gridwork {

struct SSContext;

// Recalculates the document in its calculation order.
void ReCalc(SSContext* ctx);
// Natural order: the on-screen list, then the natural-order queue; in
// another order the full scan.
void NormCalc(SSContext* ctx);
// Computes the list's still-obsolete cells and empties it: 1 drained, 3
// interrupted (the rest stays queued).
int ssComputeCalcList(SSContext* ctx, SSObsList* list);
// Full scan: computes obsolete formulas and those computed every time.
void ss_norm_calc(SSContext* ctx);
// Full sweeps, the iteration count times per sheet, computing every formula.
void RowCalc(SSContext* ctx);
void ColCalc(SSContext* ctx);

// Marks every formula of sheets 0-259 obsolete (charts' dependents rescanned).
void ObsTagAll(SSContext* ctx);
int ObsTag(SSContext* ctx, uint32_t id, const SSCoord* addr, void* unused);

// Change notice: a named range changed.
void BksName(SSContext* ctx, uint32_t nameId);

// Real-time items (sheet 257, column 0; the value is the item's state).
void RealTimeContribCalc(SSContext* ctx);
void ResetRtStatus(SSContext* ctx);
void UpdateRtOnDemandFunctions(SSContext* ctx);
// Unsubscribes the item of the row when it holds data or waits for it, and
// marks it stale (-2).
void UnregisterAndStale(SSContext* ctx, int32_t row);

// 1 when the background calculation has work: automatic mode, natural order
// and a queue it looks at is not empty.
int ssBackCalcEnabled(SSContext* ctx);
// Drains the queue until the host alarm fires right after a computed cell:
// 1 drained, 2 cut (showing the remaining count when the slice computed 500
// cells or more); count gets the number of computed cells.
int ssDoBackCalc(SSContext* ctx, SSObsList* list, int32_t* count);
// One background slice of 250 ms: the on-screen list first, then (unless only
// visible cells are calculated and when the first was drained) the natural
// queue. 1 when the on-screen list had a cell to compute, else 0. With both
// queues empty the calculation goes idle and the status line is cleared.
int ssPerformBackgroundRecalc(SSContext* ctx);
// The number of cells marked obsolete.
int32_t ssCountObsCells(SSContext* ctx);
// Marks the cell of object id 99 obsolete (nothing when that object is not
// a cell); a check of the background queues that nothing calls.
void SSMakeCellObsTest(SSContext* ctx);
// The text of a running recalculation in the status line of every window
// ("" clears it).
void ssShowCalcStatus(SSContext* ctx, const char* text);
// Resumes an interrupted calculation (or starts one) and shows the
// remaining count.
void ssResumeBackCalc(SSContext* ctx);
// User input interrupts a background calculation: its next slice waits half
// a second and the status line says so.
void ssIntBackCalc(SSContext* ctx);
// Shows "Calculation Interrupted", or the remaining count from 100 cells up
// (an empty status below), while background calculation has work.
void ssDispBackCalcIntMsg(SSContext* ctx, int interrupted, int32_t count);
// The text ssDispBackCalcIntMsg shows.
std::string ssBackCalcStatusText(int interrupted, int32_t count);

// Installs the recalculation's hooks of the dependency grid (charts, names,
// restore slots); idempotent.
void ssInstallRecalcHooks();

}  // namespace gridwork
