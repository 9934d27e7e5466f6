// The host's 16 x 16 fill tiles as bits, for every drawing of them (the X
// layer's bitmaps and the print service's patterns). Internal to the host.
#pragma once

#include <cstdint>

namespace host {

// The tile of a fill type and pattern (types 0 and 2: the numbered patterns
// 1-20; type 5: a grey of `pattern` thousandths), two bytes a row, the
// leftmost pixel in bit 0 (X bitmap order); false for no tile.
bool FillTileBits(int32_t fillType, int32_t pattern, uint8_t bits[32]);

}  // namespace host
