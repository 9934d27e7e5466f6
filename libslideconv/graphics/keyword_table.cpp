// The keyword table of the graphics text format. Only its end marker is here so far; the format's
// reader fills in the keywords in ASCII order, each index being the keyword's token id.
#include "graphics/keyword_index.h"

namespace slideconv {

char* tok[] = {nullptr};

}  // namespace slideconv
