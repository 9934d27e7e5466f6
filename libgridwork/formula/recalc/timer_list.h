// The sheet's timer list: timed attributes (a cell shows attributes for a
// number of seconds), real-time refreshes and time-driven cell functions,
// each with its deadline. The main loop services the entries that are due.
//
// Two lists per context (SSDisplaySetup): the timer list, and the pending
// list to which time-driven functions add entries while formulas are
// calculated. Every operation but creating first appends the pending list
// to the timer list, so that entries made during a calculation never
// disturb a walk of the timer list. Every change sets the context's
// update-request word. Entries are task blocks of the context's owner; each
// owns its data (a host array value of the owner task).
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSCell;

// Kinds of SSTimerItem.
namespace timerkind {
inline constexpr int32_t kTimedAttr = 1;  // data [cell id, saved attribute index]
inline constexpr int32_t kRtRefresh = 2;  // no data
inline constexpr int32_t kNowFunc = 4;    // data [cell id, value(, interval)]
}  // namespace timerkind

struct SSTimerItem {
  SSTimerItem* next;
  double deadline;  // seconds since the epoch, millisecond resolution
  int32_t kind;
  MoxData data;
};

// The live cell an entry's data names (element 0), or null.
SSCell* ssTimerCell(SSContext* ctx, const SSTimerItem* item);
// Adds an entry at the head of the timer list, due after seconds; the entry
// takes data over. Null (data freed) when memory runs out.
SSTimerItem* SSCreateTimer(SSContext* ctx, double seconds, int32_t kind, MoxData data);
// Adds an entry at the head of the pending list with data [cellId, value],
// or [cellId, value, extra] when extra is above 0.
SSTimerItem* SSCreateNowFuncTimer(SSContext* ctx, uint32_t cellId, double value, double seconds,
                                  double extra, int32_t kind);
// Appends the pending list to the timer list.
void SSAddNowTodoList(SSContext* ctx);
// The first time-function entry that names the cell, or null.
SSTimerItem* ssGetTodoTimerItemP(SSContext* ctx, uint32_t cellId);
// Removes every timed-attribute and time-function entry of the cell; a
// timed attribute first gives the cell its saved attribute index back.
void SSClearCellTimer(SSContext* ctx, uint32_t cellId);
// Removes every timed attribute, restoring each cell's attributes.
void SSClearTimedAttrs(SSContext* ctx);
// Ends one timed attribute: the cell gets its saved attribute index back and
// is marked changed. The entry stays on the list (the caller removes it).
void SSClearTimedAttr(SSContext* ctx, SSTimerItem* entry);
// Frees every entry of both lists.
void SSTossTodoList(SSContext* ctx);

}  // namespace gridwork
