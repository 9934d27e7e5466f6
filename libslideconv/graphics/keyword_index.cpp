// First-letter index of the keyword table. See keyword_index.h.
#include "graphics/keyword_index.h"

#include <cstring>

namespace slideconv {

std::int32_t TokPointers[26];

void indexTokens(char** table, std::int32_t* pointers) {
  // The table is changed in place, so a second call finds nothing left to strip.
  for (char** k = table; *k; ++k) {
    const std::size_t n = std::strlen(*k);
    if (n > 1 && (*k)[n - 1] == '!') (*k)[n - 1] = '\0';
  }
  for (int i = 0; i < 26; ++i) pointers[i] = -1;
  char previous = '\0';
  for (int i = 0; table[i]; ++i) {
    const char first = table[i][0];
    if (first != previous && first >= 'A' && first <= 'Z') pointers[first - 'A'] = i;
    previous = first;
  }
}

void InitTokens() { indexTokens(tok, TokPointers); }

}  // namespace slideconv
