// Character-list membership for the tokenizer and the name rules.
#include "formula/compiler/char_lists.h"

#include <cstring>

namespace gridwork {

int char_inlist(SSContext*, const char* list, int c) {
  if (list == nullptr || c == 0) return 0;
  return std::strchr(list, c) != nullptr ? 1 : 0;
}

}  // namespace gridwork
