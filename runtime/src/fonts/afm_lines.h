// Line-level reading of AFM and encoding files: lines of at most 256
// characters (longer ones arrive in pieces), keywords matched on their own
// length, numbers after a keyword, and the key and value pairs of a
// character line ("C 65 ; WX 722 ; N A ; B 15 0 706 674 ;").
#pragma once

#include <cstdio>

extern "C" {

// A font metric or encoding file: a name beginning with "/" as it is, else the
// font metric folder's file. Null when it does not open.
FILE* getFontmetricsFile(const char* name);
void closeFile(FILE* file);
// The next pair of the line at *cursor: the key is cut at its blank and the
// value runs to ";" or the line's end less trailing blanks; the cursor moves
// past the ";". 0 when no pair is left.
int getKeyVal(char** cursor, char** key, char** value);

}  // extern "C"

namespace wqrt::fonts {

constexpr int kAfmLineRoom = 257;

// True when the line begins with the keyword.
bool StartsWith(const char* line, const char* keyword);
// Reads up to `wanted` decimal integers separated by blanks from `text`;
// answers how many were read.
int ReadNumbers(const char* text, long* numbers, int wanted);
// The word after blanks, cut at the next blank or line end (in place), or null.
char* NextWord(char* text);

}  // namespace wqrt::fonts
