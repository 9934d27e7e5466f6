// The characters of converted texts: the 8-bit validation table and the ASCII look-alikes of
// 16-bit punctuation.
#pragma once

#include <cstdint>
#include <vector>

namespace slideconv {

// Replaces each code of the punctuation block 0x2000 to 0x206F by its look-alike of one to three
// characters ("?" where there is none); every other code stays, so Latin, CJK, Hangul and
// private-use text survives.
void ppt_replace_lookalikes(std::vector<std::uint16_t>* chars);

// The 8-bit bullet character of a 16-bit one: the low byte, or for a code with bit 0x2000 the
// first byte of its look-alike.
std::int32_t ppt_bullet_byte(std::uint16_t c);

}  // namespace slideconv
