// The vocabulary. Until the word tables land every text is the built-in
// English one, so loading either vocabulary changes nothing.
#include "formula/vocabulary.h"

namespace gridwork {

const char* const NmBadChars = "\"*^+-/,)>#<=(.$~!:;?&";

int getBlocks(SSContext*, int, int) { return 0; }

}  // namespace gridwork
