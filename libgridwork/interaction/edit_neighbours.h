// What the editors call of work built elsewhere: the formula vocabulary,
// with its least body in edit_neighbours.cpp. Go-to and the title sizes are
// declared with their work.
#pragma once

#include <cstdint>

#include "interaction/goto_moves.h"
#include "interaction/scroll_steps.h"
#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 while the formula vocabulary is the English one.
int ModeIsEnglish(SSContext* ctx);

}  // namespace gridwork
