// Output primitives of the graphics text writer: indentation by nesting depth, line ending past
// column 64, quoted strings with escapes, object comment lines and attribute item separators.
// The record's writer counters hold the nesting depth (0) and the column (1). Texts that come
// from outside the writer are always escaped: a quoted string cannot contain its quote or a line
// end, and a comment or property text cannot contain a line end, so no text can end the
// document or start a line of its own.
#pragma once

#include <cstddef>

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

namespace grtext {
int& outDepth(CvtFileRec* rec);
int& outColumn(CvtFileRec* rec);
// Writes n bytes as they are, in one piece (the output primitives' way without formatting).
void outText(GEstate* ge, CvtFileRec* rec, const char* text, std::size_t n);
// Writes n blanks.
void outBlanks(GEstate* ge, CvtFileRec* rec, int n);
// Writes an 8-bit text as a quoted string (widened character by character).
int outString8(GEstate* ge, CvtFileRec* rec, const char* text);
// Writes an 8-bit text that must stay on its line, 7-bit escaped with line ends escaped too,
// and with `blanks` its blanks as well (a word of a line the reader splits at blanks); answers
// the bytes written.
int outLineText(GEstate* ge, CvtFileRec* rec, const char* text, bool blanks = false);
// Writes an attribute item: the separator (cvt_attr_indent), the formatted text, counted in the
// column, then the line ends once the column passes 64.
void outItem(GEstate* ge, CvtFileRec* rec, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes a whole line at the current indentation (the text brings its own newline).
void outLine(GEstate* ge, CvtFileRec* rec, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
}  // namespace grtext

int mlOutIndent(GEstate* ge, CvtFileRec* rec);
void mlOutNewline(GEstate* ge, CvtFileRec* rec);
int CvtOutSpecialChars(GEstate* ge, const TXStr* in, TXStr* out, int count, int mode);
int mlOutString(GEstate* ge, int count, const TXStr* chars, CvtFileRec* rec, int quoteWritten);
void mlOutObjComment(GEstate* ge, CvtFileRec* rec, Thing* t);
void cvt_attr_indent(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
