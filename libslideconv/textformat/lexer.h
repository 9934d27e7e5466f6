// The reader's tokens: mlInTok hands out one token at a time from the record's input (keywords,
// segment names, boolean and value words, numbers, quoted strings and value groups), consuming
// on the way the lines that are not tokens (comments, the header and ender, property, link and
// hook lines, embedded documents). The current token lives in the record (class, value, pushed-
// back flag) and in the read's state (value list, text). Running out of input inside a token
// ends the read through CvtReadAbort (23576). Grammar: docs/formats/graphics-text.md.
#pragma once

#include <cstdint>

#include "graphics/thing.h"
#include "textformat/keywords.h"
#include "textformat/reader_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The next token; the current one again when it was pushed back. In object context unknown
// words are skipped with the token after them.
TokClass mlInTok(GEstate* ge, CvtFileRec* rec, int objectContext);
TokClass cvtParseTok(GEstate* ge, CvtFileRec* rec);
// Reads the body of a token of the class whose first character is next in the input.
void cvtReadToken(GEstate* ge, CvtFileRec* rec, TokClass cls);
void cvtReadTok(GEstate* ge, CvtFileRec* rec);  // a word, resolved
void cvtReadObj(GEstate* ge, CvtFileRec* rec);  // a segment name
void cvtReadNum(GEstate* ge, CvtFileRec* rec);  // appends the number to the values
void cvtReadStr(GEstate* ge, CvtFileRec* rec);  // appends the string to the values
void cvtReadGrp(GEstate* ge, CvtFileRec* rec);  // appends the group's values
void cvtReadNaN(GEstate* ge, CvtFileRec* rec);  // NaN in a group: the integer 0
void cvtClearTokVals(GEstate* ge, CvtFileRec* rec);
// Reads a word into the read's text from `offset` on (upper-cased, '-' as '_').
void cvtTokToBuf(GEstate* ge, CvtFileRec* rec, int offset);
// Kind of a segment name (a '.' word, or a long kind name), or -1.
int cvtObjTokSearch(const char* word);
// Value of a value word in the first table that holds it, or -1.
int cvtAuxTokSearch(const char* word);
// Hands the current token out again at the next mlInTok.
void cvtPushBack(CvtFileRec* rec);

// The current token.
TokClass tokClass(const CvtFileRec* rec);
std::int32_t tokValue(const CvtFileRec* rec);
bool tokIsKeyword(const CvtFileRec* rec, Kw kw);
int tokValueCount(CvtFileRec* rec);
const CvtTokVal* tokVal(CvtFileRec* rec, int index);
// Value `index` as an integer (a real truncated toward zero, a string 0); `fallback` when the
// token has no such value.
std::int32_t tokInt(CvtFileRec* rec, int index, std::int32_t fallback = 0);
// Takes a string value over: the caller owns the characters (gfree); null when there is none.
TXStr* tokTakeString(CvtFileRec* rec, int index, std::int32_t* length);
// The current token's text as the lexer read it.
const char* tokText(CvtFileRec* rec);

std::int32_t cvtTokToInt(GEstate* ge, CvtFileRec* rec);
double cvtTokToFlt(GEstate* ge, CvtFileRec* rec);
// A new 8-bit copy of a string value (gfree), or null.
char* cvtGetStrFromTokVal(GEstate* ge, CvtFileRec* rec, int index);
char* cvtTokToStr(GEstate* ge, CvtFileRec* rec);

// Undoes backslash escapes in place; answers the new count.
int CvtInSpecialChars(GEstate* ge, TXStr* chars, int count);
// Decodes a string of the old 2.1 form; answers the length of `out` (at least count + 1 bytes).
int NormalizeIn2_1(GEstate* ge, CvtFileRec* rec, const char* bytes, int count, char* out);

// The reader's error report on the standard error stream.
void mlInError(GEstate* ge, CvtFileRec* rec, int error);

// Lines that are not tokens (after their first character was put back).
void cvtReadComment(GEstate* ge, CvtFileRec* rec);
void cvtReadStandard(GEstate* ge, CvtFileRec* rec);
void cvtReadEmbedded(GEstate* ge, CvtFileRec* rec, const std::string& header);

namespace grtext {
// Character input of the lexer: the next byte (0 to 255) and putting one back.
int nextChar(GEstate* ge, CvtFileRec* rec);
void putBack(GEstate* ge, CvtFileRec* rec, int c);
// The rest of the current line without its newline (counted); false when the input ended first.
bool restOfLine(GEstate* ge, CvtFileRec* rec, std::string* out);
// Copies the state's word into the record's text buffer, for the error report.
void syncText(GEstate* ge, CvtFileRec* rec);
// The header version of the file being read (0 without a header line).
std::int32_t headerVersion(const CvtFileRec* rec);
// a + b + c kept within 32 bits.
std::int32_t clampSum(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0);
}  // namespace grtext

}  // namespace slideconv
