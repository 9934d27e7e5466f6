// The first-letter index of the graphics text format's keyword table `tok`: TokPointers holds, for
// each letter 'A' to 'Z', the index of the first keyword that starts with it (or -1). Preparing
// the index also strips the '!' that marks keywords consumed by the section readers.
#pragma once

#include <cstdint>

namespace slideconv {

// The keyword table: writable keywords in ASCII order, ended by a null pointer.
extern char* tok[];
extern std::int32_t TokPointers[26];

void InitTokens();
// The same over any table and index.
void indexTokens(char** table, std::int32_t* pointers);

}  // namespace slideconv
