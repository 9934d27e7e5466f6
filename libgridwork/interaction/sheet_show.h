// Another sheet or view shown in the current window: what a pushed sheet tab
// and the macro command 1253 run.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Shows the sheet (its default view) or, after the sheet's prefix, the
// named view of the sheet that the text gives in the current window, and
// presses its tab. A text of more than 1,024 characters, or a value that
// is not a text, changes nothing. Null.
MoxData SSMoxSetSheet(SSContext* ctx, MoxData sheet);

}  // namespace gridwork
