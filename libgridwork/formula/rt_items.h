// The real-time items of a document: one row of sheet 257 per distinct
// subscription or contribution. Column 0 is the status cell (its value the
// item's state, its dependents the cells that use the item), column 1 the
// key cell (topic "*" key), columns 2 on the values.
//
// States: -1 to be requested again, 2 requested and waiting, 0 data present,
// -2 data present but stale, 1 contribution made; others are failures the
// feed side reported. An item left without dependents is unsubscribed and
// set to -1; its row and key stay.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Flag bits of a status cell.
inline constexpr uint32_t kRtOnceOnly = 1u << 20;
inline constexpr uint32_t kRtContribution = 1u << 21;

inline constexpr double kRtRequestAgain = -1.0;
inline constexpr double kRtWaiting = 2.0;
inline constexpr double kRtData = 0.0;
inline constexpr double kRtStale = -2.0;
inline constexpr double kRtContributed = 1.0;

// Tells the feed side that the item of the status cell's row goes
// ("ss_rt_uncontrib$" for a contribution, else "ss_rt_unregister$") and sets
// its state to -1.
void SSRealTimeUnregisterRange(SSContext* ctx, const SSCoord* addr);
// Removes the formula cell from the dependents of every item, unsubscribing
// each item left without dependents.
void RemoveMyRealTimeBackptrs(SSContext* ctx, uint32_t id);
// The same for the item of one row.
void UnRegisterThisRealTimeItem(SSContext* ctx, uint32_t id, int32_t row);

}  // namespace gridwork
