// Character output of a conversion: formatted and single-character output to
// the record's stream or, with kCvtOutputToMemory, to its growable memory
// buffer; and the record's text buffer in which formatted output is built.
//
// The memory buffer grows in 1,024-byte steps and its start may move; the
// write position always lies between start and end. Output that cannot be
// stored (no memory, no stream) is dropped, as stream write errors are.
#pragma once

#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Growth step of the memory output buffer.
inline constexpr int kCvtMemOutStep = 1024;

// Formats into the text buffer (growing it as needed) and writes the text to
// the output; answers its length.
int cprintf(GEstate* ge, CvtFileRec* rec, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes one character to the output; answers it.
int cputc(GEstate* ge, CvtFileRec* rec, int c);
// Appends the first n bytes of the text buffer to the memory output.
void CvtBuffputs(GEstate* ge, CvtFileRec* rec, int n);
// Grows the text buffer by n 256-byte blocks, zeroing the first new block.
// Leaves the buffer as it was when there is no memory.
void CvtBiggerBuffer(GEstate* ge, CvtFileRec* rec, int n);

}  // namespace slideconv
