// Go-to commands of macros: the cursor of the current window to a range or
// name, to the next cell holding a label, to the next selected range, to
// the next cell of a given state, home and end. Each ends the macro with a
// numbered message when the move cannot be made.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// 1126: [reference text]; a range name also becomes the selection.
void SSMoxGoRange(SSContext* ctx, MoxData args);
// 1127 forward, 1128 backward: [text], by its first 32 characters.
void SSMoxGoLabel(SSContext* ctx, int forward, MoxData args);
// 1129 forward, 1130 backward.
void SSMoxGoMark(SSContext* ctx, int forward);
// 1131 forward, 1132 backward: [index 0-5 of the special states].
void SSMoxGoSpcl(SSContext* ctx, int forward, MoxData args);
// 1133: the view's first visible cell.
void SSMoxGoHome(SSContext* ctx);
// 1134: the last used cell of the document (0) or of the sheet (non-zero),
// brought into the view's visible spans.
void SSMoxGoEnd(SSContext* ctx, MoxData which);

}  // namespace gridwork
