// What the editors call of work built elsewhere: whether numbers are
// written the English way. Go-to and the title sizes are declared with
// their work.
#pragma once

#include <cstdint>

#include "interaction/goto_moves.h"
#include "interaction/scroll_steps.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the document's decimal separator is ".".
int ModeIsEnglish(SSContext* ctx);

}  // namespace gridwork
