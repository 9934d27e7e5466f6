// BIT6: binary data as text. The bytes form one bit stream, most significant
// bit first; every 6 bits become the character '0' + value ('0' to 'o'), so
// three bytes give four characters. Leftover bits at the end are one more
// character, high-aligned; '.' ends the data. The coder writes no line
// breaks; white space between characters is skipped on reading.
//
// The carry lives in the file record: the phase word (bits carried by the
// encoder, or the decoder's place in its group) and one pending byte for each
// direction. Ending a block clears the carry in both directions.
#pragma once

#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Encodes one byte (0 to 255), or with a negative value ends the data; a
// blank precedes the '.' when nothing else is written and column is 0, so the
// terminator never starts a line. Answers the characters written, blank not
// counted.
int mailOutBit6(GEstate* ge, int value, int column, CvtFileRec* rec);
// The next decoded byte (0 to 255), or -1 at the terminating '.'. End of
// input throws CvtReadAbort through the record's character reader.
int mailInBit6(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
