// What the editors call of the interaction work that is built elsewhere:
// point mode, the pointer's button actions, pasting the primary selection
// and the formula vocabulary. Each has its least body in edit_neighbours.cpp
// until the work that completes it lands; go-to and the title sizes are
// declared with their work.
#pragma once

#include <cstdint>

#include "interaction/goto_moves.h"
#include "interaction/scroll_steps.h"
#include "model/cell.h"

namespace gridwork {

struct SSContext;

// Point mode (point_mode.h has PointOff): leaving it, following the edit
// text, and a typed '.'.
void SetPointOff(SSContext* ctx);
void updatePointModeInfo(SSContext* ctx);
int pointModeForDot(SSContext* ctx);
// The pointer action of a button with the modifier state: 3 extend, 5
// paste, 1 a plain pick.
int ss_button_state(SSContext* ctx, unsigned state, unsigned button);
// 1 while the formula vocabulary is the English one.
int ModeIsEnglish(SSContext* ctx);

}  // namespace gridwork
