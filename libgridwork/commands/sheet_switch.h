// Showing another sheet or view in the current window (command 1253, also
// what a pushed sheet tab runs).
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
