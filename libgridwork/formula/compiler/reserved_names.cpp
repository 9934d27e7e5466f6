// The reserved range names. They hold the English words until the vocabulary
// loader fills them with their translations.
#include "formula/compiler/reserved_names.h"

namespace gridwork {

const char* ZrsvdNames[kReservedNameCount] = {"ERR", "TRUE", "FALSE", "PI", "ERROR", "NA", "RAND"};

}  // namespace gridwork
