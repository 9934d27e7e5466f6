// User messages raised by their number in the host's message catalogue.
#pragma once

namespace gridwork {

struct SSContext;

// Shows the catalogue text of the number, formatted with the printf-style
// arguments; a number the catalogue lacks shows "** MSG <n> ERROR **".
void bellmsg(SSContext* ctx, unsigned number, ...);

}  // namespace gridwork
