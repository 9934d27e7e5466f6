// The reserved words that no range name may equal, in the user's language.
#pragma once

namespace gridwork {

inline constexpr int kReservedNameCount = 7;

// "ERR", "TRUE", "FALSE", "PI", "ERROR", "NA", "RAND" as the vocabulary gives
// them.
extern const char* ZrsvdNames[kReservedNameCount];

}  // namespace gridwork
