// The translatable vocabulary: function names, operators and error words in
// the user's language or in English, and the characters a name may not hold.
#pragma once

namespace gridwork {

struct SSContext;

// Switches the vocabulary: which 0 the English words of files, 1 the user's.
int getBlocks(SSContext* ctx, int which, int first);

// Characters not allowed in a range name.
extern const char* const NmBadChars;

}  // namespace gridwork
