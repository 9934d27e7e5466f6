// The graphics text format: the suite's line-oriented text form of a graphics or presentation
// document. grWrite writes a whole graphics document, to the file named in the file record or to
// memory; grRead rebuilds a document from such text, from that file or from memory. Both take a
// file record prepared with mlInit; the format is described in docs/formats/graphics-text.md.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Message numbers of the format.
inline constexpr int kGrOutputUnavailable = 25604;
inline constexpr int kGrOutOfMemory = 25609;
inline constexpr int kGrReadEnd = 23576;

// Writes the document. With a null `out` it writes the file named by the record's path ("stdout"
// for the standard output), through a new file in the same folder that replaces the old one only
// once everything is written; otherwise into memory, and *out receives the buffer (the caller's,
// to be freed with gfree) and *outLength the bytes written. 0, 25604 when the file cannot be
// written (the old file is left as it was), 25609 when there is no memory for the buffer.
int grWrite(GEstate* ge, CvtFileRec* rec, char** out, std::int32_t* outLength);

// Reads a document into the state, which is emptied first: from `buffer` when the record names
// no file (the record's memory input size, 0 for text ended by a zero byte), else from the
// record's file. With `firstPictureOnly` reading stops after the first picture section. 0;
// 23576 when the input ends before the ender or cannot be read as a document (the state keeps
// what was read); the message number of the error when the file cannot be opened.
int grRead(GEstate* ge, CvtFileRec* rec, const char* buffer, int firstPictureOnly);

}  // namespace slideconv
