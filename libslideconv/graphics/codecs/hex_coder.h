// HEX: binary data as text, each byte two upper-case hexadecimal digits, high
// nibble first, and '.' to end the data. On reading, white space before each
// digit is skipped and any character above '9' counts as character - 55.
//
// With the record's kCvtRawBytes flag the coder passes bytes through in both
// directions: the writer writes the low 8 bits of every value (the end call
// writes 0xFF) and the reader answers each input byte and never an end.
#pragma once

#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Encodes one byte, or with a negative value ends the data; the column is not
// used. Answers the characters written: 2 per byte, 1 for the end, 1 raw.
int mailOutHex(GEstate* ge, int value, int column, CvtFileRec* rec);
// The next decoded byte, or -1 at '.'; raw: the next input byte.
int mailInHex(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
