// Compress-format LZW for image data in the graphics text format. A block of
// bytes in memory becomes one ".Z" stream (magic 1F 9D, a flag byte with the
// maximum code width and the block-mode bit 0x80, then LZW codes of 9 up to
// 16 bits, least significant bit first, in groups of as many bytes as the
// code width) whose bytes go out through a byte coder as text, broken into
// lines; reading turns one coded block back into bytes.
#pragma once

#include <cstdint>

#include "graphics/codecs/byte_coder.h"
#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Results of ReadWriteLZW besides 0 (success).
inline constexpr int kLzwFailed = 1;    // no tables, bad magic, width above 16, no data
inline constexpr int kLzwExpanded = 2;  // compressed output larger than its input

// With read 0: compresses rows x row_bytes bytes of mem and writes them
// through the encoder, starting at output column column; a newline and a
// blank follow whenever the column passes 64. With read 1: reads one coded
// block through the decoder and expands it into mem, dropping bytes beyond
// rows x row_bytes. The coded block ends with the coder's '.'; end of input
// before it throws CvtReadAbort from the record's character reader.
int ReadWriteLZW(GEstate* ge, CvtFileRec* rec, int column, int rows, int row_bytes, uint8_t* mem,
                 CvtByteCoder coder, int read);

}  // namespace slideconv
