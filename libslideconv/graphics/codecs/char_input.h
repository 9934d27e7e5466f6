// Character input of a conversion: the stream readers (cgetc, cungetc, cfgets)
// and the memory readers (bgetc, bgetcNoSize, bungetc, bfgets). The input
// set-up installs one set into the file record's character-reader pointers;
// readers call them only through the record.
//
// Running out of input in a next-character routine throws CvtReadAbort with
// kCvtReadEnd (the reader's recovery point); the line readers answer null
// instead. Memory input is bounded by the record's memory input size, or by
// its first zero byte when the size is 0; no routine reads outside it.
#pragma once

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"

namespace slideconv {

// Next byte of the record's stream, 0 to 255.
int cgetc(GEstate* ge, CvtFileRec* rec);
// Pushes the character back onto the stream.
int cungetc(GEstate* ge, CvtFileRec* rec, int c);
// One line of the stream, at most size - 1 bytes, newline kept; null at end.
char* cfgets(GEstate* ge, CvtFileRec* rec, char* buf, int size);

// Next byte of zero-terminated memory input, as a signed char.
int bgetcNoSize(GEstate* ge, CvtFileRec* rec);
// Next byte of memory input as a signed char. Without a memory input size it
// installs bgetcNoSize as the record's next-character routine for the rest of
// the input.
int bgetc(GEstate* ge, CvtFileRec* rec);
// Steps the memory position back by one byte (never before the start).
int bungetc(GEstate* ge, CvtFileRec* rec, int c);
// One line of memory input, newline kept and zero-terminated; a zero byte
// that ends the line stays unread. Null when the line is empty.
char* bfgets(GEstate* ge, CvtFileRec* rec, char* buf, int size);

}  // namespace slideconv
