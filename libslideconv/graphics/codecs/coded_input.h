// Shared input step of the text coders: the next character of the record's
// input that is not white space. The character comes from the record's
// next-character routine, which throws CvtReadAbort at the end of input.
#pragma once

#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Blank, tab, newline, carriage return, vertical tab or form feed.
inline bool IsCodedSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Next character of the record's input, as its reader answers it.
int NextInputChar(GEstate* ge, CvtFileRec* rec);

// Next character that is not white space.
int NextCodedChar(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
